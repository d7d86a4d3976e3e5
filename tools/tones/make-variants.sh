#!/usr/bin/env bash
# The recordings of one folder changed to sound like other speakers, for `zaruvi-tones --check`:
#   pitch+5 pitch-5  pitch shifted by five semitones up and down (tempo kept)
#   tempo+20 tempo-20  20 % faster and slower (pitch kept)
#   noise20  pink background noise 20 dB under the recording's RMS level
# Usage: make-variants.sh IN_DIR OUT_DIR   (IN_DIR holds <syllable><tone>.mp3 or .wav)
set -euo pipefail
in=$1 out=$2
mkdir -p "$out"/{pitch+5,pitch-5,tempo+20,tempo-20,noise20}
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
# One long pink noise, and its RMS level, cut to each recording's length below.
sox -n -r 22050 -c 1 "$t/noise.wav" synth 5 pinknoise
noise_rms=$(sox "$t/noise.wav" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
for f in "$in"/*.mp3 "$in"/*.wav; do
  [ -e "$f" ] || continue
  n=$(basename "${f%.*}")
  sox -V1 "$f" -r 22050 -c 1 "$t/a.wav"
  sox -V1 "$t/a.wav" "$out/pitch+5/$n.wav" pitch 500
  sox -V1 "$t/a.wav" "$out/pitch-5/$n.wav" pitch -500
  sox -V1 "$t/a.wav" "$out/tempo+20/$n.wav" tempo -s 1.2
  sox -V1 "$t/a.wav" "$out/tempo-20/$n.wav" tempo -s 0.8
  rms=$(sox "$t/a.wav" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
  len=$(soxi -D "$t/a.wav")
  gain=$(awk -v s="$rms" -v n="$noise_rms" 'BEGIN {printf "%.6f", (s / 10) / n}')
  sox -V1 "$t/noise.wav" "$t/n.wav" trim 0 "$len" vol "$gain"
  sox -V1 -m "$t/a.wav" "$t/n.wav" "$out/noise20/$n.wav"
done
