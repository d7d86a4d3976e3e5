#!/usr/bin/env bash
# One syllable recording: espeak-ng's pinyin voice -> sox trim -> lame. Usage: say-syllable.sh OUT_DIR NAME
# Neutral tone is digit 5 for espeak (0 would read as tone 1).
set -euo pipefail
out=$1 s=$2
# Reuse a recording made by this version of the script.
[ -s "$out/$s.mp3" ] && [ "$out/$s.mp3" -nt "$0" ] && exit 0
in=${s%0}; [ "$in" != "$s" ] && in="${in}5"
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
espeak-ng -v cmn-latn-pinyin -s 150 -w "$t/a.wav" "$in"
sox -R "$t/a.wav" -r 22050 "$t/b.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pad 0.02 0.08
# Keep every syllable under 0.8 s: it must end before SpeakPinyin's next syllable.
sox -R -V1 "$t/b.wav" "$t/c.wav" trim 0 0.78
lame --quiet -b 48 -m m "$t/c.wav" "$t/d.mp3"
mv "$t/d.mp3" "$out/$s.mp3"
