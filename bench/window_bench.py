"""The real program in a real window, for `make bench`: the built game in its
data folder under a private Xvfb at 1920 x 1080, and the Windows build under
Wine where Wine is there.

  window_bench.py --program P --data D --first-frame F --first-page M --rwlib DIR
                --out DIR [--zip Z --wine-setup S --wine-prefix DIR]

Prints one row a line on standard output: figure, value, target and whether
it is met ("yes", "NO" or nothing), separated by tabs. Progress goes to
standard error. Every process it starts it stops, by pid."""

import argparse
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

SCREEN = (1920, 1080)
PHASE_S = 10.0
SETTLE_S = 1.0  # after a key: its own frame is drawn, the timer steps again
FIRST_FRAME_RUNS = 10
FIRST_FRAME_TIMEOUT_MS = 20000
WAIT_S = 60.0  # an upper bound for a busy machine
CLK_TCK = os.sysconf("SC_CLK_TCK")
WINE_DESKTOP = "Default - Wine desktop"


def say(*args):
    print("realwindow:", *args, file=sys.stderr, flush=True)


def row(figure, value, target="", met=""):
    print("\t".join((figure, value, target, met)), flush=True)


def met(ok):
    return "yes" if ok else "NO"


def fall_period_ms(level):
    return 775 - 65 * level


# ---- what /proc says of a process ----------------------------------------------

def cpu_ticks(pid):
    """utime + stime, in clock ticks."""
    with open("/proc/%d/stat" % pid) as f:
        data = f.read()
    fields = data[data.rindex(")") + 2:].split()  # from field 3, the state, on
    return int(fields[11]) + int(fields[12])


def cpu_percent(pids, seconds):
    """Per cent of one core that the processes used together over seconds of wall time."""
    t0, c0 = time.monotonic(), sum(cpu_ticks(p) for p in pids)
    time.sleep(seconds)
    t1, c1 = time.monotonic(), sum(cpu_ticks(p) for p in pids)
    return 100.0 * (c1 - c0) / CLK_TCK / (t1 - t0)


def status_of(pid, key):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    raise KeyError(key)


# ---- X --------------------------------------------------------------------------

def xdotool(xvfb, *args):
    return subprocess.run(["xdotool"] + list(args), env=xvfb.env(), stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=30).stdout.decode()


def wait_for_window(xvfb, name, proc):
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            raise RuntimeError("the program ended with code %s before its window" % proc.returncode)
        found = xdotool(xvfb, "search", "--onlyvisible", "--name", "^%s$" % name).split()
        if found:
            return found[0]
        time.sleep(0.1)
    raise RuntimeError("no window named %r within %.0f s" % (name, WAIT_S))


def key(xvfb, *names):
    for name in names:
        xdotool(xvfb, "key", "--delay", "30", name)


# ---- the game in a window ----------------------------------------------------------

def first_frames(o, xvfb):
    """Milliseconds from exec to the first frame: the game's and the minimal
    program's, turn about, FIRST_FRAME_RUNS of each."""
    times = {"game": [], "page": []}
    for _ in range(FIRST_FRAME_RUNS):
        for name, program in (("game", o.program), ("page", o.first_page)):
            r = subprocess.run([o.first_frame, str(FIRST_FRAME_TIMEOUT_MS), program], cwd=o.data,
                               env=xvfb.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               timeout=FIRST_FRAME_TIMEOUT_MS / 1000 + 30)
            if r.returncode != 0:
                raise RuntimeError(r.stderr.decode(errors="replace").strip())
            times[name].append(float(r.stdout))
    return statistics.median(times["game"]), statistics.median(times["page"])


def lateness_ms(flips, level):
    """Each timed step's lateness after its mark: the previous step's reading,
    plus the period, plus the millisecond the clock must pass it by."""
    period = fall_period_ms(level)
    return [b - (a + period + 1) for a, b in zip(flips, flips[1:])]


def percentile(values, p):
    ordered = sorted(values)
    return ordered[max(0, math.ceil(p / 100.0 * len(ordered)) - 1)]


