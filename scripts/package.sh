#!/usr/bin/env bash
# Builds the Debian package of the game: build/tessaloon_<version>_<arch>.deb.
# Install it with `sudo apt install ./build/tessaloon_*.deb`; remove it with `sudo apt remove tessaloon`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target tessaloon game_data desktop_icons
(cd build && cpack -G DEB >/dev/null)
ls build/tessaloon_*.deb
