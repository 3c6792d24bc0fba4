"""What the player sees of the page at full screen, pixel for pixel, on screens of
every shape, under an Xvfb of the test's own.

  picture.py CASE --program P --data D --xhelper X --out DIR

The 640 x 480 full screen shows the page as it is: that screenshot is the page.
On a larger screen the page must be the largest 4:3 rectangle that fits, centred,
each pixel the page's pixel under its centre (nearest, never blended), and every
pixel around it black, even where the screen showed another colour before."""

import os
import subprocess
import time
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside rwlib in the source tree
import rwlib  # noqa: E402
import scratch  # noqa: E402
from rwlib import expect  # noqa: E402

# Not black and not in the game's art: what the screen shows before the game, so
# that bars left undrawn cannot pass for black ones.
BEFORE_RGB = "ff00ff"
BLACK = b"\0\0\0"


class Run:
    """The program at full screen on its own X server of that size, the screen
    painted magenta first; with manager, under openbox."""

    def __init__(self, o, size, name, xvfb_args=(), manager=False):
        self.o = o
        self.size = size
        self.wm = None
        self.tmp = scratch.folder("picture")
        self.dir = rwlib.make_game_dir(o.data, rwlib.played_table())
        self.xvfb = rwlib.Xvfb(*size, args=xvfb_args)
        self.screen = rwlib.Screen(self.xvfb, o.xhelper, o.out)
        self.screen.run([o.xhelper, "paint", BEFORE_RGB])
        self.log = open(os.path.join(o.out, name + ".log"), "wb")
        if manager:
            self.start_openbox()
        self.proc = subprocess.Popen([os.path.abspath(o.program)], cwd=self.dir,
                                     env=self.xvfb.env(), stdout=self.log,
                                     stderr=subprocess.STDOUT)

    def start_openbox(self):
        """openbox with its settings in the test's own folder, once it says it is ready
        (a window mapped before that may never be mapped)."""
        home = {"XDG_%s_HOME" % k: os.path.join(self.tmp, k.lower())
                for k in ("CONFIG", "CACHE", "DATA", "STATE")}
        ready = os.path.join(self.tmp, "wm-ready")
        self.wm = subprocess.Popen(["openbox", "--sm-disable", "--startup", "touch " + ready],
                                   env=self.xvfb.env(home), stdout=self.log,
                                   stderr=subprocess.STDOUT)
        rwlib.poll("the window manager", lambda: os.path.exists(ready) or None, alive=self.wm)

    def window(self):
        wid = rwlib.wait_for_window(self.screen, "Blokfall", alive=self.proc, size=self.size)
        self.screen.focus(wid[0])
        return wid

    def wait_for(self, what, check):
        return self.screen.wait_for(what, check, alive=self.proc)

    def escape(self):
        self.screen.key("Escape")
        code = rwlib.wait_exit(self.proc)
        expect(code == 0, "exit code %d after Escape" % code)

    def close(self):
        rwlib.stop_pid(self.proc)
        rwlib.stop_pid(self.wm)
        self.log.close()
        self.xvfb.stop()
        scratch.remove(self.dir)
        scratch.remove(self.tmp)