class Game:
    def __init__(self, o, xvfb):
        self.xvfb = xvfb
        self.flip_log = os.path.join(o.out, "flips.txt")
        if os.path.exists(self.flip_log):
            os.remove(self.flip_log)
        self.log = open(os.path.join(o.out, "game.log"), "wb")
        self.proc = subprocess.Popen([o.program], cwd=o.data,
                                     env=xvfb.env({"BLOKFALL_FLIP_LOG": self.flip_log}),
                                     stdout=self.log, stderr=subprocess.STDOUT)

    def flips(self):
        try:
            with open(self.flip_log) as f:
                return [int(line) for line in f.read().split()]
        except FileNotFoundError:
            return []

    def phase(self, level):
        """CPU per cent over PHASE_S, and the lateness of the timed steps in it."""
        start = len(self.flips())
        cpu = cpu_percent([self.proc.pid], PHASE_S)
        return cpu, lateness_ms(self.flips()[start:], level)

    def key(self, *names):
        key(self.xvfb, *names)
        time.sleep(SETTLE_S)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


def game_in_window(o, xvfb):
    game = Game(o, xvfb)
    try:
        wid = wait_for_window(xvfb, "Blokfall", game.proc)
        xdotool(xvfb, "windowfocus", "--sync", wid)
        deadline = time.monotonic() + WAIT_S
        while len(game.flips()) < 3 and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(SETTLE_S)
        say("the start screen")
        idle_cpu, late = game.phase(1)
        # More timed steps, at the shortest period a game can have.
        game.key(*["KP_Add"] * 9)
        say("the start screen at level 10")
        _, late10 = game.phase(10)
        game.key(*["KP_Subtract"] * 9)
        game.key("Return")
        say("playing at level 1")
        play_cpu, late_play = game.phase(1)
        game.key("Pause")
        say("paused")
        pause_cpu, late_pause = game.phase(1)
        peak_kb = status_of(game.proc.pid, "VmHWM")
        threads = status_of(game.proc.pid, "Threads")
        key(xvfb, "Escape")
        code = game.proc.wait(30)
        if code != 0:
            raise RuntimeError("exit code %d after Escape" % code)
        return idle_cpu, pause_cpu, play_cpu, late + late10 + late_play + late_pause, peak_kb, threads
    finally:
        game.stop()


def window_rows(o):
    try:
        xvfb = rwlib.Xvfb(SCREEN[0], SCREEN[1], 24)
    except Exception as e:
        row("the game in a real window", "not measured: %s" % e, "", "NO")
        return
    try:
        say("first frames at %d x %d" % SCREEN)
        try:
            game_ms, page_ms = first_frames(o, xvfb)
            row("first visible frame at %dx%d (median of %d)" % (SCREEN + (FIRST_FRAME_RUNS,)),
                "%.0f ms (minimal SDL program: %.0f ms)" % (game_ms, page_ms), "at most 200 ms",
                met(game_ms <= 200))
        except Exception as e:  # whatever fails is a row that misses, not a stack trace
            row("first visible frame at %dx%d" % SCREEN, "not measured: %s" % e, "at most 200 ms", "NO")
        try:
            idle, paused, playing, late, peak_kb, threads = game_in_window(o, xvfb)
        except Exception as e:
            row("the game in a real window", "not measured: %s" % e, "", "NO")
            return
    finally:
        xvfb.stop()
    for name, cpu in (("start screen", idle), ("paused", paused), ("playing at level 1", playing)):
        row("CPU, %s (%.0f s)" % (name, PHASE_S), "%.1f%% of a core" % cpu, "at most 2%", met(cpu <= 2))
    if late:
        p99 = percentile(late, 99)
        row("fall lateness, median / p99 (%d steps)" % len(late),
            "%.0f ms / %.0f ms" % (statistics.median(late), p99), "p99 at most 2 ms", met(p99 <= 2))
    else:
        row("fall lateness", "not measured: no timed steps logged", "p99 at most 2 ms", "NO")
    row("peak resident memory in a real window", "%.1f MB" % (peak_kb / 1024.0), "at most 40 MB",
        met(peak_kb <= 40 * 1024))
    row("  threads in a real window", "%d" % threads)


