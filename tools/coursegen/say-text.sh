#!/usr/bin/env bash
# One sentence or word recording. Usage: say-text.sh DATA_DIR "relative/path.mp3<TAB>numbered pinyin"
# The pinyin comes from pinyin-pro with 一/不 sandhi applied and the neutral tone as 5. The text each
# recording was made from is kept beside the data folder (DATA_DIR.cache) so unchanged ones are reused.
set -euo pipefail
out=$1 rel=${2%%$'\t'*} text=${2#*$'\t'}
memo="$out.cache/$rel.txt"
[ -s "$out/$rel" ] && [ "$out/$rel" -nt "$0" ] && [ -f "$memo" ] && [ "$(cat "$memo")" = "$text" ] && exit 0
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$(dirname "$out/$rel")" "$(dirname "$memo")"
espeak-ng -v cmn-latn-pinyin -s 140 -w "$t/a.wav" "$text"
sox -R -V1 "$t/a.wav" -r 22050 "$t/b.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pad 0.05 0.15
lame --quiet -b 48 -m m "$t/b.wav" "$t/c.mp3"
mv "$t/c.mp3" "$out/$rel"
printf '%s' "$text" > "$memo"
