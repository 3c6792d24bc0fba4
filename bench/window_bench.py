"""The real program on real desktops, for `make bench`: the built game on
private X servers (bare, under openbox, and as a native Wayland client of
weston on its X11 back end), beside our own Xlib floor, and the Windows build
under Wine where Wine is there.

  window_bench.py --program P --data D --first-frame F --floor L --floor-sleep S --xkeys K
                  --rwlib DIR --out DIR [--zip Z --wine-setup S --wine-prefix DIR]

Prints one row a line on standard output: figure, value, floor, target and
whether it is met ("yes", "NO", "skipped" or nothing), separated by tabs.
Progress goes to standard error. Every process it starts it stops, by pid.
Pinned by its caller (`taskset -c 0-3 make bench`): the X servers, desktops,
games and busy loops it starts inherit that affinity, and the loads count the
cores it leaves them (run_cores).

Settings (environment): BENCH_SOAK_S, the soak's length (600); BENCH_PARTS, a
comma-separated choice of first-frame, cpu, spans, timing, flood, soak, wine
(all); BENCH_DISPLAYS, the X displays its servers may take ("N", "N-M",
comma-separated; else its own from :300 up, each held by Xvfb's lock);
BENCH_DROP_CACHES=1, the whole page cache dropped in the spans row (root);
for the CPU rows, BENCH_DESKTOPS (bare,openbox,weston) and BENCH_SIZES
(1920x1080,3840x2160)."""

import argparse
import math
import os
import shutil
import statistics
import subprocess
import sys
import time

# Before the bench's own modules: no __pycache__ beside them in the source tree.
sys.dont_write_bytecode = True
import bench_rows  # noqa: E402

SIZES = ((1920, 1080), (3840, 2160))
# (desktop, windowed)
SESSIONS = (("bare", False), ("bare", True), ("openbox", False), ("openbox", True),
            ("weston", False), ("weston", True))
STATES = ("start screen", "playing", "paused", "game over")
CPU_SLICES = 3
CPU_SLICE_S = 1.42  # two fall periods at level 1
GAME_OVER_S = 2.2  # within the display's 3 s, after the last key has drawn
GAME_OVERS = 8  # displays measured, one span each
SPAN_S = 10.0  # the span no row may pass 1% of a core in
SPANS = 6
FIRST_FRAME_PAIRS = 7
FIRST_FRAME_TIMEOUT_MS = 20000
LATE_S = 40.0
KEY_SAMPLES = 105
FLOOD_KEYS = 20000
SOAK_SWITCH_S = 30.0
MB = 1024.0


say, row = bench_rows.rows("realwindow")
met = bench_rows.met


def size_name(size):
    return "%dx%d" % size


def mode_name(windowed):
    return "window" if windowed else "full screen"


def percentile(values, p):
    ordered = sorted(values)
    return ordered[max(0, math.ceil(p / 100.0 * len(ordered)) - 1)]


def median_of_thirds_p99(values):
    """The median of the p99s of the three thirds, in order: one hiccup of a
    neighbour's on a shared machine is no miss, a slow game is one in each."""
    third = len(values) // 3
    return statistics.median(percentile(values[i * third:(i + 1) * third], 99) for i in range(3))


def fall_period_ms(level):
    return 775 - 65 * level


def memory_target_mb(size):
    return 30 if size[1] <= 1080 else 40


TOOLS = {"bare": ("Xvfb", "xdotool", "nm"), "openbox": ("Xvfb", "xdotool", "nm", "openbox"),
         "weston": ("Xvfb", "xdotool", "nm", "weston")}


def started(kind, size, o, what):
    """A desktop, or a row that says why there is none: skipped where a tool
    is not installed, a miss where it is and fails."""
    missing = [t for t in TOOLS[kind] if not shutil.which(t)]
    if missing:
        row(what, "skipped: %s not installed" % ", ".join(missing), "", "", "skipped")
        return None
    log = open(os.path.join(o.out, "%s-%s.log" % (kind, size_name(size))), "ab")
    try:
        return bench_desktops.KINDS[kind](size, log)
    except Exception as e:
        log.close()
        row(what, "not measured: %s would not start: %s" % (kind, e), "", "", "NO")
        return None


# ---- first frames, game and floor turn about --------------------------------------

FIRST_FRAME_PROGRAMS = ("game", "plain floor", "floor_page")


