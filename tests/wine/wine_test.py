"""The 32-bit Windows build from the zip the test build makes, under Wine in its own
Xvfb, with a fresh Wine prefix and a wineserver of its own.

  wine_test.py CASE --zip Z --rwlib DIR --xhelper X --probe P --switcher W --wine-setup S --out DIR
               [--linux L]  (seeded_game: the Linux half, tests/wine/seeded_game.cpp)

Wine draws its windows inside the virtual desktop, one X window named
"Default - Wine desktop", and gives the game's window the focus itself."""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import zipfile


def options(argv):
    p = argparse.ArgumentParser()
    for name in ("--zip", "--rwlib", "--xhelper", "--probe", "--switcher", "--wine-setup", "--out"):
        p.add_argument(name, required=True)
    p.add_argument("--linux")
    o = p.parse_args(argv)
    shutil.rmtree(o.out, ignore_errors=True)
    os.makedirs(o.out)
    return o


def load_rwlib():
    sys.dont_write_bytecode = True  # no __pycache__ beside rwlib or scratch in the source tree
    for i, arg in enumerate(sys.argv):
        if arg == "--rwlib" and i + 1 < len(sys.argv):
            sys.path.insert(0, sys.argv[i + 1])
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
    import rwlib
    import scratch
    return rwlib, scratch


rwlib, scratch = load_rwlib()
Failure = rwlib.Failure
DESKTOP = "Default - Wine desktop"
SLACK = 8  # Wine's default font is proportional; its texts can end past 8 px a character


def expect(cond, message):
    if not cond:
        raise Failure(message)


def unpack(zip_path, into):
    if not os.path.isfile(zip_path):
        raise Failure("%s is missing: build the target blokfall_win32_zip first" % zip_path)
    with zipfile.ZipFile(zip_path) as z:
        names = set(z.namelist())
        wanted = {"blokfall/" + f for f in ["blokfall.exe", "hiscores.txt"] + rwlib.DATA_FILES}
        expect(wanted <= names, "the zip lacks %s" % sorted(wanted - names))
        z.extractall(into)
    game = os.path.join(into, "blokfall")
    with open(os.path.join(game, "hiscores.txt"), "rb") as f:
        expect(f.read() == rwlib.FRESH_TABLE, "the zip's hiscores.txt is not a fresh table")
    return game


# What WineRun puts in place of the table: a folder of that name.
FOLDER = "folder"


