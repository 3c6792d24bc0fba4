"""The Linux program's window on a desktop with a real window manager (openbox),
under its own Xvfb: the icon it carries and where its frame sits.

  window_manager.py CASE --program P --data D --xhelper X --icon PNG --out DIR

The frame is the window manager's (_NET_FRAME_EXTENTS around the client area);
centred means the frame's middle is the work area's (_NET_WORKAREA), within 1 px."""

import os
import struct
import subprocess
import sys
import zlib

sys.dont_write_bytecode = True  # no __pycache__ beside rwlib in the source tree
import rwlib  # noqa: E402
import scratch  # noqa: E402
from rwlib import expect  # noqa: E402


def png_argb(path):
    """(side, [ARGB values]) of the art program's square, unfiltered RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        if kind == b"IHDR":
            width, height = struct.unpack_from(">II", data, at + 8)
        elif kind == b"IDAT":
            idat += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + 4 * width
    values = []
    for y in range(height):
        row = raw[y * stride + 1:(y + 1) * stride]
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            values.append(a << 24 | r << 16 | g << 8 | b)
    return width, values


class Desktop:
    """Xvfb, openbox on it, and the game in a window: BLOKFALL_WINDOWED=1."""

    def __init__(self, o, size, name):
        self.o = o
        self.tmp = scratch.folder("wm")
        self.game_dir = rwlib.make_game_dir(o.data, rwlib.played_table())
        self.xvfb = self.log = self.wm = self.proc = None
        try:
            self.start(size, name)
        except BaseException:
            self.close()
            raise

    def start(self, size, name):
        o = self.o
        self.xvfb = rwlib.Xvfb(*size)
        self.screen = rwlib.Screen(self.xvfb, o.xhelper, o.out)
        self.log = open(os.path.join(o.out, name + ".log"), "wb")
        # openbox's settings and caches in a folder of the test's own.
        home = {"XDG_%s_HOME" % k: os.path.join(self.tmp, k.lower())
                for k in ("CONFIG", "CACHE", "DATA", "STATE")}
        # It names itself on the root window before it is ready: a window mapped that early
        # was seen never to be mapped (SDL then waits for the map for good). --startup runs
        # once it is ready; no session manager to wait for either.
        ready = os.path.join(self.tmp, "wm-ready")
        self.wm = rwlib.spawn(["openbox", "--sm-disable", "--startup", "touch " + ready],
                              env=self.xvfb.env(home), stdout=self.log, stderr=subprocess.STDOUT)
        rwlib.poll("the window manager", lambda: (os.path.exists(ready) and
                                                  self.prop("root", "_NET_SUPPORTING_WM_CHECK"))
                   or None, alive=self.wm)
        self.proc = rwlib.spawn([os.path.abspath(o.program)], cwd=self.game_dir,
                                env=self.xvfb.env({"BLOKFALL_WINDOWED": "1"}),
                                stdout=self.log, stderr=subprocess.STDOUT)

    def prop(self, window, name):
        out = self.screen.run([self.o.xhelper, "prop", window, name]).stdout.decode()
        return [int(v) for v in out.split()]

    def framed(self, client_size=None):
        """(client, frame, work area) once the window manager has framed the
        game's window: each (x, y, width, height)."""
        def find():
            for wid, x, y, w, h in self.screen.windows("Blokfall"):
                if client_size and (w, h) != client_size:
                    continue
                extents = self.prop(wid, "_NET_FRAME_EXTENTS")
                if len(extents) == 4 and extents[2] > 0:
                    left, right, top, bottom = extents
                    return wid, (x, y, w, h), (x - left, y - top, w + left + right,
                                               h + top + bottom)
            return None
        wid, client, frame = rwlib.poll("the game's window framed by openbox", find,
                                        alive=self.proc)
        work = self.prop("root", "_NET_WORKAREA")[:4]
        return wid, client, frame, tuple(work)

    def close(self):
        rwlib.stop_pid(self.proc)
        rwlib.stop_pid(self.wm)
        if self.log:
            self.log.close()
        if self.xvfb:
            self.xvfb.stop()
        scratch.remove(self.game_dir)
        scratch.remove(self.tmp)


def centre_problems(frame, work):
    problems = []
    for axis, at, size in (("x", 0, 2), ("y", 1, 3)):
        off = (2 * frame[at] + frame[size]) - (2 * work[at] + work[size])
        if abs(off) > 2:
            problems.append("the frame %s is %.1f px off the work area's centre in %s (work area %s)"
                            % (frame, off / 2, axis, work))
    return problems


def colours(img, x0, y0, w, h, step=4):
    return {img.pixel(x, y) for y in range(y0, y0 + h, step) for x in range(x0, x0 + w, step)}


