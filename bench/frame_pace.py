#!/usr/bin/env python3
"""One measured run of the real game in a window, or the summary of many.

run: starts PROGRAM from a folder of its own (a copy of the program, its data linked beside
it, a save in slot 1 that owns and plays the Organ), loads that save from the town, enters
area 6 and plays a note about RATE times a second for SECONDS, pressing keys through the X
test extension on the X display in DISPLAY and waiting for frames the game has presented, not
for seconds. The frames are timed by bench/libpresent_clock.so (preloaded: the time of every
present and the presenting thread's processor time). Over the playing window, once the tunes'
rendering at start is over, it reports frames a second; the median, 95th percentile and
longest interval between presents and the share over 20 ms; the median processor time of the
game's main thread from one present to the next; the cores used by the game (user + system
time over wall time, from /proc) and by the X server; and the game's resident memory at the
end. It appends one JSON line to --out, with the game's --frame-stats lines when the program
has that option.

summary: prints the table of a file of such lines, one row per label.
"""
import argparse
import ctypes
import json
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def save_with_organ():
    # stars, owned instruments (Voice, Organ), selected (Organ), note power 51 split 26 / 25,
    # eight books repaired: a player late in the game.
    owned = [0, 2]
    repaired = list(range(8))
    values = [9275, len(owned), *owned, 2, 51, 26, 25, len(repaired), *repaired]
    return struct.pack("<%di" % len(values), *values)


def make_folder(program, data, folder):
    shutil.copy2(program, os.path.join(folder, "tessaloon"))
    for name in os.listdir(data):
        if name == "picture" or name.endswith(".sts"):
            os.symlink(os.path.join(data, name), os.path.join(folder, name))
    with open(os.path.join(folder, "ussvfl0.msr"), "wb") as f:
        f.write(save_with_organ())
    # A portable game keeps its player's files beside it: the save above, the screenshots.
    open(os.path.join(folder, "portable"), "wb").close()


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def resident_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def x_server_pid(display):
    number = display.lstrip(":").split(".")[0]
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                words = f.read().split(b"\0")
        except OSError:
            continue
        if words and os.path.basename(words[0]) == b"Xvfb" and (":" + number).encode() in words:
            return int(entry)
    return None


class Keyboard:
    """Key presses through the X server's test extension, as a player's keyboard gives them."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise SystemExit("cannot open X display " + display)

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def pointer_to(self, x, y):
        # With no window manager the keyboard goes to the window under the pointer.
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)

    def key(self, name, down):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x11.XFlush(self.display)


class Frames:
    """Counts the frames the game has presented, from the preload library's file."""

    def __init__(self, path, game):
        self.path = path
        self.game = game

    def count(self):
        try:
            with open(self.path, "rb") as f:
                return f.read().count(b"\n")
        except OSError:
            return 0

    def wait_for(self, frame, limit=60.0):
        give_up = time.monotonic() + limit
        while self.count() < frame:
            if self.game.poll() is not None or time.monotonic() > give_up:
                raise SystemExit("the game stopped before frame %d" % frame)
            time.sleep(0.003)


# From the logo to area 6: (frames presented since the previous key went down, key); each key
# is held for three frames. Found with the replay runner's state lines. None waits until the
# tunes are rendered (below).
ROAD_TO_AREA_6 = [
    (5, "Return"),     # the logo gives way to the title
    (35, "Return"),    # the title fades out to the town
    (80, "z"),         # the greeting is done
    (30, "Down"),      # to "Load"
    (20, "z"),
    (40, "z"),         # file 1
    (20, "Up"),        # "yes"
    (20, "z"),
    (30, "Down"),      # the menu after loading: to the areas
    (20, "z"),
    (30, "Down"), (10, "Down"), (10, "Down"), (10, "Down"), (10, "Down"),
    (30, "town shot"),
    (0, None),
    (0, "z"),          # area 6
    (50, "z"),         # the farewell
    (30, "z"),
]
# The area has begun and faded in by then.
PLAY_AFTER_FRAMES = 60