class WineRun:
    def __init__(self, o, table, desktop=(640, 480), game_env=None, read_only=False,
                 game_args=()):
        self.o = o
        self.read_only = read_only
        self.desktop_size = desktop
        self.game_env = game_env or {}
        self.game_args = list(game_args)
        self.tmp = scratch.folder("wine-" + os.path.basename(os.path.normpath(o.out)))
        self.prefix = os.path.join(self.tmp, "prefix")
        self.server = self.proc = self.xvfb = self.log = None
        self.procs = []
        try:
            self.setup(table)
        except BaseException:
            self.close()
            raise

    def setup(self, table):
        o = self.o
        self.game = unpack(o.zip, self.tmp)
        self.scores = os.path.join(self.game, "hiscores.txt")
        if table is None or table == FOLDER:
            os.remove(self.scores)
            if table == FOLDER:
                os.mkdir(self.scores)
        else:
            with open(self.scores, "wb") as f:
                f.write(table)
            if self.read_only:
                os.chmod(self.scores, 0o444)
        setup = subprocess.run([o.wine_setup, self.prefix], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, timeout=300)
        if setup.returncode != 0:
            raise Failure("wine-setup failed:\n" + setup.stdout.decode(errors="replace"))
        if self.desktop_size != (640, 480):
            self.resize_desktop()
        self.xvfb = rwlib.Xvfb(self.desktop_size[0], self.desktop_size[1], 24)
        self.env = self.xvfb.env({"WINEPREFIX": self.prefix, "WINEARCH": "win32",
                                  "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="})
        self.screen = rwlib.Screen(self.xvfb, o.xhelper, o.out)
        self.log = open(os.path.join(o.out, "wine.log"), "wb")
        # Our own server, started first, so every Wine process of this run uses it.
        self.server = self.start(["wineserver", "-f", "-p"])
        self.proc = self.start(["wine", "blokfall.exe"] + self.game_args, self.game_env)

    def resize_desktop(self):
        """Written into the registry file while no wineserver runs: the first
        Wine process starts the desktop, so a `wine reg` would come too late."""
        path = os.path.join(self.prefix, "user.reg")
        with open(path) as f:
            text = f.read()
        old = '"Default"="640x480"'
        expect(old in text, "wine-setup left no 640x480 desktop in %s" % path)
        with open(path, "w") as f:
            f.write(text.replace(old, '"Default"="%dx%d"' % self.desktop_size))

    def start(self, args, extra_env=None):
        proc = subprocess.Popen(args, cwd=self.game, env=dict(self.env, **(extra_env or {})),
                                stdout=self.log, stderr=subprocess.STDOUT)
        self.procs.append(proc)
        return proc

    def desktop(self):
        wid = rwlib.wait_for_window(self.screen, DESKTOP, timeout_s=60, alive=self.proc)
        self.screen.focus(wid[0])
        return wid

    def start_screen(self, table_filled=True):
        """The desktop up, then the full screen's start screen seen: the tiles, the
        check of that screen, and the screenshot that passed it."""
        tiles = rwlib.Tiles(self.game)
        self.desktop()
        idle = lambda img: rwlib.idle_problems(img, table_filled, slack=SLACK, tiles=tiles)
        return tiles, idle, self.wait_for("the start screen", idle)

    def helper(self, exe, args, what):
        """One of the tests' own Windows programs, run beside the game; its
        completed process, output captured."""
        try:
            return subprocess.run(["wine", os.path.abspath(exe)] + args, cwd=self.game,
                                  env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  timeout=120)
        except subprocess.TimeoutExpired:
            raise Failure("%s did not end within 120 s" % what)

    def wait_for(self, what, check):
        return self.screen.wait_for(what, check, alive=self.proc)

    def prefix_pids(self):
        return rwlib.wine_prefix_pids(self.prefix)

    def close(self):
        for proc in self.procs:
            if proc is not self.server:
                rwlib.stop_pid(proc)
        server_pid = self.server.pid if self.server else None
        for pid in self.prefix_pids():
            if pid != server_pid:
                rwlib.signal_pid(pid, 15)
        # The server ends last: it writes the registry out as it goes.
        rwlib.stop_pid(self.server)
        for pid in self.prefix_pids():
            rwlib.signal_pid(pid, 9)
        if self.xvfb:
            self.xvfb.stop()
        if self.log:
            self.log.close()
        scratch.remove(self.tmp)


def case_play(argv):
    o = options(argv)
    table = rwlib.played_table()
    run = WineRun(o, table)
    try:
        tiles, _, idle = run.start_screen()
        rwlib.check_level_keys(run, idle)
        run.screen.key("Return")
        run.wait_for("the first piece", lambda img: rwlib.running_problems(img, tiles, slack=SLACK))
        run.screen.key("Pause")
        run.wait_for("the paused screen", lambda img: rwlib.paused_problems(img, tiles, slack=SLACK))
        run.screen.key("Pause")
        run.wait_for("the piece back", lambda img: rwlib.running_problems(img, tiles, slack=SLACK,
                                                              first_piece=False))
        run.screen.key("Escape")
        code = rwlib.wait_exit(run.proc, 30)
        expect(code == 0, "exit code %d after Escape" % code)
        with open(run.scores, "rb") as f:
            expect(f.read() == table, "hiscores.txt after Escape is not the bytes it had")
    finally:
        run.close()


