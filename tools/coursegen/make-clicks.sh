#!/usr/bin/env bash
# The two interface click sounds: short, soft, pleasant clicks (a damped sine with a fast fade).
set -euo pipefail
out=$1
sox -R -V1 -n -r 22050 -b 16 -c 1 "$out/sound1.wav" synth 0.06 sine 1200 fade q 0.002 0.06 0.05 vol 0.35
sox -R -V1 -n -r 22050 -b 16 -c 1 "$out/sound2.wav" synth 0.08 sine 880 fade q 0.002 0.08 0.07 vol 0.35
