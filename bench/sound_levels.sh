#!/bin/sh
# Captures the game's mixed sound in a few situations with tessaloon-replay and measures each
# capture with sox: peak, RMS and the number of samples at full scale. See bench/sound_levels.md.
#
#   bench/sound_levels.sh [REPLAY] [OUT]
#
# REPLAY defaults to build/tessaloon-replay (the data beside it is used); OUT, where the
# captures go, to a new temporary folder. Needs sox and python3.
set -eu
replay=$(realpath "${1:-build/tessaloon-replay}")
out=${2:-$(mktemp -d)}
mkdir -p "$out/run" "$out/home/tessaloon" "$out/scripts"
out=$(realpath "$out")

# Title, then the town: OK skips the logo, OK again starts a new game (the town from frame 31).
printf '1 enter\n20 enter\n' > "$out/scripts/town.txt"
# A press of the Performance button three times a second (every 22 frames of 15 ms).
awk 'BEGIN { for (f = 22; f <= 900; f += 22) print f, "z" }' > "$out/scripts/three_a_second.txt"
# A new press every other frame: as fast as the button can be pressed.
awk 'BEGIN { for (f = 1; f <= 900; f += 2) print f, "z" }' > "$out/scripts/every_other_frame.txt"
# A save that owns the Organ and has it selected, with room for every note it can fire: stars 0,
# two instruments (Voice, Organ), Organ selected, note power 1005 = size 5 + count 1000, no books.
python3 -c '
import struct, sys
sys.stdout.buffer.write(struct.pack("<9i", 0, 2, 0, 2, 2, 1005, 5, 1000, 0))
' > "$out/home/tessaloon/ussvfl0.msr"
# Older runners read --load from the run's folder, newer ones from the player's folder.
cp "$out/home/tessaloon/ussvfl0.msr" "$out/run/"

capture() {
    name=$1
    shift
    XDG_DATA_HOME="$out/home" "$replay" --dir "$out/run" --seed 1 --frames 900 --audio "$out/$name.wav" "$@" \
        > /dev/null
}
capture title
capture town --script "$out/scripts/town.txt"
capture area1_quiet --start area:1
capture area1_three_a_second --start area:1 --script "$out/scripts/three_a_second.txt"
capture area1_every_other_frame --start area:1 --script "$out/scripts/every_other_frame.txt"
capture area6_organ_every_other_frame --load 0 --start area:6 --script "$out/scripts/every_other_frame.txt"

echo "| capture (13.5 s) | peak dBFS | RMS dB | samples at full scale | samples over -3 dBFS |"
echo "|---|---|---|---|---|"
for name in title town area1_quiet area1_three_a_second area1_every_other_frame area6_organ_every_other_frame; do
    wav="$out/$name.wav"
    stats=$(sox "$wav" -n stats 2>&1)
    peak=$(echo "$stats" | awk '/^Pk lev dB/ { print $4 }')
    rms=$(echo "$stats" | awk '/^RMS lev dB/ { print $4 }')
    # 23197 is -3 dBFS, where the output's limit begins to bend the sum.
    counts=$(python3 -c '
import array, sys, wave
w = wave.open(sys.argv[1])
s = array.array("h", w.readframes(w.getnframes()))
print(sum(1 for v in s if v == 32767 or v == -32768), "|", sum(1 for v in s if abs(v) > 23197))
' "$wav")
    echo "| $name | $peak | $rms | $counts |"
done
echo "captures in $out"
