#!/usr/bin/env bash
# Soak run: the sanitizer build of the game, headless, over every scene for a long time — random
# input from several seeds, then the autoplayer through the whole game — and the memory of the
# long run sampled near its start and near its end. Fails on any sanitizer report, any run that
# ends with an error, or memory that grew by more than a tenth.
# Usage: scripts/soak.sh [RANDOM_RUNS] [FRAMES_PER_RANDOM_RUN]
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-11}"
frames="${2:-60000}"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 2 --target game_data >/dev/null
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESS_SANITIZE=ON -DTESS_BUILD_ASSETS=OFF >/dev/null
cmake --build build-sanitize -j 2 --target tessaloon-replay >/dev/null

# The sanitized runner reads the generated data from a folder of its own beside it.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp build-sanitize/tessaloon-replay "$work/"
ln -s "$PWD/build/picture" "$work/picture"
for sound in build/*.sts; do ln -s "$PWD/$sound" "$work/"; done

# A small quarantine, so that resident memory follows what the game really holds.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=8:log_path="$work/sanitizer"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path="$work/sanitizer"
# fontconfig loses a few bytes while parsing the system's configuration; not the game's.
printf 'leak:libfontconfig.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS=suppressions="$work/lsan.supp"
export XDG_DATA_HOME="$work/data"
total=0

for seed in $(seq 1 "$runs"); do
    mkdir -p "$work/random$seed"
    "$work/tessaloon-replay" --dir "$work/random$seed" --random "$seed" --seed "$seed" --frames "$frames" \
        --state "$work/random$seed/state.jsonl" --state-every 1000 >/dev/null 2>"$work/random$seed/err.txt" || {
        echo "random run $seed failed:"; cat "$work/random$seed/err.txt"; exit 1; }
    scenes=$(grep -o '"scene":"[a-z]*"' "$work/random$seed/state.jsonl" | sort -u | tr '\n' ' ')
    echo "random run $seed: $frames frames, scenes seen: $scenes"
    total=$((total + frames))
done

# The whole game by the autoplayer, its memory sampled a little after the start and near the end.
mkdir -p "$work/autoplay"
"$work/tessaloon-replay" --dir "$work/autoplay" --autoplay --seed 4 --state "$work/autoplay/state.jsonl" \
    --state-every 1000 >"$work/autoplay/out.txt" 2>"$work/autoplay/err.txt" &
pid=$!
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }
sleep 20
start_rss=$(rss)
end_rss=$start_rss
while kill -0 "$pid" 2>/dev/null; do
    now=$(rss)
    [ -n "$now" ] && [ "$now" != 0 ] && end_rss=$now
    sleep 2
done
status=0
wait "$pid" || status=$?
autoplay_frames=$(tail -n 1 "$work/autoplay/state.jsonl" | grep -o '"frame":[0-9]*' | cut -d: -f2)
grep -a -h '^autoplay' "$work/autoplay/out.txt" "$work/autoplay/err.txt" || true
[ "$status" = 0 ] || { echo "the autoplayed game ended with status $status:"; tail -20 "$work/autoplay/err.txt"; exit 1; }
total=$((total + autoplay_frames))

echo "frames in all: $total"
echo "autoplayed game memory: ${start_rss} KiB after 20 s, ${end_rss} KiB at its end"
# The sanitizers' log files also hold the summary of suppressed leaks; only errors count.
reports=$(grep -l -E 'ERROR: |runtime error|WARNING: ' "$work"/sanitizer* 2>/dev/null || true)
if [ -n "$reports" ]; then
    echo "sanitizer reports:"; cat $reports; exit 1
fi
echo "sanitizer reports: none"
if [ "$end_rss" -gt $((start_rss + start_rss / 10)) ]; then
    echo "memory grew by more than a tenth"; exit 1
fi
