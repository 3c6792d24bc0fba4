"""The browser build in headless Chromium, for `make bench`, beside a floor page
of our own (web_floor.html: the game's background fetched and drawn once into
a 640x480 canvas), both served from one folder on a free port of 127.0.0.1.

  web_bench.py --page DIR --background BMP --floor-page HTML --pblib DIR
               --chromium C --driver D --out DIR [-- COMMAND...]

COMMAND, when given, runs first and its rows are passed on before these: the
benchmark takes the rows of one command. Rows as window_bench.py prints them:
figure, value, floor, target and whether it is met, tab-separated, one a line.
Progress goes to standard error. Every browser it starts it stops.

The page tells what it did through two things present.cpp keeps: the mark
"first-page" (performance.mark) once the first page is drawn, and the game's
clock at each page shown (Module.pagesShown). CPU is that of every process of
the browser's tree (the driver's children and theirs): each thread's time on a
CPU from /proc (schedstat, user and system time to the nanosecond).

run_bench builds the page first (web_build.cmake: the `web` preset's tree,
build-web, as `make web` builds it). BENCH_PARTS (window_bench.py's setting):
these rows run, and the page is built, where it is unset or names "web"."""

import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import time

# Before the bench's own modules: no __pycache__ beside them in the source tree.
sys.dont_write_bytecode = True
import bench_rows  # noqa: E402

FIRST_FRAME_PAIRS = 7
SETTLE_S = 1.0  # after a page is up or a key has acted, before anything is read
CPU_SLICES = 5
CPU_SLICE_S = 3.0
CPU_SETTLE_S = 2.0  # a screen's first moments: the key's own work, the browser's after it
LATE_S = 40.0
FALL_SPAN_S = 5.0
LEVEL = 10
SEED = 19  # ?seed=N, for the same pieces each run where the page takes it
MB = 1024.0
# The well: ten columns of 20-pixel tiles from x 220, twenty rows from y 40.
WELL = (220, 40, 200, 400)


say, row = bench_rows.rows("web")
met = bench_rows.met


def fall_period_ms(level):
    return 775 - 65 * level


