#!/usr/bin/env bash
# Installs what is missing, builds the game with its generated pictures and sounds and the tools
# the README shows (tessaloon-replay, assetgen, frame_bench), and starts the game from its folder
# with the arguments given here (tessaloon --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target tessaloon game_data tessaloon-replay assetgen frame_bench
cd build
exec ./tessaloon "$@"