def midi_cpu_seconds(pid):
    total = 0.0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, task)) as f:
                if not f.read().startswith("tess-midi"):
                    continue
            with open("/proc/%d/task/%s/stat" % (pid, task)) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
        except OSError:
            continue
    return total


def wait_for_tunes(pid, limit=120.0):
    """The game renders its MIDI tunes on threads of their own for several seconds after the
    start; the playing is measured once they are idle, so that the figures are those of the
    frames alone, the same for every build."""
    give_up = time.monotonic() + limit
    before = midi_cpu_seconds(pid)
    while time.monotonic() < give_up:
        time.sleep(0.5)
        now = midi_cpu_seconds(pid)
        if now - before < 0.02:
            return
        before = now


def summarise_intervals(presents, start, end):
    inside = [p for p in presents if start <= p[0] <= end]
    times_ns = [p[0] for p in inside]
    intervals = [(b - a) / 1e6 for a, b in zip(times_ns, times_ns[1:])]
    if not intervals:
        return {"frames": len(inside)}
    ordered = sorted(intervals)
    rank = max(1, -(-len(ordered) * 95 // 100))
    frame_cpu = sorted((b[1] - a[1]) / 1e6 for a, b in zip(inside, inside[1:]))
    return {
        "main_thread_cpu_ms": statistics.median(frame_cpu),
        "frames": len(inside),
        "fps": (len(inside) - 1) / ((times_ns[-1] - times_ns[0]) / 1e9),
        "median_ms": statistics.median(ordered),
        "p95_ms": ordered[rank - 1],
        "max_ms": ordered[-1],
        "over20_pct": 100.0 * sum(1 for i in intervals if i > 20.0) / len(intervals),
    }


def run(args):
    library = os.path.abspath(args.present_clock)
    data = os.path.abspath(args.data or os.path.dirname(args.program))
    folder = tempfile.mkdtemp(prefix="frame_pace_")
    make_folder(os.path.abspath(args.program), data, folder)
    clock_file = os.path.join(folder, "presents.txt")
    error_file = os.path.join(folder, "stderr.txt")
    env = dict(os.environ, DISPLAY=args.display, LD_PRELOAD=library, PRESENT_CLOCK_FILE=clock_file,
               XDG_DATA_HOME=os.path.join(folder, "home"))
    command = [os.path.join(folder, "tessaloon")] + (["--frame-stats"] if args.frame_stats else [])
    with open(error_file, "wb") as errors:
        game = subprocess.Popen(command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=errors)
    keyboard = Keyboard(args.display)
    frames = Frames(clock_file, game)

    def press(key, hold_frames=3):
        keyboard.key(key, True)
        frames.wait_for(frames.count() + hold_frames)
        keyboard.key(key, False)

    try:
        keyboard.pointer_to(960, 540)
        last = 0
        for gap, key in ROAD_TO_AREA_6:
            frames.wait_for(last + gap)
            last = frames.count()
            if key == "town shot":
                if args.shot:
                    press("F12")
            elif key:
                press(key)
            else:
                wait_for_tunes(game.pid)
        frames.wait_for(frames.count() + PLAY_AFTER_FRAMES)
        server = x_server_pid(args.display)
        start = time.monotonic_ns()
        game_cpu0 = cpu_seconds(game.pid)
        server_cpu0 = cpu_seconds(server) if server else 0.0
        period = 1.0 / args.rate
        notes = 0
        shot_taken = not args.shot
        while time.monotonic_ns() - start < args.seconds * 1e9:
            keyboard.key("z", True)
            time.sleep(min(0.06, period / 2))
            keyboard.key("z", False)
            notes += 1
            if not shot_taken and time.monotonic_ns() - start > args.seconds * 0.5e9:
                # The game's own screenshot: the frame read back from its renderer as shown.
                press("F12")
                shot_taken = True
            next_note = start + notes * period * 1e9
            time.sleep(max(0.0, (next_note - time.monotonic_ns()) / 1e9))
        end = time.monotonic_ns()
        game_cpu1 = cpu_seconds(game.pid)
        server_cpu1 = cpu_seconds(server) if server else 0.0
        resident = resident_mib(game.pid)
    finally:
        keyboard.close()
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=15)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
    if args.shot:
        # Named by the time they were taken: the town's first, then the area's.
        shots = sorted(os.listdir(os.path.join(folder, "screenshots")))
        for shot, name in zip(shots, ("town", "area6")):
            shutil.copy(os.path.join(folder, "screenshots", shot), args.shot.replace(".png", "_%s.png" % name))
    with open(clock_file) as f:
        presents = [tuple(int(word) for word in line.split()) for line in f if line.strip()]
    wall = (end - start) / 1e9
    result = {"label": args.label, "program": args.program, "notes": notes, "seconds": wall,
              "cores": (game_cpu1 - game_cpu0) / wall, "x_server_cores": (server_cpu1 - server_cpu0) / wall,
              "resident_mib": resident, "load": os.getloadavg()[0]}
    result.update(summarise_intervals(presents, start, end))
    with open(error_file, errors="replace") as f:
        result["frame_stats"] = [line.strip() for line in f if line.startswith("frame stats:")]
    with open(args.out, "a") as f:
        f.write(json.dumps(result) + "\n")
    print(json.dumps(result))
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)