def letterbox(size):
    """The largest 4:3 rectangle in the screen, centred: (x, y, width, height)."""
    w, h = size
    pw, ph = (h * 4 // 3, h) if w * 3 > h * 4 else (w, w * 3 // 4)
    return (w - pw) // 2, (h - ph) // 2, pw, ph


def centre_samples(dest, source):
    """The source pixel under the centre of each of dest pixels: (k + 1/2) source / dest."""
    return [(2 * k + 1) * source // (2 * dest) for k in range(dest)]


def expected_screen(page, size):
    """The screen as the player must see it: the page scaled onto its letterbox by
    the pixel under each pixel's centre, black around it."""
    w, h = size
    x0, y0, pw, ph = letterbox(size)
    across = centre_samples(pw, page.width)
    down = centre_samples(ph, page.height)
    rows = {}
    for sy in set(down):
        src = page.rgb[3 * sy * page.width:3 * (sy + 1) * page.width]
        rows[sy] = BLACK * x0 + b"".join(src[3 * sx:3 * sx + 3] for sx in across) + \
            BLACK * (w - x0 - pw)
    black_row = BLACK * w
    return b"".join([black_row] * y0 + [rows[sy] for sy in down] +
                    [black_row] * (h - y0 - ph))


def screen_problems(img, expected, size):
    """Where the screenshot differs from what the player must see, in words."""
    if (img.width, img.height) != size:
        return ["the screenshot is %d x %d" % (img.width, img.height)]
    if img.rgb == expected:
        return []
    x0, y0, pw, ph = letterbox(size)
    in_bars = in_page = 0
    first = None
    for i in range(0, len(expected), 3):
        if img.rgb[i:i + 3] == expected[i:i + 3]:
            continue
        x, y = (i // 3) % size[0], (i // 3) // size[0]
        if x0 <= x < x0 + pw and y0 <= y < y0 + ph:
            in_page += 1
        else:
            in_bars += 1
        if first is None:
            first = "(%d, %d) is %s, not %s" % (x, y, img.rgb[i:i + 3].hex(),
                                                 expected[i:i + 3].hex())
    return ["%d pixels of the bars and %d of the page differ; first %s" %
            (in_bars, in_page, first)]


def page_of(img):
    """The page read back from a full-screen screenshot at 1x: for each page pixel,
    the first screen pixel whose centre samples it."""
    x0, y0, pw, ph = letterbox((img.width, img.height))
    across = centre_samples(pw, 640)
    down = centre_samples(ph, 480)
    at_x = [across.index(sx) for sx in range(640)]
    at_y = [down.index(sy) for sy in range(480)]
    rows = []
    for y in at_y:
        base = 3 * ((y0 + y) * img.width + x0)
        rows.append(b"".join(img.rgb[base + 3 * x:base + 3 * x + 3] for x in at_x))
    return rwlib.Image(640, 480, b"".join(rows))


def plays_on(run, tiles):
    """A game started at full screen: the piece moves, and the next timed step
    still comes."""
    run.screen.key("Return")
    rwlib.piece_moves_and_falls(run.wait_for, run.screen.key, tiles, crop=page_of)


def reference_page(o):
    """The start screen on a 640 x 480 screen: the page itself."""
    tiles = rwlib.Tiles(o.data)
    run = Run(o, (640, 480), "page")
    try:
        run.window()
        page = run.wait_for("the start screen at 640 x 480",
                            lambda img: rwlib.idle_problems(img, True, tiles=tiles))
        run.escape()
        return page
    finally:
        run.close()


def full_screen_on(o, page, size, name, xvfb_args=(), then=None, manager=False):
    """The start screen at full screen on a screen of that size, exactly as it must
    be; then(run, expected) for more, and Escape ends it with 0."""
    expected = expected_screen(page, size)
    run = Run(o, size, name, xvfb_args, manager)
    try:
        run.window()
        run.wait_for("the start screen at full screen on %d x %d" % size,
                     lambda img: screen_problems(img, expected, size))
        if then is not None:
            then(run, expected)
        run.escape()
    finally:
        run.close()


SCREENS = [(1920, 1080), (2560, 1080), (1280, 1024), (3840, 2160)]


def case_screens(argv):
    """16:9 at 2.25x (the player's default), 21:9, 5:4 at 2x with bars above and
    below, 4K at 4.5x."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    page = reference_page(o)
    for size in SCREENS:
        rwlib.log("full screen on %d x %d" % size)
        full_screen_on(o, page, size, "%dx%d" % size)


def case_uncovered(argv):
    """A window over the bars and the page goes away: the whole repaint that follows
    draws the bars black again and the page as it was."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    page = reference_page(o)
    size = (1920, 1080)

    def cover_and_go(run, expected):
        # Across the left bar and into the page.
        cover = subprocess.Popen([o.xhelper, "cover", "100", "300", "400", "200", "00ff00"],
                                 env=run.xvfb.env(), stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE)
        try:
            expect(cover.stdout.readline().strip() == b"shown", "the cover was not shown")
            img = run.screen.shot()
            expect(img.pixel(150, 350) == (0, 255, 0) and img.pixel(450, 350) == (0, 255, 0),
                   "the cover does not show; see %s" % run.screen.keep(img, "covered"))
        finally:
            cover.stdin.close()
            cover.wait(30)
        run.wait_for("the whole screen again once uncovered",
                     lambda img: screen_problems(img, expected, size))
        plays_on(run, rwlib.Tiles(o.data))
    full_screen_on(o, page, size, "uncovered", then=cover_and_go)


def case_no_shm(argv):
    """Without the X server's shared memory the page still reaches the screen, whole
    and exact, and a game played on it still falls."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    page = reference_page(o)
    tiles = rwlib.Tiles(o.data)
    size = (1920, 1080)

    def play(run, expected):
        plays_on(run, tiles)
    full_screen_on(o, page, size, "no_shm", xvfb_args=("-extension", "MIT-SHM"), then=play)


def case_manager(argv):
    """Under a window manager the full screen is the manager's to give: the layer asks
    for it and must see it given, and the page shows whole on the 16:9 screen, at the
    start and after a round trip through the window."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    page = reference_page(o)
    size = (1920, 1080)

    def round_trip(run, expected):
        run.screen.key("alt+Return")
        rwlib.wait_for_window(run.screen, "Blokfall", alive=run.proc, size=(1280, 960))
        run.screen.key("alt+Return")
        run.window()
        run.wait_for("the full screen again after the window",
                     lambda img: screen_problems(img, expected, size))
        plays_on(run, rwlib.Tiles(o.data))
    full_screen_on(o, page, size, "manager", then=round_trip, manager=True)


# Client areas the window is given after Alt+Enter's 1280 x 960 (2x): 1.875x, and
# 5/3 with bars left and right.
WINDOW_SIZES = [(1200, 900), (1200, 800)]


def case_window(argv):
    """The game in a window, stretched to its client area: exactly the page scaled by
    the pixel under each pixel's centre onto the largest 4:3 rectangle, black around
    it, at 2x and at sizes that are no whole multiple; and a game played in it falls."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    page = reference_page(o)
    tiles = rwlib.Tiles(o.data)
    size = (1920, 1080)

    def in_window(run, expected):
        run.screen.key("alt+Return")
        wid = rwlib.wait_for_window(run.screen, "Blokfall", alive=run.proc, size=(1280, 960))
        for client in [(1280, 960)] + WINDOW_SIZES:
            if client != (1280, 960):
                run.screen.run(["xdotool", "windowsize", "--sync", wid[0]] +
                               [str(n) for n in client])
            run.screen.wait_for("the start screen in a window of %d x %d" % client,
                                lambda img: screen_problems(img, expected_screen(page, client),
                                                            client),
                                window=wid[0], alive=run.proc)
        run.screen.key("Return")
        rwlib.piece_moves_and_falls(
            lambda what, check: run.screen.wait_for(what, check, window=wid[0], alive=run.proc),
            run.screen.key, tiles, crop=page_of)
    full_screen_on(o, page, size, "window", then=in_window)


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise rwlib.Failure("no VmRSS for %d" % pid)


def settled_resident_kib(pid):
    """The least of a few readings over half a second: the frame steps just after a
    switch may still hold a page-sized buffer of their own for a moment, which a
    reading can catch; what a switch kept for good is in every reading."""
    readings = []
    for _ in range(5):
        readings.append(resident_kib(pid))
        time.sleep(0.1)
    return min(readings)


def case_round_trips(argv):
    """Ten round trips through the window with Alt+Enter, each back to the exact
    full screen: what each switch takes it gives back, so resident memory after the
    tenth is where it was after the first."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    page = reference_page(o)
    size = (1920, 1080)
    trips = 10

    def round_trips(run, expected):
        resident = []
        for trip in range(1, trips + 1):
            run.screen.key("alt+Return")
            wid = rwlib.wait_for_window(run.screen, "Blokfall", alive=run.proc, size=(1280, 960))
            run.screen.wait_for("the window of round trip %d" % trip,
                                lambda img: rwlib.idle_problems(rwlib.halved(img), True),
                                window=wid[0], alive=run.proc)
            run.screen.key("alt+Return")
            run.window()
            run.wait_for("the full screen after round trip %d" % trip,
                         lambda img: screen_problems(img, expected, size))
            resident.append(settled_resident_kib(run.proc.pid))
        rwlib.log("resident after each round trip (KiB):", resident)
        # A switch that kept something would raise every reading after it; the X
        # server's shared buffer counts only the pages the latest frames touched, so
        # one reading may stand a band's worth higher than the next.
        grown = min(resident[-3:]) - min(resident[:3])
        expect(grown <= 512, "resident memory grew by %d KiB from the first round trips to "
               "the last: %s" % (grown, resident))
        plays_on(run, rwlib.Tiles(o.data))
    full_screen_on(o, page, size, "round_trips", then=round_trips)


if __name__ == "__main__":
    rwlib.main({
        "screens": case_screens,
        "uncovered": case_uncovered,
        "no_shm": case_no_shm,
        "manager": case_manager,
        "round_trips": case_round_trips,
        "window": case_window,
    })
