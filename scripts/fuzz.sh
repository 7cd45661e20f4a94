#!/usr/bin/env bash
# Fuzzes every loader of a file the game reads from outside, with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer (clang).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 60); TARGETs by short name (picture sound_file wave_stream
# midi_check midi_render save button_file replay_script), all when none is given. Seeds come from the
# generated game data in build/ (built first if missing) and from tests/fuzz/regressions/;
# what the fuzzer learns stays in build-fuzz/corpus/, findings land in build-fuzz/findings/.
# Every regression case is run first and must pass. Prints one line a target:
# target, seconds, executions, findings.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
all=(picture sound_file wave_stream midi_check midi_render save button_file replay_script catalogue)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

if [ ! -f build/picture/white.spp ]; then
  echo "== game data (for the seeds)"
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$jobs" --target game_data
fi

echo "== fuzz targets (clang)"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESS_FUZZ=ON -DTESS_BUILD_ASSETS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzzers

invert() { perl -0777 -pe '$_ = ~$_'; }
magic() { head -c4 "$1" | invert; }

seed_folder() {
  local target=$1 dir=build-fuzz/seeds/$1
  rm -rf "$dir" && mkdir -p "$dir"
  case $target in
    picture)
      find build/picture -name '*.spp' -size -64k -exec cp {} "$dir" \; ;;
    sound_file)
      # Small sounds of every kind, and one Ogg tune long enough to be streamed.
      find build -maxdepth 1 -name '*.sts' -size -32k -exec cp {} "$dir" \;
      cp build/ant.sts "$dir" ;;
    wave_stream)
      for f in build/*.sts; do
        [ "$(magic "$f")" = RIFF ] && head -c 16384 "$f" | invert >"$dir/$(basename "$f" .sts).wav"
      done ;;
    midi_check | midi_render)
      for f in build/*.sts; do
        [ "$(magic "$f")" = MThd ] && invert <"$f" >"$dir/$(basename "$f" .sts).mid"
      done ;;
    save)
      # A new game saved at once, and one with every instrument and every book.
      printf '\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\13\0\0\0\5\0\0\0\6\0\0\0\0\0\0\0' >"$dir/new"
      printf '\350\3\0\0\3\0\0\0\0\0\0\0\1\0\0\0\2\0\0\0\2\0\0\0\50\0\0\0\24\0\0\0\24\0\0\0\11\0\0\0' >"$dir/full"
      for i in 0 1 2 3 4 5 6 7 8; do printf "\\$(printf '%03o' "$i")\\0\\0\\0" >>"$dir/full"; done ;;
    button_file)
      printf '\0\0\0\0\1\0\0\0\3\0\0\0\4\0\0\0' >"$dir/default" ;;
    catalogue)
      cp po/*.po "$dir/" ;;
    replay_script)
      printf '# start the game\n0-7 enter\n40 z\n50-90 right\n100 joy3\n120-130 joyx=-1000\n131 joyy=1000\n200 close\n' >"$dir/script" ;;
  esac
  [ -d "tests/fuzz/regressions/$target" ] && cp tests/fuzz/regressions/"$target"/* "$dir" 2>/dev/null
  return 0
}

max_len() {
  case $1 in
    picture) echo 131072 ;;
    sound_file) echo 700000 ;;
    wave_stream) echo 32768 ;;
    catalogue) echo 65536 ;;
    *) echo 4096 ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
report=()
for target in "${targets[@]}"; do
  binary=build-fuzz/fuzz_$target
  [ -x "$binary" ] || { echo "fuzz: no target named $target" >&2; exit 2; }
  if [ -d "tests/fuzz/regressions/$target" ]; then
    echo "== $target: regression cases"
    "$binary" "$PWD/tests/fuzz/regressions/$target/"* >/dev/null 2>&1 || {
      echo "fuzz: a regression case of $target fails" >&2
      "$binary" "$PWD/tests/fuzz/regressions/$target/"* 2>&1 | tail -30 >&2
      exit 1
    }
  fi
  seed_folder "$target"
  # Absolute: a target may work in a folder of its own.
  corpus=$PWD/build-fuzz/corpus/$target findings=$PWD/build-fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  before=$(find "$findings" -type f | wc -l)
  log=build-fuzz/$target.log
  echo "== $target: ${seconds} s"
  set +e
  "$binary" -max_total_time="$seconds" -max_len="$(max_len "$target")" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$PWD/build-fuzz/seeds/$target" >"$log" 2>&1
  status=$?
  set -e
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  found=$(($(find "$findings" -type f | wc -l) - before))
  report+=("$(printf '%-14s %6s s %12s executions %3s findings' "$target" "$seconds" "${executions:-0}" "$found")")
  if [ $status -ne 0 ]; then
    failed=1
    echo "fuzz: $target stopped with status $status; the end of its log ($log):" >&2
    tail -40 "$log" >&2
  fi
done

echo "== fuzzing"
printf '%s\n' "${report[@]}"
exit $failed