def message_box_lines(run, o):
    """The lines of the game's message box, once the probe has found it."""
    expect(os.path.isfile(o.probe), "%s was not built: it needs i686-w64-mingw32-gcc "
           "(scripts/install-deps)" % o.probe)
    return box_lines(run)


def start_fails(argv, table):
    o = options(argv)
    run = WineRun(o, table)
    try:
        # The probe starts once the game's desktop is up: two Wine programs
        # starting at once on a fresh prefix can leave the second one hanging.
        run.desktop()
        lines = message_box_lines(run, o)
        expect(any(line.endswith(": Hiscore file Error") for line in lines),
               "the message box says %r, not 'Hiscore file Error'" % lines)
        expect(run.proc.poll() is None, "the program did not wait for the message box")
        run.screen.key("Return")
        code = rwlib.wait_exit(run.proc, 30)
        expect(code == 0, "exit code %d after the message box" % code)
        if table is None:
            expect(not os.path.exists(run.scores), "hiscores.txt was created")
        else:
            expect(os.path.isdir(run.scores), "the folder named hiscores.txt was replaced")
    finally:
        run.close()


def case_missing_file(argv):
    start_fails(argv, None)


def case_folder_table(argv):
    """A folder named hiscores.txt is no table, on Windows as on Linux."""
    start_fails(argv, FOLDER)


def case_read_only_save(argv):
    """Escape with a read-only table: the player is told, the file stays."""
    o = options(argv)
    table = rwlib.played_table()
    run = WineRun(o, table, read_only=True)
    try:
        tiles, _, _ = run.start_screen()
        run.screen.key("Delete")
        run.screen.key("Escape")
        lines = message_box_lines(run, o)
        expect(any(line.endswith(": Error Saving hiscores.txt") for line in lines),
               "the message box says %r, not 'Error Saving hiscores.txt'" % lines)
        run.screen.key("Return")
        code = rwlib.wait_exit(run.proc, 30)
        expect(code == 0, "exit code %d after the message box" % code)
        with open(run.scores, "rb") as f:
            expect(f.read() == table, "the read-only hiscores.txt was changed")
    finally:
        run.close()


def near_frame(img, frame, tolerance=8):
    """Problems unless img shows the frame's pixels: the full screen has 16 bits
    a pixel, the window the desktop's 24, so each channel may be off by one
    RGB565 step."""
    if (img.width, img.height) != (frame.width, frame.height):
        return ["%d x %d, not %d x %d" % (img.width, img.height, frame.width, frame.height)]
    differ = sum(1 for i in range(0, len(img.rgb), 3)
                 if any(abs(a - b) > tolerance
                        for a, b in zip(img.rgb[i:i + 3], frame.rgb[i:i + 3])))
    return ["%d pixels differ from the frame shown before" % differ] if differ else []


def framed_window(run):
    """The game's window once it has a frame: larger than 640 x 480, smaller
    than the desktop."""
    def find():
        for w in run.screen.windows("Blokfall"):
            if 640 < w[3] < run.desktop_size[0] and 480 < w[4] < run.desktop_size[1]:
                return w
        return None
    return rwlib.poll("a framed window named 'Blokfall'", find, alive=run.proc)


def client_area(img, window):
    """The 640 x 480 client area of a framed window: as much frame left, right
    and below; the caption bar on top."""
    _, x, y, w, h = window
    border = (w - 640) // 2
    return img.crop(x + border, y + h - border - 480, 640, 480)


def escape_saves(run, table, before, failure):
    """Escape ends the run with code 0 and writes the table anew."""
    run.screen.key("Escape")
    code = rwlib.wait_exit(run.proc, 30)
    expect(code == 0, "exit code %d after Escape" % code)
    after = rwlib.file_state(run.scores)
    expect(after[0] == table and after[1] != before[1], failure)


