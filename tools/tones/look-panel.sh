#!/usr/bin/env bash
# Pictures of the recording panel's tone feedback on the built data, with a "learner" made by espeak-ng
# in another voice: the initials page's m, a lesson sentence said right, and the same with one tone
# wrong (huàn said as huán). Usage, from the project root: tools/tones/look-panel.sh OUT_DIR
set -euo pipefail
out=$(realpath -m "$1")
voice=$(mktemp -d)
trap 'rm -rf "$voice"' EXIT
say() { # name, numbered pinyin
  espeak-ng -v cmn-latn-pinyin+f2 -p 70 -s 120 -w "$voice/$1.wav" "$2"
  sox -V1 "$voice/$1.wav" -r 44100 -c 2 -b 16 -e signed -t raw "$voice/$1.raw" silence 1 0.01 0.5% pad 0.2 0.3
  echo "$1 ($2): $(sox "$voice/$1.wav" -n stat 2>&1 | awk '/Length/ {l=$3} /RMS +amplitude/ {r=$3} END {print l " s, RMS " r}')"
}
say initial "mo1"
say sentence-right "ni3 huan4 duo1 shao5"
say sentence-wrong "ni3 huan2 duo1 shao5"
mkdir -p "$out"
cp "$voice"/*.wav "$out"/
ZARUVI_TOUR_DIR="$out" ZARUVI_TOUR_FOLDER="$PWD/build/" ZARUVI_TONE_VOICE="$voice" QT_QPA_PLATFORM=xcb \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=5 \
  xvfb-run -a -s "-screen 0 1280x800x24" build/ui_tests --gtest_filter='TonePanelLook.*'
ls "$out"
