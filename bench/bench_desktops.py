"""The desktops the benchmark runs the game on, each on a private Xvfb: bare
(no window manager), openbox, and weston (its X11 back end on the Xvfb, the
game a native Wayland client). Each says what the game's environment is, which
processes besides the game a player pays for (the CPU rows add them up), and
how the game gets the keyboard. Every process started here is ended here, by
pid."""

import os
import shutil
import subprocess
import tempfile
import time

import bench_proc
import rwlib

WAIT_S = 60.0  # an upper bound for a busy machine

# weston with nothing of its own moving: no panel, no animations, no virtual
# keyboard, no idle fade.
WESTON_INI = """[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff000000
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
"""


# Where no displays are given, the bench's own start here, well above those
# people and other tools take first (:0 and up).
FIRST_OWN_DISPLAY = 300
OWN_DISPLAYS = 200


def displays():
    """The display numbers to try: BENCH_DISPLAYS ("N", "N-M", comma-separated)
    if given, else a range of the bench's own."""
    given = os.environ.get("BENCH_DISPLAYS", "").strip()
    if not given:
        return range(FIRST_OWN_DISPLAY, FIRST_OWN_DISPLAY + OWN_DISPLAYS)
    numbers = []
    for part in given.split(","):
        low, _, high = part.strip().partition("-")
        numbers += range(int(low), int(high or low) + 1)
    return numbers


def xvfb(width, height):
    """An Xvfb on the first of displays() whose lock no one holds: Xvfb takes the
    lock itself, so two runs at once never share a display."""
    last = None
    for number in displays():
        if os.path.exists("/tmp/.X%d-lock" % number):
            continue
        try:
            return rwlib.Xvfb(width, height, 24, display=number)
        except rwlib.Failure as e:
            last = e
    raise rwlib.Failure("no display free among %s: %s" % (os.environ.get("BENCH_DISPLAYS") or
                                                          "the bench's own", last))


def xdotool(xvfb, *args):
    return subprocess.run(["xdotool"] + list(args), env=xvfb.env(), stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=30).stdout.decode()


class Bare:
    """Xvfb alone: no window manager."""
    label = "no window manager"
    short = "bare"

    def __init__(self, size, log):
        self.size = size
        self.log = log
        self.tmp = tempfile.mkdtemp(prefix="blokfall-bench-desk-")
        self.xvfb = xvfb(size[0], size[1])
        self.extra = []

    def game_env(self, extra):
        return self.xvfb.env(extra)

    def cost_pids(self, game_pid):
        return [game_pid, self.xvfb.proc.pid] + self.extra

    def game_window(self, proc):
        deadline = time.monotonic() + WAIT_S
        while time.monotonic() < deadline and proc.poll() is None:
            found = xdotool(self.xvfb, "search", "--onlyvisible", "--name", "^Blokfall$").split()
            if found:
                return found[0]
            time.sleep(0.05)
        return None

    def focus(self, proc):
        wid = self.game_window(proc)
        if wid:
            xdotool(self.xvfb, "windowfocus", "--sync", wid)
        return wid is not None

    def stop(self):
        self.xvfb.stop()
        shutil.rmtree(self.tmp, ignore_errors=True)


class Openbox(Bare):
    label = "openbox"
    short = "openbox"

    def __init__(self, size, log):
        Bare.__init__(self, size, log)
        home = {"XDG_%s_HOME" % k: os.path.join(self.tmp, k.lower())
                for k in ("CONFIG", "CACHE", "DATA", "STATE")}
        ready = os.path.join(self.tmp, "wm-ready")
        # Ready once its --startup command runs, not when it first names itself.
        self.wm = subprocess.Popen(["openbox", "--sm-disable", "--startup", "touch " + ready],
                                   env=self.xvfb.env(home), stdout=log, stderr=subprocess.STDOUT)
        try:
            rwlib.poll("openbox", lambda: os.path.exists(ready) or None, timeout_s=WAIT_S, alive=self.wm)
        except Exception:
            self.stop()
            raise
        self.extra = [self.wm.pid]

    def stop(self):
        rwlib.stop_pid(self.wm)
        Bare.stop(self)


def wayland_settings():
    """BENCH_WAYLAND_ENV: NAME=VALUE settings, space-separated, for the game
    under weston only (say SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR=0); named in the
    rows' labels, so no figure hides them."""
    return dict(part.split("=", 1) for part in os.environ.get("BENCH_WAYLAND_ENV", "").split()
                if "=" in part)


class Weston(Bare):
    label = "weston (native Wayland%s)" % "".join(
        ", " + k + "=" + v for k, v in sorted(wayland_settings().items()))
    short = "weston"

    def __init__(self, size, log):
        Bare.__init__(self, size, log)
        self.runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(self.runtime, 0o700)
        ini = os.path.join(self.tmp, "weston.ini")
        with open(ini, "w") as f:
            f.write(WESTON_INI)
        self.socket = "blokfall-bench"
        # pixman: the software renderer, as the game's own present is software.
        self.wm = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--width=%d" % size[0],
             "--height=%d" % size[1], "--socket=" + self.socket, "--config=" + ini],
            env=self.xvfb.env({"XDG_RUNTIME_DIR": self.runtime}), stdout=log, stderr=subprocess.STDOUT)
        try:
            self.window = rwlib.poll(
                "weston's output window",
                lambda: (os.path.exists(os.path.join(self.runtime, self.socket)) and
                         (xdotool(self.xvfb, "search", "--onlyvisible", "--class", "Weston").split()
                          or [None])[0]) or None,
                timeout_s=WAIT_S, alive=self.wm)
        except Exception:
            self.stop()
            raise
        xdotool(self.xvfb, "windowfocus", "--sync", self.window)

    def game_env(self, extra):
        env = self.xvfb.env({"XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": self.socket,
                             "SDL_VIDEODRIVER": "wayland"})
        env.pop("DISPLAY", None)
        env.update(wayland_settings())
        env.update(extra)
        return env

    def cost_pids(self, game_pid):
        helpers = [p for p in bench_proc.children(self.wm.pid) if p != game_pid]
        return [game_pid, self.xvfb.proc.pid, self.wm.pid] + helpers

    def game_window(self, proc):
        return None

    def focus(self, proc):
        # weston's own window has the X keyboard; weston gives it to the game.
        xdotool(self.xvfb, "windowfocus", "--sync", self.window)
        return True

    def stop(self):
        rwlib.stop_pid(self.wm)
        Bare.stop(self)


KINDS = {"bare": Bare, "openbox": Openbox, "weston": Weston}
