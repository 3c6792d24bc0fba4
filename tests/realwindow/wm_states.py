"""The game's window through the states a window manager gives it, on a 1920 x 1080
Xvfb under openbox: maximised and restored (by wmctrl, by a double click on the
title, by the maximise button), resized by its corner and maximised after that,
covered and uncovered, and Alt+Enter twice from a maximised window; and under
weston, the window Alt+Enter makes of the full screen, placed by the compositor.

  wm_states.py CASE --program P --data D --xhelper X --out DIR

After each state: the picture fills the client area, 4:3 kept, between black bars;
the whole client area shows the current frame (nothing stale, nothing of a window
that lay over it); a restored window is back at its earlier size and place, its
frame within the work area; and the game goes on (its next timed step shows)."""

import itertools
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside rwlib in the source tree
import rwlib  # noqa: E402
import wayland  # noqa: E402
import window_manager  # noqa: E402
from rwlib import expect  # noqa: E402

SCREEN = (1920, 1080)
# The page's parts that a running game changes: the well, the preview, the counters.
# Everything else is the background and the texts that stay.
MOVING = [(220, 40, 200, 360), (440, 290, 180, 150), (520, 50, 88, 32)]
BLACK_TOLERANCE = 8


def letterbox(w, h):
    """(x, y, width, height) of the largest 4:3 rectangle centred in w x h, as the
    layer places the picture."""
    if w * 3 > h * 4:
        pw = h * 4 // 3
        return (w - pw) // 2, 0, pw, h
    ph = w * 3 // 4
    return 0, (h - ph) // 2, w, ph