def first_frames(o, desk, pairs):
    """{name: [(ms, peak kB)]} of the game, the plain Xlib floor (a full-screen
    window mapped, the letterboxed page put once) and floor_page, turn about."""
    runs = {name: [] for name in FIRST_FRAME_PROGRAMS}
    argv = {"game": [o.program], "plain floor": [o.floor, "--plain"], "floor_page": [o.floor]}
    game_dir = rwlib.make_game_dir(o.data, rwlib.played_table())
    try:
        for _ in range(pairs):
            for name in FIRST_FRAME_PROGRAMS:
                program = [os.path.abspath(argv[name][0])] + argv[name][1:]
                r = subprocess.run([o.first_frame, str(FIRST_FRAME_TIMEOUT_MS)] + program,
                                   cwd=game_dir, env=desk.game_env({}), stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, timeout=FIRST_FRAME_TIMEOUT_MS / 1000 + 30)
                if r.returncode != 0:
                    raise RuntimeError(r.stderr.decode(errors="replace").strip())
                ms, kb = r.stdout.split()
                runs[name].append((float(ms), int(kb)))
    finally:
        shutil.rmtree(game_dir, ignore_errors=True)
    return runs


def first_frame_rows(o, floor_kb):
    for kind, size, pairs, limit in (("bare", SIZES[0], FIRST_FRAME_PAIRS, 1.8),
                                     ("openbox", SIZES[0], FIRST_FRAME_PAIRS, 2.5),
                                     ("bare", SIZES[1], 3, None)):
        figure = "first frame, %s, %s (median of %d turns about)" % (
            bench_desktops.KINDS[kind].label, size_name(size), pairs)
        target = "at most %.1fx the plain floor" % limit if limit else ""
        desk = started(kind, size, o, figure)
        if desk is None:
            continue
        say("first frames:", kind, size_name(size))
        try:
            runs = first_frames(o, desk, pairs)
        except Exception as e:
            row(figure, "not measured: %s" % e, "", target, "NO" if limit else "")
            continue
        finally:
            desk.stop()
            desk.log.close()
        ms = {name: statistics.median(r[0] for r in runs[name]) for name in FIRST_FRAME_PROGRAMS}
        plain = ms["game"] / ms["plain floor"]
        page = ms["game"] / ms["floor_page"]
        row(figure, "%.1f ms (%.2fx the plain floor, %.2fx floor_page)" % (ms["game"], plain, page),
            "%.1f ms (plain Xlib floor); %.1f ms (floor_page)" % (ms["plain floor"], ms["floor_page"]),
            target, met(plain <= limit) if limit else "")
        if kind == "bare":
            floor_kb[size] = statistics.median(f[1] for f in runs["floor_page"])


# ---- CPU per screen, and memory ---------------------------------------------------

def cpu_of_state(game, holds):
    """The median of CPU_SLICES slices, game plus its desktop, while holds()."""
    slices = []
    for _ in range(CPU_SLICES):
        pct = bench_proc.cpu_percent(game.cost_pids(), CPU_SLICE_S)
        if not holds():
            raise bench_game.GameError("the screen changed while it was measured")
        slices.append(pct)
    return statistics.median(slices)


def game_over_cpu(game):
    """The median of GAME_OVERS game-over displays, one span each, and their
    most: a game lost, its display measured, a new game after it."""
    spans = []
    for i in range(GAME_OVERS):
        if i > 0:
            game.start_playing()
        game.lose()
        time.sleep(0.25)  # the last Down's frame drawn
        pct = bench_proc.cpu_percent(game.cost_pids(), GAME_OVER_S)
        if game.var("game_over") != 1:
            raise bench_game.GameError("the game-over display ended while it was measured")
        spans.append(pct)
        game.after_game_over()
    return statistics.median(spans), max(spans)


def cpu_session(o, desk, windowed, label):
    """{(level, state): per cent}, peak kB, threads: every screen at levels 1 and 10."""
    game = bench_game.Game(o, desk, windowed, label)
    figures = {}
    try:
        game.ready()
        for level in (1, 10):
            game.set_level(level)
            time.sleep(0.3)
            say(label, "level", level)
            figures[(level, "start screen")] = cpu_of_state(game, lambda: game.var("playing") == 0)
            game.start_playing()
            time.sleep(0.3)
            figures[(level, "playing")] = cpu_of_state(game, lambda: game.var("playing") == 1)
            game.keys("Pause")
            game.wait_var("paused", 1, 10)
            time.sleep(0.3)
            figures[(level, "paused")] = cpu_of_state(game, lambda: game.var("paused") == 1)
            game.keys("Pause")
            game.wait_var("paused", 0, 10)
            figures[(level, "game over")] = game_over_cpu(game)
        peak = game.peak_kb()
        threads = bench_proc.status_kb(game.proc.pid, "Threads")
        code = game.quit()
        if code != 0:
            raise bench_game.GameError("exit code %s after Escape" % code)
        return figures, peak, threads, None
    except Exception as e:
        return figures, game.peak_kb() if game.alive() else None, None, str(e)
    finally:
        game.stop()


