"""The Linux program in a real window, under its own Xvfb, played with xdotool.

  realwindow.py CASE --program P --data D --xhelper X --out DIR

Each case starts the program in a temporary copy of the data folder and checks
the screens a player sees, the exit code and what is left in hiscores.txt."""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside rwlib in the source tree
import rwlib  # noqa: E402
from rwlib import expect, halved  # noqa: E402


class Run:
    """One start of the program on its own X server."""

    def __init__(self, o, table, size=(640, 480), env=None, name="run", wrap=(), drop=()):
        self.o = o
        self.dir = rwlib.make_game_dir(o.data, table)
        self.scores = os.path.join(self.dir, "hiscores.txt")
        self.xvfb = self.log = self.proc = None
        try:
            self.xvfb = rwlib.Xvfb(*size)
            self.screen = rwlib.Screen(self.xvfb, o.xhelper, o.out)
            self.log_path = os.path.join(o.out, name + ".log")
            self.log = open(self.log_path, "wb")
            env = self.xvfb.env(env)
            for name in drop:
                env.pop(name, None)
            self.proc = rwlib.spawn(list(wrap) + [os.path.abspath(o.program)], cwd=self.dir,
                                    env=env, stdout=self.log, stderr=subprocess.STDOUT)
        except BaseException:
            self.close()
            raise

    def window(self, size=None):
        wid = rwlib.wait_for_window(self.screen, "Blokfall", alive=self.proc, size=size)
        self.screen.focus(wid[0])
        return wid

    def wait_for(self, what, check, window=None):
        return self.screen.wait_for(what, check, window=window, alive=self.proc)

    def exit_code(self):
        return rwlib.wait_exit(self.proc)

    def close(self):
        rwlib.stop_pid(self.proc)
        if self.log:
            self.log.close()
        if self.xvfb:
            self.xvfb.stop()
        rwlib.scratch.remove(self.dir)


def case_play(argv):
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    tiles = rwlib.Tiles(o.data)
    table = rwlib.played_table()
    run = Run(o, table)
    try:
        run.window()
        idle = run.wait_for("the start screen", lambda img: rwlib.idle_problems(img, True, tiles=tiles))
        rwlib.check_level_keys(run, idle)
        run.screen.key("Return")
        run.wait_for("the first piece", lambda img: rwlib.running_problems(img, tiles))
        run.screen.key("Pause")
        run.wait_for("the paused screen", lambda img: rwlib.paused_problems(img, tiles))
        run.screen.key("Pause")
        run.wait_for("the piece back after the pause",
                     lambda img: rwlib.running_problems(img, tiles, first_piece=False))
        run.screen.key("Escape")
        code = run.exit_code()
        expect(code == 0, "exit code %d after Escape" % code)
        state = rwlib.file_state(run.scores)
        expect(state is not None and state[0] == table,
               "hiscores.txt after Escape: %r, not the bytes it had" % (state and state[0]))
    finally:
        run.close()


def case_delete(argv):
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    run = Run(o, rwlib.played_table())
    try:
        run.window()
        run.wait_for("the start screen", lambda img: rwlib.idle_problems(img, True))
        run.screen.key("Delete")
        run.wait_for("the cleared table",
                     lambda img: rwlib.text_problems(img, rwlib.IDLE, rwlib.NAMES + rwlib.NOT_IDLE))
        run.screen.key("Escape")
        code = run.exit_code()
        expect(code == 0, "exit code %d after Escape" % code)
        state = rwlib.file_state(run.scores)
        expect(state is not None and state[0] == rwlib.FRESH_TABLE,
               "hiscores.txt after Delete and Escape: %r, not the fresh table" % (state and state[0]))
    finally:
        run.close()


def case_missing_file(argv):
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    run = Run(o, None)
    try:
        # The game's own window is still there behind the box, at the screen's size.
        box = rwlib.poll("a message box captioned 'Blokfall'",
                         lambda: next((w for w in run.screen.windows("Blokfall")
                                       if (w[3], w[4]) != run.xvfb.size), None),
                         alive=run.proc)
        img = run.screen.shot(box[0])
        expect(len(set(img.pixel(x, y) for y in range(0, img.height, 2)
                       for x in range(0, img.width, 2))) > 2,
               "the message box shows nothing; see %s" % run.screen.keep(img, "box"))
        expect(run.proc.poll() is None, "the program did not wait for the message box")
        run.screen.focus(box[0])
        run.screen.key("Return")
        code = run.exit_code()
        expect(code == 0, "exit code %d after the message box" % code)
        expect(not os.path.exists(run.scores), "hiscores.txt was created")
    finally:
        run.close()


