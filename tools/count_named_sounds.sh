#!/bin/sh
# Damages every sound of the built data four ways (cut in half, 64 bytes flipped in the middle,
# empty, the first 64 bytes flipped), one file and one way at a time, runs the replay runner on
# it and counts the runs whose standard error names the file. An area's tune is played 45 s
# into its area (past the middle of the longest); every other sound is only loaded, as at start.
# The ending's tune is not reached. Takes a few minutes; needs python3.
#
#   tools/count_named_sounds.sh [REPLAY]
#
# REPLAY defaults to build/tessaloon-replay; the sounds beside it are the ones damaged.
set -eu
replay=$(realpath "${1:-build/tessaloon-replay}")
data=$(dirname "$replay")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

area_of() {
    case "$1" in
        MerryGoRound.sts) echo 1 ;; ant.sts) echo 2 ;; rain.sts) echo 3 ;;
        Space.sts) echo 4 ;; NoTime.sts) echo 5 ;; Regend.sts) echo 6 ;;
        *) echo 0 ;;
    esac
}

damage() {  # FILE WAY: damages FILE in place
    python3 - "$1" "$2" <<'EOF'
import sys
path, way = sys.argv[1], sys.argv[2]
data = bytearray(open(path, "rb").read())
middle = len(data) // 2
if way == "half":
    data = data[:middle]
elif way == "flipped":
    data[middle:middle + 64] = bytes(~b & 0xFF for b in data[middle:middle + 64])
elif way == "empty":
    data = bytearray()
elif way == "header":
    data[:64] = bytes(~b & 0xFF for b in data[:64])
open(path, "wb").write(data)
EOF
}

total=0
named=0
for sound in "$data"/*.sts; do
    name=$(basename "$sound")
    area=$(area_of "$name")
    for way in half flipped empty header; do
        rm -rf "$work/run"
        mkdir -p "$work/run"
        cp "$data"/*.sts "$work/run/"
        damage "$work/run/$name" "$way"
        if [ "$area" -gt 0 ]; then
            set -- --start "area:$area" --frames 3000
        else
            set -- --frames 2
        fi
        HOME="$work" XDG_DATA_HOME="$work/home" "$replay" --dir "$work/run" --seed 1 "$@" \
            >/dev/null 2>"$work/err" || true
        total=$((total + 1))
        if grep -qF "$name" "$work/err"; then
            named=$((named + 1))
            echo "named   $way $name: $(grep -F "$name" "$work/err" | head -1)"
        else
            echo "silent  $way $name"
        fi
    done
done
echo "named $named of $total"