WAYLAND_NO_TARGET = "none (software GL on Wayland)"
# A still screen draws only at its fall steps; play adds the keys' steps' worth.
CPU_TARGETS = {"start screen": 0.2, "paused": 0.2, "playing": 0.4, "game over": 1.5}


def cpu_rows(o, floor_kb):
    kinds = set(filter(None, os.environ.get("BENCH_DESKTOPS", "").split(","))) or set(bench_desktops.KINDS)
    sizes = set(filter(None, os.environ.get("BENCH_SIZES", "").split(","))) or {size_name(s) for s in SIZES}
    for size in [s for s in SIZES if size_name(s) in sizes]:
        for kind, windowed in [s for s in SESSIONS if s[0] in kinds]:
            cls = bench_desktops.KINDS[kind]
            where = "%s, %s, %s" % (cls.label, mode_name(windowed), size_name(size))
            pays = {"bare": "game + X", "openbox": "game + X + openbox",
                    "weston": "game + weston + Xvfb"}[kind]
            desk = started(kind, size, o, "CPU, " + where)
            if desk is None:
                continue
            say("CPU:", where)
            try:
                figures, peak, threads, problem = cpu_session(
                    o, desk, windowed, "cpu-%s-%s-%s" % (kind, "window" if windowed else "full",
                                                         size_name(size)))
            finally:
                desk.stop()
                desk.log.close()
            if not figures and peak is None:
                row("CPU and memory, %s" % where, "not measured: %s" % (problem or "?"), "",
                    "CPU at most 0.2%%, 0.4%% playing, 1.5%% game over; memory %d MB" % memory_target_mb(size), "NO")
                continue
            # The targets are the X server's. On native Wayland SDL 2.26 gives no
            # framebuffer, so the page goes through a GL renderer, which here (no
            # GPU) is Mesa's software one: its figures are shown, with no target.
            on_x = kind != "weston"
            for level in (1, 10):
                for state in STATES:
                    limit = CPU_TARGETS[state]
                    figure = "CPU (%s), %s, level %d, %s" % (pays, where, level, state)
                    target = "at most %.1f%% of a core" % limit if on_x else WAYLAND_NO_TARGET
                    pct = figures.get((level, state))
                    if pct is None:
                        row(figure, "not measured: %s" % (problem or "?"), "", target, "NO")
                        continue
                    if state == "game over":
                        pct, most = pct
                        how = "median of %d displays, %.1f s each; most %.2f%%" % (
                            GAME_OVERS, GAME_OVER_S, most)
                    else:
                        how = "median of %d x %.2f s" % (CPU_SLICES, CPU_SLICE_S)
                    row(figure, "%.2f%% of a core (%s)" % (pct, how), "", target,
                        met(pct <= limit) if on_x else "")
            figure = "resident memory, peak, %s" % where
            limit = memory_target_mb(size)
            target = "at most %d MB" % limit if on_x else WAYLAND_NO_TARGET
            floor = "%.1f MB (floor_page)" % (floor_kb[size] / MB) if on_x and size in floor_kb else ""
            if peak is None:
                row(figure, "not measured: %s" % (problem or "?"), floor, target, "NO")
            else:
                row(figure, "%.1f MB%s" % (peak / MB, ", threads: %d" % threads if threads else ""),
                    floor, target, met(peak <= limit * MB) if on_x else "")


# ---- timing: fall lateness idle and busy, key to flip ---------------------------------

def lateness_ms(flips, level):
    """Each timed step's lateness after its mark: the previous step's reading,
    plus the period, plus the millisecond the clock must pass it by."""
    period = fall_period_ms(level)
    return [b - (a + period + 1) for a, b in zip(flips, flips[1:])]


def run_cores():
    """The cores this run may use: its affinity, not the machine's count."""
    return len(os.sched_getaffinity(0))


