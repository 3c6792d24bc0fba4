"""What the real-window tests share: a private X server, screenshots, keys, and
the checks of what a player sees. Standard library only.

Every process a test starts is stopped by that test, by pid."""

import argparse
import atexit
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import scratch  # noqa: E402  the tests' one maker of temporary folders

POLL_TIMEOUT_S = 30.0  # an upper bound for a busy machine, not a timing check
TEXT_RGB = (0, 125, 255)  # 0x00FF7F00 after RGB565 rounding

FRESH_TABLE = bytes([32, 32, 32, 0]) * 10 + bytes(40)


def played_table():
    """A table that differs from the fresh one in every name and count."""
    names = [b"ANN", b"BOB", b"CAT", b"DAN", b"EVE", b"FAY", b"GUS", b"HAL", b"IDA", b"JOE"]
    counts = [95, 84, 73, 62, 51, 40, 33, 21, 12, 7]
    return b"".join(n + b"\0" for n in names) + b"".join(struct.pack("<i", c) for c in counts)


# The texts of the frame: name -> (x, y, characters), in 8 x 16 pixel cells.
TEXTS = {
    "Instructions": (10, 50, 12),
    "Up    - Rotate": (10, 66, 14),
    "Down  - Drop  ": (10, 82, 14),
    "Left  - Left  ": (10, 98, 14),
    "Right - Right ": (10, 114, 14),
    "Paused": (295, 220, 6),
    "GAME OVER": (275, 220, 9),
    "+/-   - Level ": (10, 130, 14),
    "Delete - clear scores": (10, 146, 21),
    "High Score Table": (250, 100, 16),
    "Congratulations.": (250, 276, 16),
    "You have a high score": (250, 292, 21),
    "Lines - ": (520, 50, 11),
    "Level - ": (520, 66, 11),
    "Preview": (500, 294, 7),
    "Press Enter to Start a New Game": (235, 440, 31),
}
for _i in range(10):
    TEXTS["rank %d" % _i] = (250, 116 + 16 * _i, 2)
    TEXTS["name %d" % _i] = (282, 116 + 16 * _i, 3)
    TEXTS["count %d" % _i] = (350, 116 + 16 * _i, 3)

ALWAYS = ["Instructions", "Up    - Rotate", "Down  - Drop  ", "Left  - Left  ",
          "Right - Right ", "Lines - ", "Level - ", "Preview"]
IDLE = ALWAYS + ["+/-   - Level ", "Delete - clear scores", "High Score Table",
                 "Press Enter to Start a New Game"] + \
    ["rank %d" % i for i in range(10)] + ["count %d" % i for i in range(10)]
NOT_IDLE = ["Paused", "GAME OVER", "Congratulations.", "You have a high score"]
NAMES = ["name %d" % i for i in range(10)]
TABLE_ONLY = ["+/-   - Level ", "Delete - clear scores", "High Score Table",
              "Press Enter to Start a New Game"] + \
    ["rank %d" % i for i in range(10)] + ["count %d" % i for i in range(10)] + NAMES

TILE_FILES = ["red.bmp", "orange.bmp", "yellow.bmp", "green.bmp", "blue.bmp",
              "indigo.bmp", "violet.bmp"]
DATA_FILES = ["background.bmp"] + TILE_FILES


class Failure(Exception):
    pass


def log(*args):
    print(*args, flush=True)


# ---- images ---------------------------------------------------------------------

class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def crop(self, x, y, w, h):
        rows = [self.rgb[3 * ((y + r) * self.width + x):3 * ((y + r) * self.width + x + w)]
                for r in range(h)]
        return Image(w, h, b"".join(rows))

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            f.write(self.rgb)


def parse_ppm(data):
    parts = []
    pos = 0
    while len(parts) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        parts.append(data[start:pos])
    pos += 1
    if parts[0] != b"P6" or parts[3] != b"255":
        raise Failure("not a PPM screenshot")
    w, h = int(parts[1]), int(parts[2])
    return Image(w, h, data[pos:pos + 3 * w * h])