def case_display_modes(argv):
    o = options(argv)
    table = rwlib.played_table()
    run = WineRun(o, table, desktop=(1024, 768))
    try:
        os.utime(run.scores, (1000000000, 1000000000))
        before = rwlib.file_state(run.scores)
        tiles = rwlib.Tiles(run.game)
        run.desktop()
        full = run.wait_for("the full-screen start screen",
                            lambda img: rwlib.idle_problems(img, True, slack=SLACK, tiles=tiles))
        full = full.crop(0, 0, 640, 480)

        run.screen.key("alt+Return")
        window = framed_window(run)
        rwlib.log("framed window:", window)
        run.wait_for("the frame in the window",
                     lambda img: near_frame(client_area(img, window), full))
        expect(window[1] > 0 and window[2] > 0, "the framed window is not placed on the desktop")

        run.screen.key("alt+Return")
        rwlib.wait_for_window(run.screen, "Blokfall", alive=run.proc, size=(640, 480))
        run.wait_for("the full screen again",
                     lambda img: near_frame(img.crop(0, 0, 640, 480), full, tolerance=0))

        escape_saves(run, table, before, "Escape after the switches did not save the table")
    finally:
        run.close()


def exe_icon(exe_path, side):
    """[(x, y, (r, g, b))] of the opaque pixels of the .exe's side x side icon (a DIB)."""
    import resources_test  # beside this file
    with open(exe_path, "rb") as f:
        res = resources_test.resources(f.read())
    for image in res[resources_test.RT_ICON].values():
        dib = resources_test.only(image, "an icon image")
        if dib[:8] == resources_test.PNG_SIGNATURE or struct.unpack_from("<i", dib, 4)[0] != side:
            continue
        opaque = []
        for row in range(side):  # bottom-up
            for x in range(side):
                b, g, r, a = dib[40 + 4 * (row * side + x):40 + 4 * (row * side + x) + 4]
                if a == 255:
                    opaque.append((x, side - 1 - row, (r, g, b)))
        return opaque
    raise Failure("the .exe has no %d-pixel icon" % side)


def caption_icon_problems(img, x0, y0, caption, opaque):
    """Problems unless the caption of the window at (x0, y0) shows the icon: its
    opaque pixels somewhere in the caption's left end, within `caption` rows
    from the top (Wine draws the small icon there)."""
    best = 0
    for y in range(y0, y0 + caption - 16 + 1):
        for x in range(x0, x0 + 40):
            hits = sum(1 for dx, dy, c in opaque if rwlib.near(img.pixel(x + dx, y + dy), c, 16))
            best = max(best, hits)
    if best < len(opaque) * 9 // 10:
        return ["the caption shows %d of the icon's %d opaque pixels at best" % (best, len(opaque))]
    return []


def start_screen_in_window(run):
    """The table aged, then the start screen seen in the framed window: the
    table's state before, the tiles and the window."""
    os.utime(run.scores, (1000000000, 1000000000))
    before = rwlib.file_state(run.scores)
    tiles = rwlib.Tiles(run.game)
    run.desktop()
    window = framed_window(run)
    run.wait_for("the start screen in the window",
                 lambda img: rwlib.idle_problems(client_area(img, window), True, slack=SLACK,
                                                 tiles=tiles))
    return before, tiles, window


def case_windowed_start(argv):
    o = options(argv)
    table = rwlib.played_table()
    run = WineRun(o, table, desktop=(1024, 768), game_env={"BLOKFALL_WINDOWED": "1"})
    try:
        before, tiles, window = start_screen_in_window(run)
        # The title bar carries the .exe's own icon, at the small size.
        opaque = exe_icon(os.path.join(run.game, "blokfall.exe"), 16)
        run.wait_for("the game's icon in the title bar",
                     lambda img: caption_icon_problems(img, window[1], window[2],
                                                       window[4] - 480, opaque))
        escape_saves(run, table, before, "Escape in the window did not save")
    finally:
        run.close()