def busy_loops(seconds, per_core):
    """per_core busy loops for each core the run may use, each ending by itself
    after seconds; they inherit the run's affinity."""
    code = "import time\nend = time.monotonic() + %f\nwhile time.monotonic() < end:\n    pass\n" % seconds
    return [subprocess.Popen([sys.executable, "-c", code]) for _ in range(per_core * run_cores())]


LOADS = (("idle", 0, 1), ("one busy loop a core", 1, 2), ("two busy loops a core", 2, 5))
FALL_SPAN_S = 5.0


def falling_lateness(game, seconds):
    """The lateness of the timed steps while pieces fall at the game's level:
    spans with no key sent, each kept only if the game ran through it unpaused;
    a lost game's display is waited out and a new game started between spans."""
    late = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if game.var("playing") != 1:
            if game.var("game_over") == 1 or game.var("enteringhiscore") == 1:
                game.after_game_over()
            game.start_playing()
            time.sleep(0.3)
        start = len(game.flips())
        time.sleep(FALL_SPAN_S)
        game.check_alive("while its fall was timed")
        flips = game.flips()[start:]
        if game.var("playing") == 1 and game.var("paused") == 0:
            late += lateness_ms(flips, 10)
    return late


def key_to_flip(o, game):
    r = subprocess.run([o.xkeys, "latency", str(KEY_SAMPLES), game.flip_log, "x"],
                       env=game.desktop.xvfb.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=KEY_SAMPLES * 2 + 60)
    values = [float(v) for v in r.stdout.split() if v != b"lost"]
    if r.returncode != 0 or not values:
        raise bench_game.GameError(r.stderr.decode(errors="replace").strip() or "no key had a flip")
    return values, r.stdout.split().count(b"lost")


def timing_rows(o):
    size = SIZES[0]
    for windowed in (False, True):
        where = "%s, %s" % (mode_name(windowed), size_name(size))
        desk = started("bare", size, o, "timing, " + where)
        if desk is None:
            continue
        say("timing:", where)
        game = bench_game.Game(o, desk, windowed, "timing-%s" % ("window" if windowed else "full"))
        figure = "key to flip p99, %s, start screen" % where
        try:
            game.ready()
            try:
                values, lost = key_to_flip(o, game)
                p99 = median_of_thirds_p99(values)
                row(figure, "%.2f ms (median of 3 spans' p99; all: p99 %.2f, median %.2f ms, %d keys%s)" % (
                    p99, percentile(values, 99), statistics.median(values), len(values),
                    ", %d lost" % lost if lost else ""), "", "at most 1 ms", met(p99 <= 1 and not lost))
            except Exception as e:
                row(figure, "not measured: %s" % e, "", "at most 1 ms", "NO")
            game.set_level(10)
            time.sleep(1.0)
            for load, per_core, limit in LOADS:
                figure = "fall lateness p99, %s, level 10 playing, %s (%d cores)" % (
                    where, load, run_cores())
                target = "at most %d ms" % limit
                loops = busy_loops(LATE_S + 20, per_core)
                floor = None
                try:
                    time.sleep(1.0 if loops else 0)
                    # The floor sleeps beside the game, under the same load at the same time.
                    floor = subprocess.Popen([o.floor_sleep, str(int(LATE_S * 1000 / 125)), "125"],
                                             stdout=subprocess.PIPE)
                    late = falling_lateness(game, LATE_S)
                    floor_late = [float(v) for v in floor.communicate(timeout=LATE_S + 30)[0].split()]
                finally:
                    rwlib.stop_pid(floor)
                    for p in loops:
                        rwlib.stop_pid(p)
                if len(late) < 10:
                    row(figure, "not measured: %d timed steps logged in %.0f s" % (len(late), LATE_S), "",
                        target, "NO")
                    continue
                p99 = median_of_thirds_p99(late)
                floor_text = "%.1f ms (a plain timed sleep beside it; max %.1f)" % (
                    median_of_thirds_p99(floor_late), max(floor_late)) if len(floor_late) >= 3 else ""
                row(figure, "%.0f ms (median of 3 spans' p99; all: p99 %.0f, median %.0f, max %.0f, %d steps)"
                    % (p99, percentile(late, 99), statistics.median(late), max(late), len(late)),
                    floor_text, target, met(p99 <= limit))
            code = game.quit()
            if code != 0:
                row("exit after Escape, %s" % where, "code %s" % code, "", "0", "NO")
        except Exception as e:
            row("timing, %s" % where, "not measured: %s" % e, "", "", "NO")
        finally:
            game.stop()
            desk.stop()
            desk.log.close()


