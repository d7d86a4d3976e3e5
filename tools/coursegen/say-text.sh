#!/usr/bin/env bash
# One sentence or word recording. Usage: say-text.sh DATA_DIR "relative/path.mp3<TAB>numbered pinyin"
# The pinyin is the numbered form of what the page shows (prep-course.js). The text each recording was made
# from is kept beside the data folder (DATA_DIR.cache) so unchanged ones are reused, and the audit compares
# it with the pinyin the page shows.
#
# Each sentence (up to . ! ?) is spoken on its own and the sentences are joined with a pause: espeak reads
# "hao3." as a number with a full stop, making no pause and carrying third-tone sandhi over the sentence
# end (ni3 hao3. ni3 hao3 -> the first hao3 as 35). Commas, "!" and "?" already end a clause for espeak.
set -euo pipefail
out=$1 rel=${2%%$'\t'*} text=${2#*$'\t'}
memo="$out.cache/$rel.txt"
[ -s "$out/$rel" ] && [ "$out/$rel" -nt "$0" ] && [ -f "$memo" ] && [ "$(cat "$memo")" = "$text" ] && exit 0
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$(dirname "$out/$rel")" "$(dirname "$memo")"
pause=0.45 # about espeak's own pause after "!" or "?"
parts=()
i=0
while IFS= read -r sentence; do
  [ -n "$sentence" ] || continue
  i=$((i + 1))
  espeak-ng -v cmn-latn-pinyin -s 140 -w "$t/s$i.wav" "$sentence"
  sox -R -V1 "$t/s$i.wav" -r 22050 "$t/p$i.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
  [ ${#parts[@]} -eq 0 ] || parts+=("$t/gap.wav")
  parts+=("$t/p$i.wav")
done < <(printf '%s\n' "$text" | sed 's/\([.!?]\) \+/\1\n/g')
sox -R -V1 -n -r 22050 -c 1 "$t/gap.wav" trim 0 "$pause"
sox -R -V1 "${parts[@]}" "$t/b.wav" pad 0.05 0.15
lame --quiet -b 48 -m m "$t/b.wav" "$t/c.mp3"
mv "$t/c.mp3" "$out/$rel"
printf '%s' "$text" > "$memo"