def read_bmp(path):
    """An uncompressed 24- or 32-bit Windows bitmap, top row first."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise Failure("%s is not a BMP file" % path)
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bpp, compression = struct.unpack_from("<HI", data, 28)
    if bpp not in (24, 32) or compression not in (0, 3):
        raise Failure("%s: %d bits per pixel, compression %d" % (path, bpp, compression))
    step = bpp // 8
    stride = (width * step + 3) & ~3
    rows = []
    for r in range(abs(height)):
        src = r if height < 0 else abs(height) - 1 - r
        row = bytearray()
        base = offset + src * stride
        for x in range(width):
            b, g, r_ = data[base + step * x:base + step * x + 3]
            row += bytes((r_, g, b))
        rows.append(bytes(row))
    return Image(width, abs(height), b"".join(rows))


def rgb565(c):
    """What the 16-bit display makes of a colour."""
    r, g, b = c[0] >> 3, c[1] >> 2, c[2] >> 3
    return (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)


def near(a, b, tol):
    return abs(a[0] - b[0]) <= tol and abs(a[1] - b[1]) <= tol and abs(a[2] - b[2]) <= tol


def is_text_pixel(p):
    """The text colour or one of its anti-aliased blends towards the black cells."""
    r, g, b = p
    return r <= 16 and b >= 48 and abs(2 * g - b) <= 24


def box_of(name):
    x, y, count = TEXTS[name]
    return x, y, 8 * count, 16


def count_in_box(img, box, pred, skip=None):
    x, y, w, h = box
    n = 0
    for yy in range(y, min(y + h, img.height)):
        for xx in range(x, min(x + w, img.width)):
            if skip and any(sx <= xx < sx + sw and sy <= yy < sy + sh for sx, sy, sw, sh in skip):
                continue
            if pred(img.pixel(xx, yy)):
                n += 1
    return n


def text_problems(img, shown, absent, slack=0, covered=()):
    """Texts that should show but have no text-coloured pixel in their box, and
    texts that should not show but have text pixels outside every shown box and
    every covered box (the tiles seen, whose colours can pass for text).
    slack widens the shown boxes to the right, for proportional fonts."""
    problems = []
    for name in shown:
        if count_in_box(img, box_of(name), lambda p: near(p, TEXT_RGB, 6)) == 0:
            problems.append("no text in the box of %r" % name)
    excused = list(covered)
    for name in shown:
        x, y, w, h = box_of(name)
        excused.append((x, y, w + slack, h))
    for name in absent:
        n = count_in_box(img, box_of(name), is_text_pixel, excused)
        if n:
            problems.append("%d text pixels in the box of %r" % (n, name))
    return problems


class Tiles:
    """The seven tile images as the 16-bit display shows them."""

    def __init__(self, data_dir):
        self.images = []
        for name in TILE_FILES:
            img = read_bmp(os.path.join(data_dir, name))
            self.images.append([rgb565(img.pixel(x, y)) for y in range(20) for x in range(20)])

    def tile_at(self, img, x, y):
        """The colour code of the tile whose image fills the 20 x 20 cell at (x, y), or None."""
        cell = [img.pixel(x + i, y + j) for j in range(20) for i in range(20)]
        for code, tile in enumerate(self.images):
            # 380 of the 400 pixels must be near: the 21st that is not rules it out,
            # so an empty cell costs a few pixels and a screenshot's look stays quick.
            misses = 0
            for a, b in zip(cell, tile):
                if not near(a, b, 10):
                    misses += 1
                    if misses > 20:
                        break
            if misses <= 20:
                return code
        return None

    def well(self, img):
        """{(column, row): colour} of the well's drawn cells, rows 2 to 17."""
        cells = {}
        for cx in range(10):
            for cy in range(2, 18):
                code = self.tile_at(img, 220 + 20 * cx, 40 + 20 * cy)
                if code is not None:
                    cells[(cx, cy)] = code
        return cells

    def preview(self, img):
        """{(column, row): colour} of the preview's drawn cells, around the entry shapes' place."""
        cells = {}
        for cx in range(2, 8):
            for cy in range(0, 4):
                code = self.tile_at(img, 450 + 20 * cx, 330 + 20 * cy)
                if code is not None:
                    cells[(cx, cy)] = code
        return cells


# ---- processes --------------------------------------------------------------------

def pids_with_env(entry):
    """The live processes whose environment holds entry ("NAME=value"), readable to us."""
    mark = entry.encode()
    pids = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if mark in f.read().split(b"\0"):
                    pids.append(int(pid))
        except OSError:
            pass
    return pids