# ---- no 10 s span above 1% of a core, provoked -----------------------------------------

def evict_page_cache(pid):
    """What the host's eviction did: the game's mapped files out of the page
    cache (advice any user may give), and with BENCH_DROP_CACHES=1 the whole
    cache where the run may drop it."""
    paths = set()
    try:
        with open("/proc/%d/maps" % pid) as f:
            paths = {line.split(None, 5)[5].strip() for line in f if len(line.split(None, 5)) == 6}
    except OSError:
        pass
    for path in paths:
        if not path.startswith("/"):
            continue
        try:
            fd = os.open(path, os.O_RDONLY)
        except OSError:
            continue
        try:
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)
    # The whole cache only when asked: on a shared machine it is everyone's.
    if os.environ.get("BENCH_DROP_CACHES") == "1":
        try:
            with open("/proc/sys/vm/drop_caches", "w") as f:
                f.write("1\n")
            return "the game's files and the whole page cache evicted"
        except OSError:
            pass
    return "the game's files evicted"


def span_rows(o):
    size = SIZES[0]
    figure = "CPU (game + X), no window manager, full screen, %s, level 10 playing, most of %d " \
        "spans of %.0f s, after a 2 s burst of two busy loops a core and the page cache evicted" % (
            size_name(size), SPANS, SPAN_S)
    target = "at most 1% of a core"
    desk = started("bare", size, o, figure)
    if desk is None:
        return
    say("10 s spans")
    game = bench_game.Game(o, desk, False, "spans")
    try:
        game.ready()
        game.set_level(10)
        spans = []
        how = ""
        for i in range(SPANS):
            if game.var("playing") != 1:
                if game.var("game_over") == 1 or game.var("enteringhiscore") == 1:
                    game.after_game_over()
                game.start_playing()
            if i == 1:
                how = evict_page_cache(game.proc.pid)
                loops = busy_loops(2.0, 2)
                for p in loops:
                    p.wait()
            spans.append(bench_proc.cpu_percent(game.cost_pids(), SPAN_S))
        code = game.quit()
        row(figure, "%.2f%% of a core (spans: %s; %s)" % (
            max(spans), ", ".join("%.2f" % p for p in spans), how), "", target,
            met(max(spans) <= 1.0 and code == 0))
    except Exception as e:
        row(figure, "not measured: %s" % e, "", target, "NO")
    finally:
        game.stop()
        desk.stop()
        desk.log.close()


# ---- memory under many keys, and the soak --------------------------------------------

def flood_rows(o):
    size = (640, 480)
    figure = "resident memory growth over %d key presses (full screen, %s)" % (FLOOD_KEYS, size_name(size))
    target = "at most 0.5 MB"
    desk = started("bare", size, o, figure)
    if desk is None:
        return
    say("a flood of keys")
    game = bench_game.Game(o, desk, False, "flood")
    try:
        game.ready()
        before = game.rss_kb()
        r = subprocess.run([o.xkeys, "flood", str(FLOOD_KEYS), game.flip_log, "x"],
                           env=desk.xvfb.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=900)
        if r.returncode != 0:
            raise bench_game.GameError(r.stderr.decode(errors="replace").strip())
        time.sleep(1.0)
        game.check_alive("under the keys")
        after = game.rss_kb()
        code = game.quit()
        grown = (after - before) / MB
        row(figure, "%+.2f MB (%.1f to %.1f MB; %s)" % (grown, before / MB, after / MB,
                                                        r.stdout.decode().strip()),
            "", target, met(grown <= 0.5 and code == 0))
    except Exception as e:
        row(figure, "not measured: %s" % e, "", target, "NO")
    finally:
        game.stop()
        desk.stop()
        desk.log.close()


def soak_growth(samples):
    """Growth of anonymous memory after the first round trip of the display modes
    (each mode's buffers are made once by then), mode by mode: the largest of
    each mode's last reading less its first; with the readings it came from."""
    worst = None
    for mode in set(m for _, m, _ in samples):
        kept = [kb for switches, m, kb in samples if m == mode and switches >= 2]
        if len(kept) >= 2 and (worst is None or kept[-1] - kept[0] > worst[0]):
            worst = (kept[-1] - kept[0], kept[0], kept[-1], mode)
    return worst