def box_lines(run):
    """The controls of the message box captioned Blokfall, as boxprobe prints them."""
    probe = run.helper(run.o.probe, ["Blokfall", "60"], "the message box probe")
    lines = probe.stdout.decode(errors="replace").replace("\r", "").splitlines()
    rwlib.log("message box:", lines)
    expect(probe.returncode == 0, "no message box captioned 'Blokfall' (%s)" %
           probe.stderr.decode(errors="replace").strip())
    return lines


def case_command_line(argv):
    """The .exe's command line: the last mode option wins over the setting; the
    help and a refused word come in a message box (no console on Windows), with
    nothing started, and end with 0 and 2."""
    o = options(argv)
    expect(os.path.isfile(o.probe), "%s was not built" % o.probe)
    table = rwlib.played_table()
    run = WineRun(o, table, desktop=(1024, 768), game_env={"BLOKFALL_WINDOWED": "0"},
                  game_args=["--fullscreen", "--window"])
    try:
        before, tiles, window = start_screen_in_window(run)
        escape_saves(run, table, before, "Escape in the window asked for did not save")
        saved = rwlib.file_state(run.scores)

        for args, says, code in ((["--help"], "--fullscreen", 0),
                                 (["--sound"], "blokfall: unknown option '--sound'", 2)):
            run.proc = run.start(["wine", "blokfall.exe"] + args)
            lines = box_lines(run)
            expect(any(says in line for line in lines),
                   "%s: the message box says %r, not %r" % (args, lines, says))
            expect(run.proc.poll() is None, "%s: the program did not wait for the box" % args)
            run.screen.key("Return")
            got = rwlib.wait_exit(run.proc, 30)
            expect(got == code, "%s: exit code %d, not %d" % (args, got, code))
        expect(rwlib.file_state(run.scores) == saved,
               "the help or a refused word touched hiscores.txt")
    finally:
        run.close()


def case_small_desktop(argv):
    """On a 640 x 480 desktop, too small for 640 x 480 and a frame, the window
    fills the desktop rather than hanging off it, and the game plays on in it."""
    o = options(argv)
    table = rwlib.played_table()
    run = WineRun(o, table, game_env={"BLOKFALL_WINDOWED": "1"})
    try:
        os.utime(run.scores, (1000000000, 1000000000))
        before = rwlib.file_state(run.scores)
        run.desktop()
        # As large as the full screen would be: the caption and its icon tell them apart.
        window = rwlib.wait_for_window(run.screen, "Blokfall", alive=run.proc)
        rwlib.log("window:", window)
        _, x, y, w, h = window
        opaque = exe_icon(os.path.join(run.game, "blokfall.exe"), 16)
        run.wait_for("the framed window's caption",
                     lambda img: caption_icon_problems(img, x, y, 30, opaque))
        expect(x >= 0 and y >= 0 and x + w <= 640 and y + h <= 480,
               "the window %s hangs off the 640 x 480 desktop" % (window[1:],))
        expect(w >= 630 and h >= 450, "the window %s does not fill the desktop" % (window[1:],))
        def inside(img):
            return img.crop(x, y, w, h).rgb
        start = run.wait_for("the start screen in the window",
                             lambda img: [] if len(set(inside(img))) > 8 else ["a blank window"])
        run.screen.key("Return")
        begun = run.wait_for("a game begun", lambda img: [] if inside(img) != inside(start)
                             else ["the start screen still"])
        run.wait_for("the piece falling", lambda img: [] if inside(img) != inside(begun)
                     else ["nothing moved"])
        escape_saves(run, table, before, "Escape in the small desktop's window did not save")
    finally:
        run.close()