def wine_prefix_pids(prefix):
    """Wine's own processes leave their parent; they carry their prefix in their environment."""
    return pids_with_env("WINEPREFIX=" + prefix)


def wine_game_pid(prefix):
    """The pid of blokfall.exe among a prefix's processes, or None."""
    for pid in wine_prefix_pids(prefix):
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            continue
        if any(a.lower().endswith(b"blokfall.exe") for a in args):
            return pid
    return None


def signal_pid(pid, sig):
    """A signal to a process that may be gone already."""
    try:
        os.kill(pid, sig)
    except OSError:
        pass


def stop_pid(proc, timeout_s=5.0):
    """Ends one process we started: TERM, then KILL."""
    if proc is None or proc.poll() is not None:
        return
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout_s)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


# Every process started through spawn, so that none outlives the test's process:
# a fixture that fails half-way up has no close to run.
_started = []


def spawn(args, **popen_args):
    """subprocess.Popen(args, ...), or a Failure naming the program that could not start."""
    try:
        proc = subprocess.Popen(args, **popen_args)
    except OSError as e:
        raise Failure("%s could not start: %s" % (args[0], e))
    _started[:] = [p for p in _started if p.poll() is None] + [proc]
    return proc


@atexit.register
def _stop_left():
    # The last started first: the clients before their servers.
    while _started:
        stop_pid(_started.pop())


class Xvfb:
    """A private X server; the display number comes from Xvfb itself, or is the
    one given, which Xvfb holds by its lock file or refuses (Failure)."""

    def __init__(self, width=640, height=480, depth=24, args=(), display=None):
        """args: more of Xvfb's options (an extension turned off, say)."""
        read_fd, write_fd = os.pipe()
        self.errors = tempfile.TemporaryFile()
        self.proc = spawn(
            ["Xvfb"] + ([":%d" % display] if display is not None else []) +
            ["-displayfd", str(write_fd), "-screen", "0",
             "%dx%dx%d" % (width, height, depth), "-nolisten", "tcp", "-noreset"] + list(args),
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=self.errors)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as r:
            while not number.endswith(b"\n"):
                ch = r.read(1)
                if not ch:
                    break
                number += ch
        if not number.strip():
            stop_pid(self.proc)
            self.errors.seek(0)
            raise Failure("Xvfb did not start: " + self.errors.read().decode(errors="replace"))
        self.display = ":" + number.decode().strip()
        self.size = (width, height)

    def env(self, extra=None):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        env.update(extra or {})
        return env

    def stop(self):
        stop_pid(self.proc)
        self.errors.close()


class Screen:
    """Screenshots, window look-ups and keys on one X server."""

    def __init__(self, xvfb, xhelper, out_dir):
        self.xvfb, self.xhelper, self.out_dir = xvfb, xhelper, out_dir
        self.shots = 0

    def run(self, args, check=True):
        r = subprocess.run(args, env=self.xvfb.env(), stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=30)
        if check and r.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(args), r.stderr.decode(errors="replace")))
        return r

    def shot(self, window=None):
        args = [self.xhelper, "shot"] + ([window] if window else [])
        return parse_ppm(self.run(args).stdout)

    def windows(self, name):
        """[(id, x, y, width, height)] of the viewable windows with that name."""
        out = self.run([self.xhelper, "find", name]).stdout.decode()
        found = []
        for line in out.splitlines():
            wid, x, y, w, h = line.split()
            found.append((wid, int(x), int(y), int(w), int(h)))
        return found

    def close(self, window):
        self.run([self.xhelper, "close", window])

    def focus(self, window):
        self.run(["xdotool", "windowfocus", "--sync", window])

    def key(self, *keys):
        for k in keys:
            self.run(["xdotool", "key", "--delay", "30", k])

    def keep(self, img, label):
        """Saves a screenshot beside the test's log, for a failure's post-mortem."""
        self.shots += 1
        path = os.path.join(self.out_dir, "%02d-%s.ppm" % (self.shots, label))
        img.save_ppm(path)
        return path

    def wait_for(self, what, check, timeout_s=POLL_TIMEOUT_S, window=None, alive=None):
        """Screenshots until check(img) gives no problems; returns the image.
        alive, if given, is a process that must not end meanwhile."""
        deadline = time.monotonic() + timeout_s
        problems = ["no screenshot taken"]
        img = None
        while time.monotonic() < deadline:
            if alive is not None and alive.poll() is not None:
                problems = ["the program ended with code %s" % alive.returncode]
                break
            img = self.shot(window)
            problems = check(img)
            if not problems:
                if os.environ.get("BLOKFALL_KEEP_SHOTS"):
                    self.keep(img, what.replace(" ", "-"))
                return img
            time.sleep(0.1)
        where = self.keep(img, what.replace(" ", "-")) if img else "none"
        raise Failure("%s: not seen within %.0f s (%s); last screenshot %s" %
                      (what, timeout_s, "; ".join(problems[:6]), where))


