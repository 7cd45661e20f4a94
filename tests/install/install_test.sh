#!/usr/bin/env bash
# Installs the game into a temporary prefix and starts the installed game the way a desktop
# launcher does: from an empty folder, with a fresh home, on a virtual X display. Esc on the
# title quits; the button file must then be in the player's data folder and nothing in the
# folder it started from. F12 on the way must leave a screenshot there too.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail

build=${1:?usage: install_test.sh BUILD_DIR}
for tool in xvfb-run xdotool desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
home=$work/home
empty=$work/empty
mkdir -p "$home" "$empty"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; exit 1; }

# What landed where.
for f in games/tessaloon share/tessaloon/picture/title.spp share/tessaloon/Opng.sts share/tessaloon/open.sts \
         share/applications/tessaloon.desktop share/man/man6/tessaloon.6; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
for size in 48 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/tessaloon.png
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} icon: $(file "$icon")"
done
desktop-file-validate "$prefix/share/applications/tessaloon.desktop" || fail "desktop entry not valid"
grep -q '^Categories=.*Game;' "$prefix/share/applications/tessaloon.desktop" || fail "desktop entry not in the games"
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "${metainfo[@]}" || fail "AppStream metadata not valid"

# Starts the installed game from the empty folder; runs the xdotool commands given once its
# window is up; waits at most 60 s for it to end. Standard error goes to $work/stderr.txt.
play() {
  (
    cd "$empty" || exit 1
    env -u XDG_DATA_HOME HOME="$home" SDL_AUDIODRIVER=dummy \
      xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        "$1" 2>"$2" & game=$!
        shift 2
        window=$(timeout 30 xdotool search --sync --name "Tessaloon") || { kill $game; exit 3; }
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        sleep 1
        for keys in "$@"; do
          for key in $keys; do xdotool keydown "$key"; sleep 0.3; xdotool keyup "$key"; sleep 0.5; done
        done
        for _ in $(seq 60); do kill -0 $game 2>/dev/null || break; sleep 1; done
        if kill -0 $game 2>/dev/null; then kill $game; exit 4; fi
        wait $game' play "$prefix/games/tessaloon" "$work/stderr.txt" "$@"
  )
}

play "F12 Escape"
status=$?
[ $status -eq 0 ] || fail "the installed game did not end by itself on Esc (status $status): $(cat "$work/stderr.txt")"

data=$home/.local/share/tessaloon
if [ "$(od -An -tx1 "$data/ipt.ipt" 2>/dev/null | tr -d ' \n')" != "00000000010000000300000004000000" ]; then
  fail "no button file in $data: $(ls -la "$data" 2>&1)"
fi
shots=("$data"/screenshots/*.png)
[ -f "${shots[0]}" ] && file "${shots[0]}" | grep -q "PNG image data" || fail "F12 left no screenshot in $data/screenshots"
grep -q "screenshot saved to $data/screenshots/" "$work/stderr.txt" || fail "F12 did not say where: $(cat "$work/stderr.txt")"
leftovers=$(ls -A "$empty")
[ -z "$leftovers" ] || fail "files left in the folder it started from: $leftovers"

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "installed game: data found from an empty folder, button file and screenshot in $data"
