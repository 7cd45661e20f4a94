#!/usr/bin/env bash
# Plays the whole game with the autoplayer, from the title to the staff roll and back, and prints
# the frames it took, the wall time, the clears and downs and the stars earned.
# Usage: scripts/playthrough.sh [SEED] [more tessaloon-replay options...]
set -euo pipefail
cd "$(dirname "$0")/.."

seed="${1:-1}"
shift || true
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 2 --target tessaloon-replay game_data >/dev/null

# A folder of its own, so the run's save files land neither in the build folder nor in the user's.
run_dir="$(mktemp -d)"
trap 'rm -rf "$run_dir"' EXIT
for sound in build/*.sts; do ln -s "$PWD/$sound" "$run_dir/"; done

start=$(date +%s.%N)
set +e
build/tessaloon-replay --dir "$run_dir" --autoplay --seed "$seed" --state "$run_dir/state.jsonl" "$@" \
    >"$run_dir/out.txt" 2>"$run_dir/err.txt"
status=$?
set -e
end=$(date +%s.%N)

cat "$run_dir/out.txt" "$run_dir/err.txt"
awk -v s="$start" -v e="$end" 'BEGIN { printf "wall time %.1f s\n", e - s }'
echo "saves written: $(ls "$run_dir" | grep -c '\.msr$' || true)"
echo "last state: $(tail -n 1 "$run_dir/state.jsonl" | cut -c1-400)"
exit "$status"