def summary(args):
    rows = {}
    with open(args.results) as f:
        for line in f:
            line = line.strip()
            if line:
                result = json.loads(line)
                rows.setdefault(result["label"], []).append(result)
    print("| program | runs | frames a second | median interval | 95th percentile | longest | over 20 ms | "
          "main thread per frame | cores | X server cores | resident MiB | load average |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    print("(each cell: min / median / max over the runs)")

    def spread(values, digits=1):
        return " / ".join("%.*f" % (digits, v) for v in (min(values), statistics.median(values), max(values)))

    for label, results in rows.items():
        results = [r for r in results if "fps" in r]
        if not results:
            continue
        print("| %s | %d | %s | %s ms | %s ms | %s ms | %s %% | %s ms | %s | %s | %s | %s |" % (
            label, len(results), spread([r["fps"] for r in results]),
            spread([r["median_ms"] for r in results], 2), spread([r["p95_ms"] for r in results], 2),
            spread([r["max_ms"] for r in results]), spread([r["over20_pct"] for r in results]),
            spread([r["main_thread_cpu_ms"] for r in results], 2),
            spread([r["cores"] for r in results], 2), spread([r["x_server_cores"] for r in results], 2),
            spread([r["resident_mib"] for r in results], 0), spread([r["load"] for r in results], 1)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    one = commands.add_parser("run")
    one.add_argument("--program", required=True)
    one.add_argument("--data", help="folder holding picture/ and the sounds (default: beside the program)")
    one.add_argument("--present-clock", required=True, help="the preload library libpresent_clock.so")
    one.add_argument("--display", default=os.environ.get("DISPLAY", ":0"))
    one.add_argument("--label", required=True)
    one.add_argument("--out", required=True)
    one.add_argument("--seconds", type=float, default=20.0)
    one.add_argument("--rate", type=float, default=8.0, help="notes a second")
    one.add_argument("--frame-stats", action="store_true", help="the program has --frame-stats")
    one.add_argument("--shot", help="FILE.png: FILE_town.png, the town's menu of areas, and FILE_area6.png, "
                     "half-way through the playing (the game's F12 screenshots)")
    one.add_argument("--keep", action="store_true", help="keep the run's folder")
    table = commands.add_parser("summary")
    table.add_argument("results")
    args = parser.parse_args()
    if args.command == "run":
        run(args)
    else:
        summary(args)


if __name__ == "__main__":
    sys.exit(main())
