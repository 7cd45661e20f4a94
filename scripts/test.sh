#!/usr/bin/env bash
# The project's test command: dependencies, configure, build, every test through CTest, the unit
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESS_SANITIZE=ON -DTESS_BUILD_ASSETS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs" --target tess_unit_tests
# The renderer's tests on an X display are left out here: the libraries behind SDL's software
# renderer leave allocations the sanitizer finds in a module already unloaded at exit, where no
# suppression can name them. They run in the plain test run above.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-sanitize/tess_unit_tests --gtest_brief=1 --gtest_filter='-SdlRendererOnXTest.*'

echo "== every fuzz target for a few seconds (so that they keep building and their regression cases pass)"
scripts/fuzz.sh 5