def poll(what, fn, timeout_s=POLL_TIMEOUT_S, alive=None):
    """fn() again and again until it gives something other than None."""
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        if alive is not None and alive.poll() is not None:
            raise Failure("the program ended with code %s before %s" % (alive.returncode, what))
        found = fn()
        if found is not None:
            return found
        time.sleep(0.1)
    raise Failure("%s: not within %.0f s" % (what, timeout_s))


def wait_for_window(screen, name, timeout_s=POLL_TIMEOUT_S, alive=None, size=None):
    """(id, x, y, width, height) of a viewable window with that name (and size)."""
    return poll("a window named %r%s" % (name, " of %d x %d" % size if size else ""),
                lambda: next((w for w in screen.windows(name)
                              if size is None or (w[3], w[4]) == size), None),
                timeout_s, alive)


def wait_exit(proc, timeout_s=POLL_TIMEOUT_S):
    try:
        return proc.wait(timeout_s)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end within %.0f s" % timeout_s)


def start_screen_then_escape(screen, proc, label, check):
    """The game's window, its start screen as check(img) wants it (no problems),
    then Escape: the program must end with code 0."""
    wid = wait_for_window(screen, "Blokfall", alive=proc)
    screen.focus(wid[0])
    screen.wait_for("the start screen (%s)" % label, check, alive=proc)
    screen.key("Escape")
    code = wait_exit(proc)
    if code != 0:
        raise Failure("exit code %d after Escape (%s)" % (code, label))


# ---- the game's folder -------------------------------------------------------------

def make_game_dir(data_dir, table=None):
    """A temporary working directory with the eight bitmaps and, unless table is
    None, a hiscores.txt holding those bytes."""
    d = scratch.folder("rw")
    for name in DATA_FILES:
        shutil.copyfile(os.path.join(data_dir, name), os.path.join(d, name))
    if table is not None:
        with open(os.path.join(d, "hiscores.txt"), "wb") as f:
            f.write(table)
        # An old time, so that a rewrite with the same bytes still shows.
        os.utime(os.path.join(d, "hiscores.txt"), (1000000000, 1000000000))
    return d