def page_of(client):
    """The 640 x 480 page read back from the picture in a client area's image: each
    page pixel from the middle of the block it was enlarged to."""
    px, py, pw, ph = letterbox(client.width, client.height)
    columns = [3 * (px + (2 * x + 1) * pw // 1280) for x in range(640)]
    rows = []
    for y in range(480):
        base = 3 * (py + (2 * y + 1) * ph // 960) * client.width
        line = client.rgb[base:base + 3 * client.width]
        rows.append(b"".join(line[c:c + 3] for c in columns))
    return rwlib.Image(640, 480, b"".join(rows))


def still(x, y):
    return not any(mx <= x < mx + mw and my <= y < my + mh for mx, my, mw, mh in MOVING)


def picture_problems(client, reference):
    """What is wrong with the client area's image: bars that are not black, or a
    picture whose page is not the reference outside the parts a game changes."""
    problems = []
    px, py, pw, ph = letterbox(client.width, client.height)
    lit = [(x, y) for y in range(0, client.height, 4) for x in range(0, client.width, 4)
           if not (px - 1 <= x <= px + pw and py - 1 <= y <= py + ph) and
           max(client.pixel(x, y)) > BLACK_TOLERANCE]
    if lit:
        problems.append("%d bar pixels not black, first %s" % (len(lit), lit[0]))
    page = page_of(client)
    samples = [(x, y) for y in range(0, 480, 2) for x in range(0, 640, 2) if still(x, y)]
    wrong = [(x, y) for x, y in samples
             if not rwlib.near(page.pixel(x, y), reference.pixel(x, y), 24)]
    # A few pixels at the edges of the enlarged blocks may round the other way.
    if len(wrong) > len(samples) // 50:
        problems.append("%d of %d pixels of the picture are not the frame's, first at %s" %
                        (len(wrong), len(samples), wrong[0]))
    return problems


def well_of(client):
    return page_of(client).crop(*MOVING[0]).rgb


class Session:
    """openbox on a 1920 x 1080 Xvfb, the game in its window, a game running."""

    def __init__(self, o, name):
        self.desk = window_manager.Desktop(o, SCREEN, name)
        self.screen = self.desk.screen
        try:
            self.wid, self.client, self.frame, self.work = window_manager.settled(
                self.desk, (1280, 960))
            self.screen.key("Return")
            # The running game's page at 2x, the reference for every state after.
            tiles = rwlib.Tiles(o.data)
            self.reference = rwlib.halved(self.wait_for(
                "a game running", lambda img, c: rwlib.running_problems(
                    rwlib.halved(img.crop(*c)), tiles)).crop(*self.client))
        except BaseException:
            self.desk.close()
            raise

    def shape(self):
        """(client, frame) as the X server has them now."""
        _, client, frame, self.work = self.desk.framed()
        return client, frame

    def wait_for(self, what, check):
        """A root screenshot that check(img, client) passes, with the client
        rectangle of that moment."""
        def look(img):
            client, _ = self.shape()
            return check(img, window_manager.on_screen(img, client))
        return self.screen.wait_for(what, look, alive=self.desk.proc)

    def state_holds(self, what, client_check):
        """The window's shape passes client_check(client, frame) (a list of
        problems), the picture fills it, and the next timed step still shows."""
        seen = {}

        def right(img, client):
            problems = client_check(*self.shape())
            if not problems:
                problems = picture_problems(img.crop(*client), self.reference)
            if not problems:
                seen["well"] = well_of(img.crop(*client))
            return problems
        self.wait_for(what, right)

        def fell(img, client):
            problems = right(img, client)
            return problems or ([] if well_of(img.crop(*client)) != seen["before"] else
                                ["the well as before"])
        seen["before"] = seen["well"]
        self.wait_for("the next timed step, " + what, fell)

    def maximised(self):
        return self.state_holds("the window maximised", self.fills_work_area)

    def fills_work_area(self, client, frame):
        if all(abs(a - b) <= 1 for a, b in zip(frame, self.work)):
            return []
        return ["the frame %s does not fill the work area %s" % (frame, self.work)]

    def back_to(self, client_before, frame_before):
        def same(client, frame):
            problems = []
            if client != client_before:
                problems.append("the client area is %s, not %s as before" %
                                (client, client_before))
            wx, wy, ww, wh = self.work
            fx, fy, fw, fh = frame
            if fx < wx or fy < wy or fx + fw > wx + ww or fy + fh > wy + wh:
                problems.append("the frame %s lies outside the work area %s" % (frame, self.work))
            return problems
        return same

    def state(self, prop):
        return self.desk.prop(self.wid, prop)

    def key(self, name):
        self.screen.focus(self.wid)
        self.screen.key(name)

    def end(self):
        """Escape ends the program, with 0."""
        self.key("Escape")
        code = rwlib.wait_exit(self.desk.proc)
        expect(code == 0, "exit code %d after Escape" % code)

    def close(self):
        self.desk.close()


# ---- the window manager's ways -------------------------------------------------------

def by_wmctrl(s, frame):
    s.screen.run(["wmctrl", "-i", "-r", s.wid, "-b", "toggle,maximized_vert,maximized_horz"])


def title_point(s, frame):
    """The middle of the title bar, clear of its buttons."""
    extents = s.state("_NET_FRAME_EXTENTS")
    return frame[0] + frame[2] // 2, frame[1] + extents[2] // 2


def by_double_click(s, frame):
    x, y = title_point(s, frame)
    s.screen.run(["xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2",
                  "--delay", "80", "1"])


def by_button(s, frame):
    # openbox's default theme: three 16-pixel buttons at the title's right end,
    # iconify, maximise, close; the maximise button is the middle one.
    _, y = title_point(s, frame)
    x = frame[0] + frame[2] - 25
    s.screen.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])


WAYS = [("wmctrl", by_wmctrl), ("a double click on the title", by_double_click),
        ("the maximise button", by_button)]


def maximise_and_restore(s, way, toggle):
    client, frame = s.shape()
    toggle(s, frame)
    s.maximised()
    rwlib.log("maximised by", way, s.shape())
    toggle(s, s.shape()[1])
    s.state_holds("the window restored by " + way, s.back_to(client, frame))
    rwlib.log("restored by", way, s.shape())


def drag_corner(s, dx, dy):
    """The frame's lower right corner pressed, moved by dx, dy and let go; (0, 0) only
    touches it, and openbox tells the window its place as the X server's root sees it."""
    _, frame = s.shape()
    x, y = frame[0] + frame[2] - 2, frame[1] + frame[3] - 2
    args = ["xdotool", "mousemove", str(x), str(y), "mousedown", "1"]
    for i in range(1, 6):
        args += ["mousemove", str(x + dx * i // 5), str(y + dy * i // 5), "sleep", "0.05"]
    s.screen.run(args + ["mouseup", "1"])


def corner_touched(s):
    client, frame = s.shape()
    drag_corner(s, 0, 0)
    s.state_holds("the corner touched", s.back_to(client, frame))


# ---- the cases -----------------------------------------------------------------------

def case_maximise_and_restore(argv):
    """Each way to maximise and restore, in turn, on the same window."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    s = Session(o, "maximise_and_restore")
    try:
        for way, toggle in WAYS:
            maximise_and_restore(s, way, toggle)
        s.end()
    finally:
        s.close()


def case_corner_then_maximise(argv):
    """The resize corner touched, then a maximise and a restore; a resize by the
    corner to a shape wider than 4:3, then a maximise and a restore: back to the
    size the corner gave."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    s = Session(o, "corner_then_maximise")
    try:
        corner_touched(s)
        maximise_and_restore(s, "wmctrl", by_wmctrl)
        before, _ = s.shape()
        drag_corner(s, 160, -300)

        def resized(client, frame):
            if client[2] > before[2] and client[3] < before[3]:
                return []
            return ["the client area %s is not wider and lower than %s" % (client, before)]
        s.state_holds("the window resized by its corner", resized)
        rwlib.log("resized", s.shape())
        maximise_and_restore(s, "a double click on the title", by_double_click)
        s.end()
    finally:
        s.close()


def cover_and_uncover(s, what, check):
    client, _ = s.shape()
    cover = subprocess.Popen(
        ["xmessage", "-geometry", "%dx%d+%d+%d" % (client[2] // 2, client[3] // 2,
                                                   client[0] + 40, client[1] + 40),
         "-bg", "red", "cover"], env=s.desk.xvfb.env(), stdout=subprocess.DEVNULL,
        stderr=subprocess.STDOUT)
    try:
        rwlib.wait_for_window(s.screen, "xmessage", alive=cover)
        s.wait_for("the cover over the window", lambda img, c: [] if any(
            img.pixel(x, c[1] + 60) == (255, 0, 0) for x in range(c[0], c[0] + c[2], 4))
            else ["no red cover"])
    finally:
        rwlib.stop_pid(cover)
    s.state_holds(what, check)


def case_cover_and_uncover(argv):
    """A window laid over the game's and taken away again, in the window as
    started and, after a touch of the corner, maximised: all of the client area
    shows the frame again."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    s = Session(o, "cover_and_uncover")
    try:
        client, frame = s.shape()
        cover_and_uncover(s, "the window uncovered", s.back_to(client, frame))
        corner_touched(s)
        by_wmctrl(s, frame)
        s.maximised()
        cover_and_uncover(s, "the maximised window uncovered", s.fills_work_area)
        s.end()
    finally:
        s.close()


def case_switch_while_maximised(argv):
    """Alt+Enter in a window maximised after a touch of its corner, and Alt+Enter
    again: the full screen, then the window as the game makes it, centred, not
    maximised."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    s = Session(o, "switch_while_maximised")
    try:
        client, frame = s.shape()
        corner_touched(s)
        by_wmctrl(s, frame)
        s.maximised()
        s.key("alt+Return")
        rwlib.wait_for_window(s.screen, "Blokfall", alive=s.desk.proc, size=SCREEN)
        s.key("alt+Return")

        def normal(c, f):
            return s.back_to(client, frame)(c, f) + window_manager.centre_problems(f, s.work)
        s.state_holds("the window again after the full screen", normal)
        s.end()
    finally:
        s.close()


# ---- weston ------------------------------------------------------------------------

def find_page(img, reference):
    """(x, y) of the page shown at 1x somewhere on the screen, or None. The window's
    way to the screen may round a colour by one from the full screen's, so the page
    is looked for by its rarest still colour, give or take two in each channel, and
    each place found is compared whole."""
    seen = {}
    for y in range(0, 480, 4):
        for x in range(0, 640, 4):
            if still(x, y):
                seen.setdefault(reference.pixel(x, y), []).append((x, y))
    colour, places = min(seen.items(), key=lambda item: len(item[1]))
    x0, y0 = places[0]
    probes = [(x, y) for y in range(8, 480, 59) for x in range(8, 640, 79) if still(x, y)]

    def probed(x, y):
        return all(rwlib.near(img.pixel(x + px, y + py), reference.pixel(px, py), 24)
                   for px, py in probes)
    tried = set()
    for dr, dg, db in itertools.product(range(-2, 3), repeat=3):
        near = (colour[0] + dr, colour[1] + dg, colour[2] + db)
        if not all(0 <= c <= 255 for c in near):
            continue
        at = img.rgb.find(bytes(near))
        while at >= 0 and len(tried) < 5000:
            x, y = (at // 3) % img.width - x0, (at // 3) // img.width - y0
            if at % 3 == 0 and (x, y) not in tried and 0 <= x <= img.width - 640 and \
                    0 <= y <= img.height - 480:
                tried.add((x, y))
                if probed(x, y) and not picture_problems(img.crop(x, y, 640, 480), reference):
                    return x, y
            at = img.rgb.find(bytes(near), at + 1)
    return None


def panel_rows(img):
    """How many rows at the top of weston's output its panel takes: the panel is
    darker than the background under it."""
    rows = 0
    while rows < img.height // 4 and sum(
            sum(img.pixel(x, rows)) for x in range(0, img.width, 16)) < 80 * 3 * img.width // 16:
        rows += 1
    return rows


def case_weston_window_placed(argv):
    """Full screen under weston, then Alt+Enter: the window lies within the work
    area, nothing of it over the panel, its picture whole, and the game goes on."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    tiles = rwlib.Tiles(o.data)
    desk = wayland.Desktop(o)
    try:
        desk.wait_for("the start screen in full screen", lambda img: rwlib.idle_problems(
            wayland.full_screen_page(img), True, tiles=tiles))
        desk.key("Return")
        reference = wayland.full_screen_page(desk.wait_for(
            "a game running", lambda img: rwlib.running_problems(
                wayland.full_screen_page(img), tiles)))
        desk.key("alt+Return")
        found = {}

        def windowed(img):
            at = find_page(img, reference)
            if at is None:
                return ["the page is nowhere on the screen at 1x"]
            found.update(at=at, well=img.crop(at[0] + 220, at[1] + 40, 200, 360).rgb)
            return []
        img = desk.wait_for("the game in a window", windowed)
        x, y = found["at"]
        rows = panel_rows(img)
        rwlib.log("the picture at", (x, y), "below a panel of", rows, "rows")
        # The window's title bar is near black; the panel has none of that between
        # its launcher at the left end and its clock at the right.
        over = [(px, py) for py in range(rows) for px in range(40, min(x + 640, img.width - 300))
                if max(img.pixel(px, py)) < 20]
        expect(not over, "the window lies over the panel: %d near-black pixels in its %d rows, "
               "first %s" % (len(over), rows, over[:1]))
        desk.wait_for("the next timed step in the window", lambda now: [] if now.crop(
            x + 220, y + 40, 200, 360).rgb != found["well"] else ["the well as before"])
        desk.key("Escape")
        code = rwlib.wait_exit(desk.proc)
        expect(code == 0, "exit code %d after Escape" % code)
    finally:
        desk.close()


if __name__ == "__main__":
    rwlib.main({
        "maximise_and_restore": case_maximise_and_restore,
        "corner_then_maximise": case_corner_then_maximise,
        "cover_and_uncover": case_cover_and_uncover,
        "switch_while_maximised": case_switch_while_maximised,
        "weston_window_placed": case_weston_window_placed,
    })
