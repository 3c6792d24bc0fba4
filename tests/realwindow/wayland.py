"""The Linux program on native Wayland: weston's X11 back end on the test's own
Xvfb, the game with SDL_VIDEODRIVER=wayland and the decorations SDL loads.

  wayland.py CASE --program P --data D --xhelper X --out DIR

The screen is read through Xvfb (weston's output window fills it); keys go to
weston's window, which hands them to the Wayland client that has its keyboard.

The X focus is never moved while weston runs. Moved, weston's X11 back end
takes the keyboard from its client at the focus-out and gives it back only if
the focus-in and the keymap event that follows it come in one read; under load
they come apart, and the game is left without the keyboard, every key lost.
The server's own focus, the window under the pointer, is weston's output,
which fills the screen: keys reach weston with no focus change at all."""

import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside rwlib in the source tree
import rwlib  # noqa: E402
import scratch  # noqa: E402
from rwlib import expect, halved  # noqa: E402

# Room for the page at 2x in full screen, with bars above and below.
SCREEN = (1280, 1024)
SOCKET = "blokfall-wayland"
# An event the game's libwayland logs (WAYLAND_DEBUG=client): the keyboard's focus coming or going.
KEYBOARD_FOCUS = re.compile(rb"^\[[0-9. ]+\] wl_keyboard@[0-9]+\.(enter|leave)\(", re.M)


def full_screen_page(img):
    """The page of the full screen: 2x between bars, halved back to 1x."""
    w, h = SCREEN
    ph = w * 3 // 4
    return halved(img.crop(0, (h - ph) // 2, w, ph))


def panel_shows(img):
    """Weston's panel, along the top of its output, is drawn."""
    return {img.pixel(x, 8) for x in range(0, SCREEN[0], 8)} != {(0, 0, 0)}


class Desktop:
    """Xvfb, weston on it with a runtime folder of its own, and the game as its client."""

    def __init__(self, o):
        self.o = o
        self.runtime = scratch.folder("wl")
        os.chmod(self.runtime, 0o700)
        self.game_dir = rwlib.make_game_dir(o.data, rwlib.played_table())
        self.xvfb = self.log = self.game_log = self.weston = self.proc = None
        try:
            self.start()
        except BaseException:
            self.close()
            raise

    def start(self):
        o = self.o
        self.xvfb = rwlib.Xvfb(*SCREEN)
        self.screen = rwlib.Screen(self.xvfb, o.xhelper, o.out)
        self.log = open(os.path.join(o.out, "wayland.log"), "wb")
        env = self.xvfb.env({"XDG_RUNTIME_DIR": self.runtime,
                             "XDG_CONFIG_HOME": os.path.join(self.runtime, "config")})
        # Pixman: no GL needed on the test's Xvfb.
        self.weston = rwlib.spawn(
            ["weston", "--backend=x11-backend.so", "--socket=" + SOCKET, "--use-pixman",
             "--width=%d" % SCREEN[0], "--height=%d" % SCREEN[1], "--idle-time=0"],
            env=env, stdout=self.log, stderr=subprocess.STDOUT)
        rwlib.poll("weston's socket", lambda: os.path.exists(os.path.join(self.runtime, SOCKET))
                   or None, alive=self.weston)
        self.output = rwlib.wait_for_window(self.screen, "Weston Compositor - screen0",
                                            alive=self.weston)
        # The shell's own clients start after the compositor and take the keyboard
        # as they come up: the game starts once the panel shows, so that the keys
        # sent to it are not the shell's.
        self.screen.wait_for("weston's panel", lambda img: [] if panel_shows(img)
                             else ["no panel yet"], alive=self.weston)
        game_env = dict(env)
        game_env.pop("DISPLAY", None)  # no way back to X11
        # libwayland's log of the game's side: whether it holds the keyboard.
        game_env.update({"WAYLAND_DISPLAY": SOCKET, "SDL_VIDEODRIVER": "wayland",
                         "WAYLAND_DEBUG": "client"})
        self.game_log_path = os.path.join(o.out, "game.log")
        self.game_log = open(self.game_log_path, "wb")
        self.proc = rwlib.spawn([os.path.abspath(o.program)], cwd=self.game_dir, env=game_env,
                                stdout=self.game_log, stderr=subprocess.STDOUT)

    def wait_for(self, what, check):
        return self.screen.wait_for(what, check, alive=self.proc)

    def keyboard_problems(self):
        """Whether weston's last word to the game on its keyboard was an enter."""
        with open(self.game_log_path, "rb") as f:
            events = KEYBOARD_FOCUS.findall(f.read())
        if not events:
            return ["weston never gave the game the keyboard"]
        if events[-1] != b"enter":
            return ["weston took the keyboard from the game (%s)" % b", ".join(events).decode()]
        return []

    def key(self, *names):
        problems = self.keyboard_problems()
        expect(not problems, "before %s: %s; see %s" % (
            " ".join(names), "; ".join(problems), self.game_log_path))
        self.screen.key(*names)

    def close(self):
        rwlib.stop_pid(self.proc)
        rwlib.stop_pid(self.weston)
        for log in (self.log, self.game_log):
            if log:
                log.close()
        if self.xvfb:
            self.xvfb.stop()
        scratch.remove(self.game_dir)
        scratch.remove(self.runtime)


def case_play_and_switch(argv):
    """Full screen: the start screen, a piece that moves and falls; Alt+Enter to the
    window, where the game goes on; Alt+Enter back; Escape ends it with 0."""
    o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
    tiles = rwlib.Tiles(o.data)
    desk = Desktop(o)
    try:
        desk.wait_for("the start screen in full screen", lambda img: rwlib.idle_problems(
            full_screen_page(img), True, tiles=tiles))
        desk.key("Return")
        rwlib.piece_moves_and_falls(desk.wait_for, desk.key, tiles, crop=full_screen_page)

        desk.key("alt+Return")
        # The window is the size the game asks less the frame it guesses, so the page
        # shows scaled in it; weston places it, somewhere below its panel.
        window_area = (0, 40, SCREEN[0], SCREEN[1] - 40)

        def in_window(img):
            problems = []
            if not panel_shows(img):
                problems.append("no weston panel above: still full screen")
            if not rwlib.running_problems(full_screen_page(img), tiles, first_piece=False):
                problems.append("the full-screen page still shows")
            return problems
        first = desk.wait_for("the game in a window", in_window).crop(*window_area).rgb
        desk.wait_for("the game going on in the window",
                      lambda img: [] if not in_window(img) and img.crop(*window_area).rgb != first
                      else ["the window as before"] + in_window(img))

        desk.key("alt+Return")
        desk.wait_for("the full screen again", lambda img: rwlib.running_problems(
            full_screen_page(img), tiles, first_piece=False))
        desk.key("Escape")
        code = rwlib.wait_exit(desk.proc)
        expect(code == 0, "exit code %d after Escape" % code)
    finally:
        desk.close()


if __name__ == "__main__":
    rwlib.main({"play_and_switch": case_play_and_switch})