def file_state(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read(), os.stat(path).st_mtime_ns


# ---- the screens a player meets ------------------------------------------------------

def idle_problems(img, names_shown, slack=0, tiles=None):
    shown = IDLE + (NAMES if names_shown else [])
    problems = text_problems(img, shown, NOT_IDLE, slack)
    if tiles is not None:
        well = tiles.well(img)
        if well:
            problems.append("tiles in the idle well: %s" % sorted(well))
        if tiles.preview(img):
            problems.append("a preview while idle")
    return problems


def running_problems(img, tiles, slack=0, first_piece=True):
    """A game on: tiles in the well (only the first piece, where it entered, if
    first_piece) and one piece in the preview."""
    well = tiles.well(img)
    preview = tiles.preview(img)
    tile_boxes = [(220 + 20 * cx, 40 + 20 * cy, 20, 20) for cx, cy in well]
    problems = text_problems(img, ALWAYS, NOT_IDLE + TABLE_ONLY, slack, tile_boxes)
    if not well:
        problems.append("no tile in the well")
    elif first_piece and (len(well) > 4 or len(set(well.values())) != 1 or
                          any(not 3 <= cx <= 6 for cx, _ in well)):
        problems.append("the well is not one new piece: %s" % sorted(well.items()))
    if len(preview) != 4 or len(set(preview.values())) != 1:
        problems.append("the preview is not one piece: %s" % sorted(preview.items()))
    return problems


def paused_problems(img, tiles, slack=0):
    problems = text_problems(img, ALWAYS + ["Paused"], ["GAME OVER"] + TABLE_ONLY, slack)
    if tiles.well(img):
        problems.append("tiles in the well while paused")
    if tiles.preview(img):
        problems.append("a preview while paused")
    return problems


def region(img, name):
    """The pixels of a text's box, to compare one frame with another."""
    x, y, w, h = box_of(name)
    return img.crop(x, y, w, h).rgb


def lowered(piece, dx, dy):
    """{(column, row): colour} of a piece moved dx columns and dy rows down."""
    return {(cx + dx, cy + dy): code for (cx, cy), code in piece.items()}


def piece_moves_and_falls(wait_for, key, tiles, crop=None):
    """A game on: Left moves the piece one column, and the next timed step still
    comes (the piece falls a row), so a frozen game cannot pass. wait_for(what,
    check) watches the program; key(name) presses a key; crop(img) picks the
    page out of a screenshot (default: the screenshot is the page).

    The piece is followed by its four cells: an entering piece shows only its
    lower rows, and the rows that come into view as it falls may reach further
    left or right than those (a Z, an S), so its columns say nothing until all
    of it shows."""
    page = crop or (lambda img: img)

    def well(img):
        return tiles.well(page(img))

    def shows(cells, piece):
        return all(cells.get(c) == code for c, code in piece.items())

    entering = well(wait_for("the first piece", lambda img: running_problems(page(img), tiles)))

    def in_full_view(img):
        cells = well(img)
        if len(cells) == 4 and any(shows(cells, lowered(entering, 0, k)) for k in range(16)):
            return []
        return ["the well %s is not the piece %s in full view" % (sorted(cells), sorted(entering))]
    first = well(wait_for("the first piece in full view", in_full_view))
    key("Left")
    # It may have fallen meanwhile, but it stands one column left, as it was.
    fallen = [None]

    def one_left(img):
        cells = well(img)
        fallen[0] = next((k for k in range(16) if cells == lowered(first, -1, k)), None)
        return [] if fallen[0] is not None else \
            ["the well %s is not the piece %s one column left" % (sorted(cells), sorted(first))]
    wait_for("the piece one column left", one_left)
    moved = lowered(first, -1, fallen[0])

    def fell(img):
        cells = well(img)
        if any(shows(cells, lowered(moved, 0, k)) for k in range(1, 16)):
            return []
        return ["the well %s does not show the piece %s lower" % (sorted(cells), sorted(moved))]
    wait_for("the next timed step after the move", fell)


def check_level_keys(run, idle):
    """Each plus (keypad, then main keyboard) changes the level counter between
    games; each minus gives back the very pixels of the start screen's counter.
    run has the screen and a wait_for(what, check) that watches the program."""
    before = region(idle, "Level - ")
    for plus, minus in (("KP_Add", "KP_Subtract"), ("equal", "minus")):
        run.screen.key(plus)
        run.wait_for("the level counter after %s" % plus,
                     lambda img: [] if region(img, "Level - ") != before
                     else ["the level counter as before"])
        run.screen.key(minus)
        run.wait_for("the level counter after %s" % minus,
                     lambda img: [] if region(img, "Level - ") == before
                     else ["the level counter differs from the start"])


def options(argv, *names):
    """The case's arguments, each of names required; the output folder made anew."""
    p = argparse.ArgumentParser()
    for name in names:
        p.add_argument(name, required=True)
    o = p.parse_args(argv)
    shutil.rmtree(o.out, ignore_errors=True)
    os.makedirs(o.out)
    return o


def expect(cond, message):
    if not cond:
        raise Failure(message)


def halved(img):
    """Every second pixel of every second row: a 2x picture at 1x."""
    rows = []
    for y in range(0, img.height, 2):
        row = img.rgb[3 * y * img.width:3 * (y + 1) * img.width]
        rows.append(b"".join(row[3 * x:3 * x + 3] for x in range(0, img.width, 2)))
    return Image(img.width // 2, img.height // 2, b"".join(rows))


def main(cases):
    """Runs the case named on the command line: case(args) with the rest."""
    if len(sys.argv) < 2 or sys.argv[1] not in cases:
        print("usage: %s CASE ...; cases: %s" % (sys.argv[0], ", ".join(cases)))
        sys.exit(2)
    try:
        cases[sys.argv[1]](sys.argv[2:])
    except Failure as e:
        log("FAILED:", e)
        sys.exit(1)
    log("passed")
