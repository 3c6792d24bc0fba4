"""The built game in one desktop, for the benchmark: its own working folder
(the bitmaps and a played score table, so a lost game of few lines asks for no
name), its flip log, its variables read from its memory, keys through xkeys,
and the way to each screen a player meets."""

import os
import random
import shutil
import subprocess
import time

import bench_proc
import rwlib

WAIT_S = 60.0  # an upper bound for a busy machine


class GameError(Exception):
    pass


class Game:
    def __init__(self, o, desktop, windowed, label):
        self.o, self.desktop = o, desktop
        self.dir = rwlib.make_game_dir(o.data, rwlib.played_table())
        self.flip_log = os.path.join(self.dir, "flips.txt")
        self.log = open(os.path.join(o.out, label + ".log"), "wb")
        extra = {"BLOKFALL_FLIP_LOG": self.flip_log}
        if windowed:
            extra["BLOKFALL_WINDOWED"] = "1"
        self.proc = subprocess.Popen([os.path.abspath(o.program)], cwd=self.dir,
                                     env=desktop.game_env(extra), stdout=self.log,
                                     stderr=subprocess.STDOUT)
        self.vars = bench_proc.GameVars(o.program)
        self.vars.attach(self.proc.pid)

    # ---- looking -------------------------------------------------------------

    def alive(self):
        return self.proc.poll() is None

    def check_alive(self, what):
        if not self.alive():
            raise GameError("the game ended with code %s %s" % (self.proc.returncode, what))

    def var(self, name):
        return self.vars.get(name)

    def flips(self):
        try:
            with open(self.flip_log) as f:
                return [int(v) for v in f.read().split()]
        except (OSError, ValueError):
            return []

    def wait(self, what, test, timeout_s=WAIT_S):
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            self.check_alive("before " + what)
            if test():
                return
            time.sleep(0.01)
        raise GameError("not within %.0f s: %s" % (timeout_s, what))

    def wait_var(self, name, value, timeout_s=WAIT_S):
        self.wait("%s = %s" % (name, value), lambda: self.var(name) == value, timeout_s)

    def cost_pids(self):
        return self.desktop.cost_pids(self.proc.pid)

    def peak_kb(self):
        return bench_proc.status_kb(self.proc.pid, "VmHWM")

    def rss_kb(self):
        return bench_proc.status_kb(self.proc.pid, "VmRSS")

    # ---- doing ---------------------------------------------------------------

    def ready(self):
        """Keys are taken (the game says so where its binary names the guard),
        the keyboard is the game's and its first frames are up."""
        if self.vars.offsets.get("keys_live") is not None:
            self.wait_var("keys_live", 1)
        else:
            self.wait("the first flip", lambda: self.flips() or self.desktop.game_window(self.proc))
        if not self.desktop.focus(self.proc):
            self.check_alive("before its window")
            raise GameError("no window of the game's to focus")
        time.sleep(1.0)

    def keys(self, *names, delay_ms=30):
        r = subprocess.run([self.o.xkeys, "tap", str(delay_ms)] + list(names),
                           env=self.desktop.xvfb.env(), stderr=subprocess.PIPE, timeout=60)
        if r.returncode != 0:
            raise GameError("xkeys: " + r.stderr.decode(errors="replace").strip())

    def set_level(self, level):
        now = self.var("level")
        if now is None:
            raise GameError("the game's level cannot be read")
        if now != level:
            self.keys(*(["KP_Add"] * (level - now) if level > now else ["KP_Subtract"] * (now - level)))
        self.wait_var("level", level, 10)

    def start_playing(self):
        self.keys("Return")
        self.wait_var("playing", 1, 10)

    def lose(self):
        """Down, a few at a time and only as fast as the game draws them, until
        the game is lost: the game-over display, with no keys left queued."""
        deadline = time.monotonic() + WAIT_S
        while self.var("game_over") != 1:
            self.check_alive("while losing a game")
            if time.monotonic() > deadline:
                raise GameError("no game over within %.0f s of Down" % WAIT_S)
            before = len(self.flips())
            self.keys("Down", "Down", "Down", "Down", delay_ms=5)
            # Full screen logs a flip a key; elsewhere a fixed pace.
            end = time.monotonic() + 0.5
            while len(self.flips()) < before + 4 and time.monotonic() < end and before > 0:
                time.sleep(0.005)
            if before == 0:
                time.sleep(0.12)

    def after_game_over(self):
        """The display ends by itself; a name asked for is given at once."""
        self.wait("the game-over display to end", lambda: self.var("game_over") == 0, 15)
        if self.var("enteringhiscore") == 1:
            self.keys("Return")
            self.wait_var("enteringhiscore", 0, 10)

    def play_a_little(self, rng):
        """One scripted move: a new game when none runs, else a move or a turn."""
        if self.var("enteringhiscore") == 1:
            self.keys("b", "Return")
        elif self.var("playing") == 0 and self.var("game_over") == 0:
            self.keys("Return")
        else:
            self.keys(rng.choice(("Left", "Right", "Up", "Down", "Down")))

    def quit(self):
        """Escape: the exit code, or None if the program does not end."""
        self.keys("Escape")
        try:
            return self.proc.wait(30)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        rwlib.stop_pid(self.proc)
        self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)


def new_rng():
    return random.Random(19)
