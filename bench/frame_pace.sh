#!/bin/sh
# Frame pace of the real game in a window with no graphics card: area 6 with the Organ, a note
# about eight times a second for 20 s, on a 1920 x 1080 Xvfb display of its own with no window
# manager (or WINDOW_MANAGER's). Two builds alternate run by run; the table compares them (bench/frame_pace.md).
#
#   bench/frame_pace.sh OLD_PROGRAM NEW_PROGRAM [RUNS] [DATA_FOLDER]
#
# DATA_FOLDER holds picture/ and the sounds (default: beside NEW_PROGRAM, as after a build with
# its assets). Needs Xvfb, python3 and libXtst; build the preload library first:
#   cmake --build build --target present_clock
set -eu
here=$(cd "$(dirname "$0")" && pwd)
old=$1
new=$2
runs=${3:-5}
data=${4:-$(dirname "$new")}
clock=${PRESENT_CLOCK:-$here/../build/bench/libpresent_clock.so}
results=${RESULTS:-$(mktemp /tmp/frame_pace.XXXXXX.jsonl)}
display=:${DISPLAY_NUMBER:-57}

Xvfb "$display" -screen 0 1920x1080x24 -br -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
sleep 1
# WINDOW_MANAGER=openbox runs the series under that manager instead of on a bare display.
if [ -n "${WINDOW_MANAGER:-}" ]; then
    DISPLAY=$display "$WINDOW_MANAGER" >/dev/null 2>&1 &
    manager=$!
    trap 'kill $manager $server' EXIT
    sleep 1
fi

echo "load before: $(uptime)"
i=1
while [ "$i" -le "$runs" ]; do
    for label in old new; do
        if [ "$label" = old ]; then program=$old; else program=$new; fi
        # Only a build that knows --frame-stats is given it: an older one would ignore it anyway.
        stats=""
        if grep -q -a -- --frame-stats "$program"; then stats=--frame-stats; fi
        python3 "$here/frame_pace.py" run --program "$program" --data "$data" --present-clock "$clock" \
            --display "$display" --label "$label" --out "$results" $stats >/dev/null
    done
    i=$((i + 1))
done
echo "load after: $(uptime)"
python3 "$here/frame_pace.py" summary "$results"
echo "each run: $results"