def case_window_close(argv):
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    run = Run(o, rwlib.played_table())
    try:
        before = rwlib.file_state(run.scores)
        wid = run.window()
        run.wait_for("the start screen", lambda img: rwlib.idle_problems(img, True))
        run.screen.close(wid[0])
        code = run.exit_code()
        expect(code == 0, "exit code %d after a close by the window system" % code)
        expect(rwlib.file_state(run.scores) == before, "hiscores.txt was touched by a close")
    finally:
        run.close()


def frame_problems(img, frame, label):
    if (img.width, img.height) != (frame.width, frame.height):
        return ["%s is %d x %d" % (label, img.width, img.height)]
    if img.rgb != frame.rgb:
        differ = sum(1 for i in range(0, len(img.rgb), 3) if img.rgb[i:i + 3] != frame.rgb[i:i + 3])
        return ["%s differs from the full-screen frame in %d pixels" % (label, differ)]
    return []


def letterbox_crop(size):
    """The page's place on a screen of that size: as large as fits, 4:3 kept, centred."""
    w, h = size
    pw, ph = (h * 4 // 3, h) if w * 3 > h * 4 else (w, w * 3 // 4)
    return (w - pw) // 2, (h - ph) // 2, pw, ph


def case_windowed(argv):
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    tiles = rwlib.Tiles(o.data)
    # The full-screen frame on a 640 x 480 screen, to compare with.
    run = Run(o, rwlib.played_table(), name="fullscreen")
    try:
        run.window()
        full = run.wait_for("the full-screen start screen",
                            lambda img: rwlib.idle_problems(img, True, tiles=tiles))
        run.screen.key("Escape")
        expect(run.exit_code() == 0, "the full-screen run did not end with 0")
    finally:
        run.close()
    # A screen that holds the page at 2x in the window with room above and below,
    # so that the window cannot pass for full screen, which shows the page at 2x too.
    size = (1280, 1024)
    table = rwlib.played_table()
    run = Run(o, table, size=size, env={"BLOKFALL_WINDOWED": "1"}, name="windowed")
    try:
        before = rwlib.file_state(run.scores)
        wid = run.window()
        expect((wid[3], wid[4]) == (1280, 960),
               "the window's client area is %d x %d, not 1280 x 960" % (wid[3], wid[4]))
        run.wait_for("the start screen in a window",
                     lambda img: frame_problems(halved(img), full, "the window"), window=wid[0])
        page = letterbox_crop(size)
        for turn in ("the full screen", "the window again"):
            run.screen.key("alt+Return")
            if turn == "the full screen":
                wid = rwlib.wait_for_window(run.screen, "Blokfall", alive=run.proc, size=size)
                run.wait_for(turn, lambda img: frame_problems(halved(img.crop(*page)), full, turn),
                             window=wid[0])
            else:
                wid = rwlib.wait_for_window(run.screen, "Blokfall", alive=run.proc,
                                            size=(1280, 960))
                run.wait_for(turn, lambda img: frame_problems(halved(img), full, turn),
                             window=wid[0])
        run.screen.key("Escape")
        expect(run.exit_code() == 0, "the windowed run did not end with 0")
        after = rwlib.file_state(run.scores)
        expect(after[0] == table and after[1] != before[1], "Escape in the window did not save")
    finally:
        run.close()


def case_large_screen(argv):
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    tiles = rwlib.Tiles(o.data)
    # 1920 x 1080 holds the page at 2x, not at 3x. No window manager runs, so no
    # frame comes and none is made room for: the client area is centred.
    run = Run(o, rwlib.played_table(), size=(1920, 1080), env={"BLOKFALL_WINDOWED": "1"},
              name="large")
    try:
        wid = run.window()
        expect((wid[3], wid[4]) == (1280, 960),
               "the window's client area is %d x %d, not 1280 x 960" % (wid[3], wid[4]))
        left, top = wid[1], wid[2]
        right, bottom = 1920 - (left + wid[3]), 1080 - (top + wid[4])
        expect(abs(left - right) <= 1 and abs(top - bottom) <= 1,
               "not centred: %d pixels left of it, %d right, %d above, %d below" %
               (left, right, top, bottom))
        run.wait_for("the start screen at 2x in the window",
                     lambda img: rwlib.idle_problems(halved(img), True, tiles=tiles), window=wid[0])
        run.screen.key("Escape")
        code = run.exit_code()
        expect(code == 0, "exit code %d after Escape" % code)
    finally:
        run.close()


def case_small_screen_window(argv):
    """The window on a 640 x 480 screen with no window manager: no frame is made
    room for, so the window is the whole screen at 1x; the game plays in it."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    tiles = rwlib.Tiles(o.data)
    run = Run(o, rwlib.played_table(), env={"BLOKFALL_WINDOWED": "1"}, name="small")
    try:
        wid = run.window()
        expect(wid[1:] == (0, 0, 640, 480),
               "the window's client area is %d x %d at (%d, %d), not 640 x 480 at (0, 0)" %
               (wid[3], wid[4], wid[1], wid[2]))
        run.wait_for("the start screen in the window",
                     lambda img: rwlib.idle_problems(img, True, tiles=tiles), window=wid[0])
        run.screen.key("Return")
        rwlib.piece_moves_and_falls(lambda what, check: run.wait_for(what, check, window=wid[0]),
                                    run.screen.key, tiles)
        run.screen.key("Escape")
        code = run.exit_code()
        expect(code == 0, "exit code %d after Escape" % code)
    finally:
        run.close()


def quiet_start_problems(trace_path, program):
    """What a start under strace did that it need not: programs run besides the
    game (dbus-launch along the PATH), X connections past SDL's two (its own and
    the one its wake-up is sent on), a compose table looked for or read."""
    with open(trace_path, errors="replace") as f:
        calls = [line for line in f if "resumed>" not in line]
    problems = []
    execs = [c.strip() for c in calls if "execve(" in c]
    if len(execs) != 1 or os.path.abspath(program) not in execs[0]:
        problems.append("programs run: %s" % execs)
    x_connects = [c for c in calls if "connect(" in c and "X11-unix" in c]
    if len(x_connects) != 2:
        problems.append("%d X connections, not SDL's 2" % len(x_connects))
    compose = [c.strip() for c in calls if "open" in c and "ompose" in c]
    if compose:
        problems.append("a compose table looked for: %s" % compose[:3])
    return problems


def case_quiet_start(argv):
    """With no session bus named, a dbus-launch on the PATH and a compose table of
    the player's own: the start runs nothing, connects to the X server only as
    SDL does, reads no compose table; then the game plays and ends as ever."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out", "--strace")
    tiles = rwlib.Tiles(o.data)
    home = rwlib.scratch.folder("quiet-home")
    bin_dir = os.path.join(home, "bin")
    os.mkdir(bin_dir)
    marker = os.path.join(home, "dbus-launch-ran")
    with open(os.path.join(bin_dir, "dbus-launch"), "w") as f:
        f.write("#!/bin/sh\ntouch '%s'\nexit 1\n" % marker)
    os.chmod(os.path.join(bin_dir, "dbus-launch"), 0o755)
    with open(os.path.join(home, ".XCompose"), "w") as f:
        f.write("include \"%L\"\n")
    trace_path = os.path.join(o.out, "start.strace")
    env = {"HOME": home, "PATH": bin_dir + os.pathsep + os.environ.get("PATH", "")}
    run = Run(o, rwlib.played_table(), env=env, name="quiet",
              wrap=(o.strace, "-f", "-qq", "-e", "trace=execve,connect,openat,open",
                    "-o", trace_path),
              drop=("DBUS_SESSION_BUS_ADDRESS", "XCOMPOSEFILE", "XMODIFIERS"))
    try:
        run.window()
        run.wait_for("the start screen", lambda img: rwlib.idle_problems(img, True, tiles=tiles))
        run.screen.key("Return")
        rwlib.piece_moves_and_falls(run.wait_for, run.screen.key, tiles)
        run.screen.key("Escape")
        code = run.exit_code()
        expect(code == 0, "exit code %d after Escape" % code)
        expect(not os.path.exists(marker), "dbus-launch ran")
        problems = quiet_start_problems(trace_path, o.program)
        expect(not problems, "; ".join(problems))
    finally:
        run.close()
        rwlib.scratch.remove(home)


if __name__ == "__main__":
    rwlib.main({
        "play": case_play,
        "delete": case_delete,
        "missing_file": case_missing_file,
        "window_close": case_window_close,
        "windowed": case_windowed,
        "large_screen": case_large_screen,
        "small_screen_window": case_small_screen_window,
        "quiet_start": case_quiet_start,
    })