def soak_rows(o, soak_s):
    size = SIZES[0]
    figure = "soak: anonymous memory growth after the first round trip, %.0f s of play, " \
        "Alt+Enter every %.0f s" % (soak_s, SOAK_SWITCH_S)
    target = "at most 0.5 MB"
    desk = started("bare", size, o, figure)
    if desk is None:
        return
    say("the soak, %.0f s" % soak_s)
    game = bench_game.Game(o, desk, False, "soak")
    rng = bench_game.new_rng()
    switches = crashes = 0
    samples = []  # (switches so far, windowed, RssAnon kB), each 2 s or more after a switch
    peak = 0
    problem = None
    try:
        game.ready()
        t0 = time.monotonic()
        next_switch = t0 + SOAK_SWITCH_S
        # Long enough for two round trips after the first, whatever soak_s says.
        while time.monotonic() - t0 < max(soak_s, 5 * SOAK_SWITCH_S):
            if not game.alive():
                crashes = 1
                problem = "ended with code %s after %.0f s" % (game.proc.returncode, time.monotonic() - t0)
                break
            if time.monotonic() >= next_switch:
                was = game.var("windowed")
                game.keys("alt+Return")
                game.wait("the other display mode", lambda: game.var("windowed") not in (was, None), 10)
                switches += 1
                time.sleep(0.5)
                desk.focus(game.proc)
                next_switch += SOAK_SWITCH_S
                continue
            game.play_a_little(rng)
            time.sleep(0.12)
            now = time.monotonic()
            if now - (next_switch - SOAK_SWITCH_S) >= 2.0 or switches == 0:
                anon = bench_proc.status_kb(game.proc.pid, "RssAnon")
                if anon is not None:
                    samples.append((switches, game.var("windowed"), anon))
                    peak = max(peak, anon)
        if game.alive():
            code = game.quit()
            if code != 0:
                problem = "exit code %s after Escape" % code
                crashes = 1
    except Exception as e:
        problem = str(e)
    finally:
        game.stop()
        desk.stop()
        desk.log.close()
    growth = soak_growth(samples)
    if growth is None:
        row(figure, "not measured: %s" % (problem or "too few readings"), "", target, "NO")
    else:
        grown, first, last, mode = growth
        row(figure, "%+.2f MB (%s: %.1f to %.1f MB; peak %.1f MB; %d switches)" % (
            grown / MB, mode_name(mode), first / MB, last / MB, peak / MB, switches),
            "", target, met(grown <= 0.5 * MB))
    row("soak: crashes", "%d%s" % (crashes, " (%s)" % problem if problem else ""), "", "none",
        met(crashes == 0 and problem is None))


def options():
    p = argparse.ArgumentParser()
    for name in ("--program", "--data", "--first-frame", "--floor", "--floor-sleep", "--xkeys", "--rwlib",
                 "--out"):
        p.add_argument(name, required=True)
    for name in ("--zip", "--wine-setup", "--wine-prefix"):
        p.add_argument(name, default="")
    o = p.parse_args()
    for name in ("program", "data", "first_frame", "floor", "floor_sleep", "xkeys", "out"):
        setattr(o, name, os.path.abspath(getattr(o, name)))
    os.makedirs(o.out, exist_ok=True)
    return o


def main(o):
    parts = set(filter(None, os.environ.get("BENCH_PARTS", "").split(","))) or \
        {"first-frame", "cpu", "spans", "timing", "flood", "soak", "wine"}
    soak_s = float(os.environ.get("BENCH_SOAK_S") or 600)
    t0 = time.monotonic()
    floor_kb = {}
    if "first-frame" in parts:
        first_frame_rows(o, floor_kb)
    if "cpu" in parts:
        cpu_rows(o, floor_kb)
    if "spans" in parts:
        span_rows(o)
    if "timing" in parts:
        timing_rows(o)
    if "flood" in parts:
        flood_rows(o)
    if "soak" in parts:
        soak_rows(o, soak_s)
    if "wine" in parts:
        bench_wine.wine_rows(o, row, say)
    row("  the real-window run took", "%.0f s" % (time.monotonic() - t0))


if __name__ == "__main__":
    OPTIONS = options()
    sys.dont_write_bytecode = True  # no __pycache__ beside rwlib in the source tree
    sys.path.insert(0, OPTIONS.rwlib)
    import rwlib  # noqa: E402
    import bench_desktops  # noqa: E402
    import bench_game  # noqa: E402
    import bench_proc  # noqa: E402
    import bench_wine  # noqa: E402
    main(OPTIONS)
