"""The Linux program on native Wayland: weston's X11 back end on the test's own
Xvfb, the game with SDL_VIDEODRIVER=wayland and the decorations SDL loads.

  wayland.py CASE --program P --data D --xhelper X --out DIR

The screen is read through Xvfb (weston's output window fills it); keys go to
weston's window, which hands them to the focused Wayland client."""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside rwlib in the source tree
import rwlib  # noqa: E402
import scratch  # noqa: E402
from rwlib import expect, halved  # noqa: E402

# Room for the page at 2x in full screen, with bars above and below.
SCREEN = (1280, 1024)
SOCKET = "blokfall-wayland"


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
        self.xvfb = rwlib.Xvfb(*SCREEN)
        self.screen = rwlib.Screen(self.xvfb, o.xhelper, o.out)
        self.log = open(os.path.join(o.out, "wayland.log"), "wb")
        self.weston = self.proc = None
        env = self.xvfb.env({"XDG_RUNTIME_DIR": self.runtime,
                             "XDG_CONFIG_HOME": os.path.join(self.runtime, "config")})
        # Pixman: no GL needed on the test's Xvfb.
        self.weston = subprocess.Popen(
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
        game_env.update({"WAYLAND_DISPLAY": SOCKET, "SDL_VIDEODRIVER": "wayland"})
        self.proc = subprocess.Popen([os.path.abspath(o.program)], cwd=self.game_dir,
                                     env=game_env, stdout=self.log, stderr=subprocess.STDOUT)

    def wait_for(self, what, check):
        return self.screen.wait_for(what, check, alive=self.proc)

    def key(self, *names):
        self.screen.focus(self.output[0])
        self.screen.key(*names)

    def close(self):
        rwlib.stop_pid(self.proc)
        rwlib.stop_pid(self.weston)
        self.log.close()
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