def case_switch_away(argv):
    """Switching away from the full screen takes the surfaces away; coming
    back, the game's next frame step restores them and shows the game again
    (the design's game stayed black from then on)."""
    o = options(argv)
    expect(os.path.isfile(o.switcher), "%s was not built: it needs i686-w64-mingw32-gcc "
           "(scripts/install-deps)" % o.switcher)
    table = rwlib.played_table()
    run = WineRun(o, table)
    try:
        os.utime(run.scores, (1000000000, 1000000000))
        before = rwlib.file_state(run.scores)
        tiles, _, _ = run.start_screen()
        run.screen.key("Return")
        run.wait_for("the first piece", lambda img: rwlib.running_problems(img, tiles, slack=SLACK))
        # Paused, so that the frame stays the same while the timer runs.
        run.screen.key("Pause")
        paused = run.wait_for("the paused screen",
                              lambda img: rwlib.paused_problems(img, tiles, slack=SLACK))
        away = run.helper(o.switcher, ["Blokfall", "2000"], "the switcher")
        expect(away.returncode == 0, "the switcher failed: %s" %
               away.stderr.decode(errors="replace").strip())
        # Within one RGB565 step: Wine gives the green channel back one step off.
        run.wait_for("the paused game again after switching back",
                     lambda img: near_frame(img.crop(0, 0, 640, 480), paused.crop(0, 0, 640, 480)))
        run.screen.key("Pause")
        run.wait_for("the piece back after the pause",
                     lambda img: rwlib.running_problems(img, tiles, slack=SLACK, first_piece=False))
        escape_saves(run, table, before, "Escape after switching back did not save")
    finally:
        run.close()


def game_pid(run):
    """The pid of the game's own Wine process: the one of our prefix that runs
    blokfall.exe (the wine command execs into it, or hands it on)."""
    return rwlib.poll("the game's Wine process", lambda: rwlib.wine_game_pid(run.prefix),
                      alive=run.proc)


def resident_kb(pid):
    """VmRSS of the process, in KiB."""
    with open("/proc/%d/status" % pid) as f:
        fields = dict(line.split(":", 1) for line in f)
    return int(fields["VmRSS"].split()[0])


def to_window(run, frame_check):
    """Alt+Enter from the full screen; the framed window once it shows a frame
    that frame_check(client area) finds no problem with."""
    run.screen.key("alt+Return")
    window = framed_window(run)
    run.wait_for("a frame in the window", lambda img: frame_check(client_area(img, window)))
    return window


def to_full_screen(run, frame_check):
    """Alt+Enter from the window, then the full screen's 640 x 480 showing a
    frame that frame_check finds no problem with."""
    run.screen.key("alt+Return")
    rwlib.wait_for_window(run.screen, "Blokfall", alive=run.proc, size=(640, 480))
    run.wait_for("a frame in the full screen",
                 lambda img: frame_check(img.crop(0, 0, 640, 480)))


# A live game lets the piece fall one row at every fall period (710 ms at the
# start level), so its well changes within a second; a game waiting in a menu
# loop never changes it. The bound is room for a busy machine.
FALL_BOUND_S = 10


def play_goes_on(run, tiles, crop, after):
    """The well as it stands now, then a different well: the piece fell (or
    locked and the next one entered). crop(img) gives the 640 x 480 frame."""
    first = tiles.well(crop(run.screen.shot()))
    run.screen.wait_for("the piece falling after %s" % after,
                        lambda img: [] if tiles.well(crop(img)) != first
                        else ["the well as it was: %s" % sorted(first.items())],
                        timeout_s=FALL_BOUND_S, alive=run.proc)