def percentile(values, p):
    ordered = sorted(values)
    return ordered[max(0, -(-len(ordered) * p // 100) - 1)]


def median_of_thirds_p99(values):
    """The median of the p99s of the three thirds, in order: one hiccup of a
    neighbour's on a shared machine is no miss, a slow page is one in each."""
    third = len(values) // 3
    return statistics.median(percentile(values[i * third:(i + 1) * third], 99) for i in range(3))


def lateness_ms(steps, period):
    """Each timed step's lateness after its mark: the previous step's reading,
    plus the period, plus the millisecond the clock must pass it by."""
    return [b - (a + period + 1) for a, b in zip(steps, steps[1:])]


# ---- a page in a browser of its own ------------------------------------------------

READ_MARK = """
var marks = performance.getEntriesByName('first-page');
return marks.length ? marks[0].startTime : null;
"""
READ_PAGES = """
var pages = Module.pagesShown;
if (!pages)
    return [0, []];
var n = Math.min(pages.count, pages.ms.length), times = [];
for (var i = pages.count - n; i < pages.count; i++)
    times.push(pages.ms[i % pages.ms.length]);
return [pages.count, times];
"""
HASH_WELL = """
var data = document.getElementById('screen').getContext('2d')
    .getImageData(arguments[0], arguments[1], arguments[2], arguments[3]).data;
var hash = 2166136261;
for (var i = 0; i < data.length; i++)
    hash = Math.imul(hash ^ data[i], 16777619);
return hash;
"""
# The floor's timer: a plain timeout to each deadline, as the game's wait is.
START_FLOOR_TIMER = """
var period = arguments[0];
window.floorSteps = [];
var due = 0;
function step() {
    var now = Math.floor(performance.now());
    floorSteps.push(now);
    due = now + period + 1;
    wait();
}
function wait() {
    var left = due - performance.now();
    if (left > 0)
        setTimeout(wait, Math.ceil(left));
    else
        step();
}
step();
"""
# While the game plays, the floor puts as much onto its canvas as a fall's step
# does, a piece's rectangle at each step's period, so that the browser shows as
# many changed pages.
START_FLOOR_PUTS = """
var period = arguments[0], canvas = document.getElementById('screen');
var context = canvas.getContext('2d', {alpha: false});
var image = context.getImageData(0, 0, canvas.width, canvas.height);
var step = 0;
window.floorPuts = setInterval(function() {
    context.putImageData(image, 0, 0, 300, 40 + (step++ % 18) * 20, 60, 60);
}, period);
"""
STOP_FLOOR_PUTS = "clearInterval(window.floorPuts);"


class Page:
    """One page in a headless Chromium of its own, its first page drawn."""

    def __init__(self, o, name, url, work):
        self.name = name
        self.session = pb.chromium(o.chromium, o.driver, work)
        self.browser = self.session.__enter__()
        try:
            self.browser.get(url)
            self.first_ms = pb.wait_until(name + "'s first page",
                                          lambda: self.browser.execute_script(READ_MARK))
        except BaseException:
            self.close()
            raise

    def close(self):
        if self.session is not None:
            session, self.session = self.session, None
            session.__exit__(None, None, None)

    def pids(self):
        return bench_proc.children(self.browser.service.process.pid)

    def renderer(self):
        """The page's renderer: the largest of the browser's renderers that are
        not its own user interface's."""
        found = []
        for pid in self.pids():
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as f:
                    line = f.read().replace(b"\0", b" ")
            except OSError:
                continue
            if b"--type=renderer" in line and b"--top-chrome-webui" not in line:
                found.append((bench_proc.status_kb(pid, "VmRSS") or 0, pid))
        if not found:
            raise RuntimeError("no renderer of %s's" % self.name)
        return max(found)[1]

    def cpu_percent(self, seconds):
        return bench_proc.cpu_percent(self.pids(), seconds)

    def keys(self, *keys):
        for key in keys:
            ActionChains(self.browser).send_keys(key).perform()

    def pages(self):
        return self.browser.execute_script(READ_PAGES)

    def pages_since(self, count):
        now, times = self.pages()
        if now - count > len(times):
            raise RuntimeError("more pages shown than the page keeps")
        return times[len(times) - (now - count):]

    def well(self):
        """A hash of the well's pixels, made in the page: little for the
        renderer to hold, so that its memory stays the game's."""
        return self.browser.execute_script(HASH_WELL, *WELL)


def site(o):
    """The folder served: the game's page as game/, the floor's as floor/."""
    root = os.path.join(o.out, "site")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(os.path.join(root, "floor"))
    os.symlink(o.page, os.path.join(root, "game"))
    shutil.copy(o.floor_page, os.path.join(root, "floor", "index.html"))
    shutil.copy(o.background, os.path.join(root, "floor", "background.bmp"))
    return root


# ---- the page's files ----------------------------------------------------------------

def sizes(paths):
    """Bytes, and bytes gzipped (level 6, as servers send them), of the files."""
    total = zipped = 0
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        total += len(data)
        zipped += len(gzip.compress(data, 6))
    return total, zipped


def files_rows(o):
    names = sorted(os.listdir(o.page))
    total, zipped = sizes(os.path.join(o.page, n) for n in names)
    floor_total, floor_zipped = sizes((o.floor_page, o.background))
    row("the page's files (%s)" % ", ".join(names),
        "%.2f MB, %.2f MB gzipped" % (total / MB / MB, zipped / MB / MB),
        "%.2f MB, %.2f MB gzipped (floor page and background)" % (
            floor_total / MB / MB, floor_zipped / MB / MB),
        "at most 1.5 MB", met(total <= 1.5 * MB * MB))


# ---- first pages and memory, turn about ----------------------------------------------

def first_page_turns(o, urls):
    """{name: [(ms from navigation to the first page, renderer kB)]}, a fresh
    browser a turn, game and floor turn about."""
    runs = {name: [] for name in urls}
    for turn in range(FIRST_FRAME_PAIRS):
        for name, url in urls.items():
            page = Page(o, name, url, os.path.join(o.out, "first-page"))
            try:
                time.sleep(SETTLE_S)
                kb = bench_proc.status_kb(page.renderer(), "VmRSS")
                runs[name].append((page.first_ms, kb))
            finally:
                page.close()
        say("first pages, turn", turn + 1, {n: r[-1] for n, r in runs.items()})
    return runs


def first_page_rows(o, urls):
    figure = "first game frame after navigation (median of %d turns about)" % FIRST_FRAME_PAIRS
    memory = "renderer resident memory, start screen (median of %d turns about)" % FIRST_FRAME_PAIRS
    try:
        runs = first_page_turns(o, urls)
    except Exception as e:
        row(figure, "not measured: %s" % e, "", "at most 2x the floor page's", "NO")
        return
    ms = {n: statistics.median(r[0] for r in runs[n]) for n in runs}
    kb = {n: statistics.median(r[1] for r in runs[n]) for n in runs}
    ratio = ms["game"] / ms["floor"]
    row(figure, "%.1f ms (%.2fx the floor page's)" % (ms["game"], ratio),
        "%.1f ms (floor page)" % ms["floor"], "at most 2x the floor page's", met(ratio <= 2))
    ratio = kb["game"] / kb["floor"]
    row(memory, "%.1f MB (%.2fx the floor page's)" % (kb["game"] / MB, ratio),
        "%.1f MB (floor page)" % (kb["floor"] / MB), "at most 1.5x the floor page's", met(ratio <= 1.5))


# ---- CPU per screen, game and floor turn about ----------------------------------------

def steps_every_ms(game, since):
    times = game.pages_since(since)
    if len(times) < 3:
        raise RuntimeError("%d pages shown in a span: the game does not go on" % len(times))
    return statistics.median(b - a for a, b in zip(times, times[1:]))


def screen_cpu(game, floor, period, playing):
    """The game's CPU and the floor's, median of CPU_SLICES slices each, turn
    about; the timed steps at the level's period throughout, and the well
    moving or still as the screen should. Play is a new game (Enter) before
    each slice, so that none is lost while it is measured, and the floor puts
    a piece's worth at each step meanwhile."""
    if playing:
        floor.browser.execute_script(START_FLOOR_PUTS, period + 1)
    time.sleep(CPU_SETTLE_S)
    well = game.well()
    since = game.pages()[0]
    slices = {"game": [], "floor": []}
    try:
        for _ in range(CPU_SLICES):
            if playing:
                game.keys(Keys.ENTER)
                time.sleep(0.3)
            slices["game"].append(game.cpu_percent(CPU_SLICE_S))
            slices["floor"].append(floor.cpu_percent(CPU_SLICE_S))
    finally:
        floor.browser.execute_script(STOP_FLOOR_PUTS)
    every = steps_every_ms(game, since)
    if abs(every - (period + 1)) > 5:
        raise RuntimeError("a page every %.0f ms, not every %d" % (every, period + 1))
    if (game.well() != well) != playing:
        raise RuntimeError("the well %s while it was measured" % ("stood still" if playing else "moved"))
    return statistics.median(slices["game"]), statistics.median(slices["floor"])


def screens():
    """(name, level, target, the keys that take the game there from the screen before)."""
    return (("start screen, level 1", 1, 1.0, ()),
            ("start screen, level 10", 10, 1.0, (Keys.ADD,) * 9),
            ("level 10 playing", 10, 2.0, (Keys.ENTER,)),
            ("level 10 paused", 10, 1.0, (Keys.PAUSE,)))


def cpu_rows(game, floor):
    for name, level, limit, keys in screens():
        figure = "CPU (Chromium's processes), %s (median of %d x %.0f s)" % (name, CPU_SLICES, CPU_SLICE_S)
        target = "at most %.0f%% of a core" % limit
        playing = name.endswith("playing")
        try:
            game.keys(*keys)
            pct, floor_pct = screen_cpu(game, floor, fall_period_ms(level), playing)
        except Exception as e:
            row(figure, "not measured: %s" % e, "", target, "NO")
            return False
        floor_how = "putting a piece's rectangle every %d ms" % (fall_period_ms(level) + 1) \
            if playing else "still"
        row(figure, "%.2f%% of a core" % pct,
            "%.2f%% (the floor page beside it, %s)" % (floor_pct, floor_how), target, met(pct <= limit))
    game.keys(Keys.PAUSE)
    return True


def peak_memory_row(game, floor):
    figure = "renderer resident memory, peak after level 10 play"
    target = "at most 1.5x the floor page's"
    kb = bench_proc.status_kb(game.renderer(), "VmHWM")
    floor_kb = bench_proc.status_kb(floor.renderer(), "VmHWM")
    ratio = kb / floor_kb
    row(figure, "%.1f MB (%.2fx the floor page's)" % (kb / MB, ratio),
        "%.1f MB (floor page, in the same time)" % (floor_kb / MB), target, met(ratio <= 1.5))


# ---- fall lateness --------------------------------------------------------------------

def game_lateness(game, seconds):
    """The lateness of the timed steps at level 10 in spans with no key sent,
    a new game (Enter) before each, long before one could be lost."""
    late = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        game.keys(Keys.ENTER)
        time.sleep(0.3)
        since = game.pages()[0]
        time.sleep(FALL_SPAN_S)
        late += lateness_ms(game.pages_since(since), fall_period_ms(LEVEL))
    return late


def lateness_row(game, floor):
    figure = "fall lateness p99, level 10 playing, idle"
    target = "at most 2 ms"
    period = fall_period_ms(LEVEL)
    try:
        floor.browser.execute_script(START_FLOOR_TIMER, period)
        late = game_lateness(game, LATE_S)
        floor_late = lateness_ms(floor.browser.execute_script("return floorSteps"), period)
    except Exception as e:
        row(figure, "not measured: %s" % e, "", target, "NO")
        return
    if len(late) < 30 or len(floor_late) < 30:
        row(figure, "not measured: %d timed steps in %.0f s, the floor's %d" % (
            len(late), LATE_S, len(floor_late)), "", target, "NO")
        return
    p99 = median_of_thirds_p99(late)
    row(figure, "%.0f ms (median of 3 spans' p99; all: p99 %.0f, median %.0f, max %.0f, %d steps)" % (
        p99, percentile(late, 99), statistics.median(late), max(late), len(late)),
        "%.0f ms (a plain timeout chain in the floor page beside it; max %.0f)" % (
            median_of_thirds_p99(floor_late), max(floor_late)), target, met(p99 <= 2))


def playing_rows(o, urls):
    """The game and the floor open side by side: CPU per screen, the peak
    memory after play, the fall's lateness."""
    game = floor = None
    try:
        game = Page(o, "game", urls["game"], os.path.join(o.out, "game"))
        floor = Page(o, "floor", urls["floor"], os.path.join(o.out, "floor"))
        time.sleep(SETTLE_S)
        if cpu_rows(game, floor):
            game.keys(Keys.ENTER)
            lateness_row(game, floor)
            peak_memory_row(game, floor)
    except Exception as e:
        row("the game and the floor page side by side", "not measured: %s" % e, "", "", "NO")
    finally:
        for page in (game, floor):
            if page is not None:
                page.close()


def web_rows(o):
    t0 = time.monotonic()
    files_rows(o)
    with pb.serve(site(o)) as url:
        base = url.rsplit("/", 1)[0]
        urls = {"game": "%s/game/index.html?seed=%d" % (base, SEED), "floor": base + "/floor/index.html"}
        first_page_rows(o, urls)
        playing_rows(o, urls)
    row("  the browser run took", "%.0f s" % (time.monotonic() - t0))


def run_first(command):
    """The command before ours: its rows passed on as they come; its status."""
    proc = subprocess.Popen(command, stdout=subprocess.PIPE)
    for line in proc.stdout:
        sys.stdout.buffer.write(line)
        sys.stdout.flush()
    return proc.wait()


def options():
    argv = sys.argv[1:]
    command = argv[argv.index("--") + 1:] if "--" in argv else []
    argv = argv[:argv.index("--")] if "--" in argv else argv
    p = argparse.ArgumentParser()
    for name in ("--page", "--background", "--floor-page", "--pblib", "--chromium", "--driver", "--out"):
        p.add_argument(name, required=True)
    o = p.parse_args(argv)
    for name in ("page", "background", "floor_page", "out"):
        setattr(o, name, os.path.abspath(getattr(o, name)))
    o.command = command
    return o


def main(o):
    status = run_first(o.command) if o.command else 0
    parts = set(filter(None, os.environ.get("BENCH_PARTS", "").split(",")))
    if parts and "web" not in parts:
        return status
    missing = [what for what, path in (("Chromium", o.chromium), ("its driver", o.driver),
                                       ("the page", os.path.join(o.page, "index.html")))
               if not path or not os.path.exists(path)]
    if missing:
        row("the browser's rows", "not measured: %s not there" % ", ".join(missing), "", "", "NO")
        return status
    os.makedirs(o.out, exist_ok=True)
    web_rows(o)
    return status


if __name__ == "__main__":
    OPTIONS = options()
    sys.dont_write_bytecode = True  # no __pycache__ beside page_browser in the source tree
    sys.path.insert(0, OPTIONS.pblib)
    import bench_proc  # noqa: E402
    import page_browser as pb  # noqa: E402
    from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
    from selenium.webdriver.common.keys import Keys  # noqa: E402
    sys.exit(main(OPTIONS))