def on_screen(img, rect):
    """The part of a rectangle that lies on the screen."""
    x, y = max(rect[0], 0), max(rect[1], 0)
    return x, y, min(rect[0] + rect[2], img.width) - x, min(rect[1] + rect[3], img.height) - y


def settled(desk, client_size):
    """The framed window once the game's main loop has answered a key (the level
    up, between games), so the layer has seen what openbox did before it, and
    once it has stopped moving: two looks alike."""
    seen = {}

    def client_pixels(img):
        x, y, w, h = on_screen(img, desk.framed(client_size)[1])
        return img.crop(x, y, w, h).rgb

    def shown(img):
        seen["before"] = client_pixels(img)
        return [] if len(set(seen["before"])) >= 8 else ["the window is blank"]
    desk.screen.wait_for("the game's frame in its window", shown, alive=desk.proc)
    desk.screen.focus(desk.framed(client_size)[0])
    desk.screen.key("KP_Add")
    desk.screen.wait_for("the level counter one up",
                         lambda img: [] if client_pixels(img) != seen["before"]
                         else ["the frame as before the key"], alive=desk.proc)
    last = [None]

    def same():
        now = desk.framed(client_size)
        if now == last[0]:
            return now
        last[0] = now
        return None
    return rwlib.poll("the framed window to settle", same, alive=desk.proc)


def case_icon_and_centre(argv):
    """On a 1024 x 768 desktop: the window carries the game's icon, and its
    frame is centred, at the start and after full screen and back."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--icon", "--out")
    side, icon = png_argb(o.icon)
    desk = Desktop(o, (1024, 768), "icon_and_centre")
    try:
        wid, client, frame, work = settled(desk, (640, 480))
        rwlib.log("client", client, "frame", frame, "work area", work)
        got = desk.prop(wid, "_NET_WM_ICON")
        expect(got[:2] == [side, side], "_NET_WM_ICON is %s, not the %d x %d icon" %
               ("missing" if not got else "%d x %d" % tuple(got[:2]), side, side))
        expect(got[2:2 + side * side] == icon, "_NET_WM_ICON's pixels are not the game's icon")
        problems = centre_problems(frame, work)
        expect(not problems, "; ".join(problems))

        desk.screen.focus(wid)
        for turn in ("the full screen", "the window again"):
            desk.screen.key("alt+Return")
            if turn == "the full screen":
                rwlib.wait_for_window(desk.screen, "Blokfall", alive=desk.proc, size=(1024, 768))
                continue
            wid, client, frame, work = settled(desk, (640, 480))
            rwlib.log(turn, "client", client, "frame", frame)
            problems = centre_problems(frame, work)
            expect(not problems, turn + ": " + "; ".join(problems))
        desk.screen.key("Escape")
        code = rwlib.wait_exit(desk.proc)
        expect(code == 0, "exit code %d after Escape" % code)
    finally:
        desk.close()


def case_small_desktop(argv):
    """On a 640 x 480 desktop, too small for 640 x 480 and a frame: the frame
    fills the work area and the client area shows the frame scaled to fit, 4:3
    kept, black bars beside it."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--icon", "--out")
    desk = Desktop(o, (640, 480), "small_desktop")
    try:
        wid, client, frame, work = settled(desk, None)
        rwlib.log("client", client, "frame", frame, "work area", work)
        expect(all(abs(a - b) <= 1 for a, b in zip(frame, work)),
               "the frame %s does not fill the work area %s" % (frame, work))
        _, _, w, h = client
        pw, ph = (h * 4 // 3, h) if w * 3 > h * 4 else (w, w * 3 // 4)
        px, py = (w - pw) // 2, (h - ph) // 2

        def letterboxed(img):
            problems = []
            bars = [(x, y) for y in range(0, h, 3) for x in range(w)
                    if (x < px - 1 or x > px + pw or y < py - 1 or y > py + ph) and
                    img.pixel(x, y) != (0, 0, 0)]
            if bars:
                problems.append("%d bar pixels not black, first %s" % (len(bars), bars[0]))
            inside = colours(img, px, py, pw, ph)
            if len(inside) < 8:
                problems.append("the picture has %d colours" % len(inside))
            return problems
        desk.screen.wait_for("the frame letterboxed in the window",
                             lambda img: letterboxed(img.crop(*client)), alive=desk.proc)
        desk.screen.focus(wid)
        desk.screen.key("Escape")
        code = rwlib.wait_exit(desk.proc)
        expect(code == 0, "exit code %d after Escape" % code)
    finally:
        desk.close()


if __name__ == "__main__":
    rwlib.main({"icon_and_centre": case_icon_and_centre, "small_desktop": case_small_desktop})
