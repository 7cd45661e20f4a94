#!/usr/bin/env bash
# Installs the game into a temporary prefix and starts the installed game the way a desktop
# launcher does: from an empty folder, with a fresh home, on a virtual X display. Esc on the
# title quits; the button file must then be in the player's data folder and nothing in the
# folder it started from. F12 on the way must leave a screenshot there too. A sound then taken
# away must stop the start with the game's message and be named on standard error.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail

build=${1:?usage: install_test.sh BUILD_DIR}
for tool in xvfb-run xdotool xwininfo desktop-file-validate appstreamcli; do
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
grep -qx "Exec=$prefix/games/tessaloon" "$prefix/share/applications/tessaloon.desktop" ||
  fail "desktop entry does not start the installed game: $(grep Exec "$prefix/share/applications/tessaloon.desktop")"
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "${metainfo[@]}" || fail "AppStream metadata not valid"

# Runs the installed game from the empty folder with a fresh home on a virtual display, with
# the commands of the first argument (a bash script fragment; $game is the game's process) run
# beside it; waits at most 60 s for the game to end and gives its exit status (4: it did not
# end). Standard error goes to $work/stderr.txt. LANGUAGE keeps the game in its own Japanese
# (the C locale some machines run under would choose English) and leaves the tools' locale alone.
play() {
  (
    cd "$empty" || exit 1
    env -u XDG_DATA_HOME HOME="$home" LANGUAGE=ja SDL_AUDIODRIVER=dummy \
      xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        "$1" >/dev/null 2>"$2" & game=$!
        eval "$3"
        for _ in $(seq 120); do kill -0 $game 2>/dev/null || break; sleep 0.5; done
        if kill -0 $game 2>/dev/null; then kill $game; exit 4; fi
        wait $game' play "$prefix/games/tessaloon" "$work/stderr.txt" "$1"
  )
}

# Presses a key long enough for a frame of the game to see it held.
press='press() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; sleep 0.3; }'

# F12 until a screenshot is written (the game runs no frame while it loads, and none while its
# window is not active), then Esc until the game ends. With no window manager on the display,
# the shown window has the keyboard.
shots=$home/.local/share/tessaloon/screenshots
play "$press"'
  for _ in $(seq 60); do xdotool search --onlyvisible --name "^Tessaloon" >/dev/null 2>&1 && break; sleep 0.5; done
  for _ in $(seq 40); do ls '"$shots"'/*.png >/dev/null 2>&1 && break; press F12; done
  for _ in $(seq 40); do kill -0 $game 2>/dev/null || break; press Escape; done'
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

# A sound missing from the installed data: the message box keeps the game's text, and standard
# error names the file and every folder it was looked for in. Enter answers the box where the
# display can show one (the X server needs fonts for it); where it cannot, the text goes to
# standard error. xdotool cannot read the box's title (its encoding is named "UTF-8"), and with
# no window manager nobody gives the box the keyboard: it is found through xwininfo and focused.
rm "$prefix/share/tessaloon/open.sts"
play "$press"'
  for _ in $(seq 40); do
    kill -0 $game 2>/dev/null || break
    box=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"エラー\".*/\1/p" | head -n 1)
    [ -n "$box" ] && xdotool windowfocus "$box" && press Return
    sleep 0.5
  done'
status=$?
[ $status -eq 1 ] || fail "a missing sound did not stop the start (status $status)"
grep -q "missing file open.sts; looked in: $empty/, $prefix/games/, $prefix/share/tessaloon/" "$work/stderr.txt" ||
  fail "the missing sound was not named with every folder: $(cat "$work/stderr.txt")"
grep -q "デバイスの初期化でエラーが発生しました" "$work/stderr.txt" || fail "the start-up message is gone: $(cat "$work/stderr.txt")"
leftovers=$(ls -A "$empty")
[ -z "$leftovers" ] || fail "files left in the folder it started from: $leftovers"

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "installed game: data found from an empty folder, button file and screenshot in $data, a missing sound named"