def case_keys_keep_playing(argv):
    """Eight Alt+Enter switches in a running game and, in the window, a lone
    Alt, F10 and Alt+Space: after each the piece falls again. The keyboard's
    way into the system menu would leave the game waiting in the menu loop."""
    o = options(argv)
    table = rwlib.played_table()
    run = WineRun(o, table, desktop=(1024, 768))
    try:
        tiles, _, _ = run.start_screen()
        run.screen.key("Return")
        run.wait_for("the first piece", lambda img: rwlib.running_problems(img, tiles, slack=SLACK))
        on = lambda img: rwlib.running_problems(img, tiles, slack=SLACK, first_piece=False)
        full = lambda img: img.crop(0, 0, 640, 480)
        window = None
        for switch in range(1, 9):
            if switch % 2:
                window = to_window(run, on)
                play_goes_on(run, tiles, lambda img: client_area(img, window),
                             "switch %d, to the window" % switch)
            else:
                to_full_screen(run, on)
                play_goes_on(run, tiles, full, "switch %d, to the full screen" % switch)
        window = to_window(run, on)
        for keys in ("alt", "F10", "alt+space"):
            run.screen.key(keys)
            play_goes_on(run, tiles, lambda img: client_area(img, window),
                         "%s in the window" % keys)
        # Keys still reach the game: Pause shows the paused screen.
        run.screen.key("Pause")
        run.wait_for("the paused screen in the window",
                     lambda img: rwlib.paused_problems(client_area(img, window), tiles,
                                                       slack=SLACK))
        run.screen.key("Escape")
        code = rwlib.wait_exit(run.proc, 30)
        expect(code == 0, "exit code %d after Escape" % code)
    finally:
        run.close()


# Growth allowed from the 2nd round trip to the 20th: a leak of even half a
# megabyte a trip passes it; what Wine settles into after its first trips stays
# within it.
GROWTH_BOUND_KB = 8 * 1024


def case_round_trips(argv):
    """Twenty full screen -> window -> full screen round trips on the start
    screen: the game's memory after the 20th is within 8 MB of its memory
    after the 2nd."""
    o = options(argv)
    table = rwlib.played_table()
    run = WineRun(o, table, desktop=(1024, 768))
    try:
        tiles, idle, _ = run.start_screen()
        pid = game_pid(run)
        sizes = []
        for _ in range(20):
            to_window(run, idle)
            to_full_screen(run, idle)
            sizes.append(resident_kb(pid))
        rwlib.log("resident KiB after each round trip:", sizes)
        growth = sizes[19] - sizes[1]
        expect(growth <= GROWTH_BOUND_KB,
               "the game grew by %d KiB from the 2nd round trip to the 20th (%s)" %
               (growth, sizes))
        run.screen.key("Escape")
        code = rwlib.wait_exit(run.proc, 30)
        expect(code == 0, "exit code %d after Escape" % code)
    finally:
        run.close()


SEED = 12345
# The cells "GAME OVER" covers, with room for Wine's proportional font: row 9,
# columns 2 to 6 of the well. Under them neither page shows a whole tile.
UNDER_GAME_OVER = {(9 - 2) * 10 + x for x in range(2, 7)}