# ---- the Windows build under Wine ---------------------------------------------------

def wine_cpu(o):
    tmp = tempfile.mkdtemp(prefix="blokfall-bench-wine-")
    prefix = os.path.abspath(o.wine_prefix)
    xvfb = log = server = None
    procs = []
    try:
        with zipfile.ZipFile(o.zip) as z:
            z.extractall(tmp)
        setup = subprocess.run([o.wine_setup, prefix], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, timeout=600)
        if setup.returncode != 0:
            raise RuntimeError("wine-setup failed: " + setup.stdout.decode(errors="replace")[-500:])
        xvfb = rwlib.Xvfb(640, 480, 24)
        env = xvfb.env({"WINEPREFIX": prefix, "WINEARCH": "win32", "WINEDEBUG": "-all",
                        "WINEDLLOVERRIDES": "mscoree,mshtml="})
        log = open(os.path.join(o.out, "wine.log"), "wb")
        # Our own server first, so that every Wine process of this run uses it.
        server = subprocess.Popen(["wineserver", "-f", "-p"], env=env, stdout=log, stderr=subprocess.STDOUT)
        game = subprocess.Popen(["wine", "blokfall.exe"], cwd=os.path.join(tmp, "blokfall"), env=env,
                                stdout=log, stderr=subprocess.STDOUT)
        procs.append(game)
        wait_for_window(xvfb, WINE_DESKTOP, game)
        deadline = time.monotonic() + WAIT_S
        pid = None
        while pid is None and time.monotonic() < deadline:
            pid = rwlib.wine_game_pid(prefix)
            time.sleep(0.1)
        if pid is None:
            raise RuntimeError("no blokfall.exe process")
        time.sleep(3 * SETTLE_S)  # Wine's own start-up done, the start screen up
        return cpu_percent([pid, server.pid], PHASE_S)
    finally:
        for proc in procs:
            if proc.poll() is None:
                proc.terminate()
        for pid in rwlib.wine_prefix_pids(prefix):
            if server is None or pid != server.pid:
                rwlib.signal_pid(pid, 15)
        if server is not None:
            # It ends last: it writes the registry out as it goes.
            server.terminate()
            try:
                server.wait(60)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
        for pid in rwlib.wine_prefix_pids(prefix):
            rwlib.signal_pid(pid, 9)
        for proc in procs:
            proc.wait()
        if xvfb:
            xvfb.stop()
        if log:
            log.close()
        shutil.rmtree(tmp, ignore_errors=True)


def wine_rows(o):
    figure, target = "CPU under Wine, game + wineserver, start screen", "at most 5%"
    why = None
    if not (shutil.which("wine") and shutil.which("wineserver")):
        why = "Wine is not installed"
    elif not o.zip or not os.path.isfile(o.zip):
        why = "no Windows build (it needs MinGW-w64)"
    if why:
        row(figure, "skipped: " + why, target, "")
        return
    say("the Windows build under Wine")
    try:
        cpu = wine_cpu(o)
        row(figure, "%.1f%% of a core" % cpu, target, met(cpu <= 5))
    except Exception as e:
        row(figure, "not measured: %s" % e, target, "NO")


def options():
    p = argparse.ArgumentParser()
    for name in ("--program", "--data", "--first-frame", "--first-page", "--rwlib", "--out"):
        p.add_argument(name, required=True)
    for name in ("--zip", "--wine-setup", "--wine-prefix"):
        p.add_argument(name, default="")
    o = p.parse_args()
    os.makedirs(o.out, exist_ok=True)
    return o


if __name__ == "__main__":
    OPTIONS = options()
    sys.dont_write_bytecode = True  # no __pycache__ beside rwlib in the source tree
    sys.path.insert(0, OPTIONS.rwlib)
    import rwlib
    window_rows(OPTIONS)
    wine_rows(OPTIONS)