def linux_steps(program, seed):
    """[(kind, well, preview)] of every frame step of the Linux build's seeded game."""
    r = subprocess.run([program, str(seed)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=120)
    expect(r.returncode == 0, "the Linux half failed (%d): %s" %
           (r.returncode, r.stderr.decode(errors="replace").strip()))
    steps = []
    for i, line in enumerate(r.stdout.decode().splitlines()):
        number, kind, well, preview = line.split()
        expect(int(number) == i and len(well) == 160, "the Linux half printed %r" % line)
        steps.append((kind, well, preview))
    expect(steps and steps[0][0] == "start", "the Linux half printed no game")
    return steps


def shown(tiles, img):
    """(well, preview) in the Linux half's letters: the well's rows 2 to 17, each
    cell's tile code or '.'; the preview's one code, '-' or '?'."""
    cells = tiles.well(img)
    well = "".join(str(cells[(x, y)]) if (x, y) in cells else "."
                   for y in range(2, 18) for x in range(10))
    codes = set(tiles.preview(img).values())
    preview = "-" if not codes else str(codes.pop()) if len(codes) == 1 else "?"
    return well, preview


def same_step(step, well, preview):
    kind, want_well, want_preview = step
    if preview != want_preview:
        return False
    skip = UNDER_GAME_OVER if kind in ("lost", "over") else set()
    return all(a == b for i, (a, b) in enumerate(zip(well, want_well)) if i not in skip)


# Down is held back this many steps before each lock: the lock then comes from
# the timer, and its page stays a whole fall period, until it has been seen.
STEPS_BEFORE_LOCK_ON_TIMER = 3


def case_seeded_game(argv):
    """The .exe started with BLOKFALL_SEED plays the Linux build's game. Both
    get Enter and then Down again and again; every frame step, from Down or
    from the timer, moves the game by one step, so both go through the same
    steps. Every screenshot of the Wine run must show the page of a later step
    of the Linux run (well and preview), every lock's well must be among them,
    and the steps must reach the lost game's display, whose random wells come
    from the same generator.

    A step made by Down may come just before or after a timed one, and a page
    that shows that briefly can fall between two screenshots; a lock's page
    may be the only page of its well (a lock just before the loss). So Down
    is pressed only once the page of the step before has been seen, and not
    in the steps just before a lock: each lock comes from the timer, and the
    next step only from the timer a period later or from Down once it is seen."""
    o = options(argv)
    expect(o.linux, "seeded_game needs --linux")
    steps = linux_steps(o.linux, SEED)
    locks = [i for i, s in enumerate(steps) if s[0] in ("lock", "lost")]
    lost = next(i for i, s in enumerate(steps) if s[0] == "lost")
    rwlib.log("Linux: %d steps, locks at %s, lost at %d" % (len(steps), locks, lost))
    run = WineRun(o, rwlib.FRESH_TABLE, game_env={"BLOKFALL_SEED": str(SEED)})
    try:
        tiles, _, _ = run.start_screen(table_filled=False)
        at = [-1]
        seen = []

        def locks_within(step, count):
            return any(first in range(step + 1, step + 1 + count) for first in locks)

        def next_step(img):
            well, preview = shown(tiles, img.crop(0, 0, 640, 480))
            for i in range(at[0] + 1, len(steps)):
                if same_step(steps[i], well, preview):
                    at[0] = i
                    return []
            if at[0] >= 0 and same_step(steps[at[0]], well, preview):
                return ["still step %d" % at[0]]
            return ["a page the Linux run never showed after step %d: well %s preview %s" %
                    (at[0], well, preview)]

        run.screen.key("Return")
        while at[0] < lost:
            run.wait_for("the step after %d" % at[0], next_step)
            seen.append(at[0])
            if at[0] < lost and not locks_within(at[0], STEPS_BEFORE_LOCK_ON_TIMER):
                run.screen.key("Down")
        rwlib.log("Wine showed steps", seen)
        # Each lock's well stays until the next lock: a step seen in between shows it.
        for k, first in enumerate(locks):
            end = locks[k + 1] if k + 1 < len(locks) else len(steps)
            expect(any(first <= i < end for i in seen), "no page of the well after lock %d "
                   "(steps %d to %d) was seen" % (k + 1, first, end - 1))
        pieces = [steps[i][2] for i in [0] + locks[:-1]]
        rwlib.log("pieces previewed at the start and at each lock:", pieces)
        # The display goes on by itself: the next timed step shows a new random well.
        last = shown(tiles, run.screen.shot().crop(0, 0, 640, 480))
        run.wait_for("a timed step of the game-over display",
                     lambda img: [] if shown(tiles, img.crop(0, 0, 640, 480)) != last
                     else ["the same well"])
        run.screen.key("Escape")
        code = rwlib.wait_exit(run.proc, 30)
        expect(code == 0, "exit code %d after Escape" % code)
    finally:
        run.close()


if __name__ == "__main__":
    rwlib.main({"play": case_play, "missing_file": case_missing_file,
                "folder_table": case_folder_table, "read_only_save": case_read_only_save,
                "display_modes": case_display_modes, "windowed_start": case_windowed_start,
                "switch_away": case_switch_away, "keys_keep_playing": case_keys_keep_playing,
                "round_trips": case_round_trips, "small_desktop": case_small_desktop,
                "seeded_game": case_seeded_game, "command_line": case_command_line})
