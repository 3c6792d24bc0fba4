"""The display going away under a running game: the X server ends, or the
Wayland compositor, or the X server under that compositor and the compositor
with it. The game ends by itself, with exit code 0 as every end, and writes
nothing: only Escape saves.

  display_end.py CASE --program P --data D --xhelper X --out DIR

Each case kills only the server that it started itself, by its pid."""

import os
import signal
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside rwlib in the source tree
import realwindow  # noqa: E402
import rwlib  # noqa: E402
import wayland  # noqa: E402
from rwlib import expect  # noqa: E402

# Generous for a busy machine: the bound says "it ended", not how fast.
END_TIMEOUT_S = 10.0


def expect_quiet_end(proc, scores, before, what):
    """The program ends by itself after what happened, with 0, the score file as it was."""
    try:
        code = proc.wait(END_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        raise rwlib.Failure("the program still runs %.0f s after %s" % (END_TIMEOUT_S, what))
    expect(code == 0, "exit code %d after %s" % (code, what))
    expect(rwlib.file_state(scores) == before, "hiscores.txt was written after %s" % what)


def end_server(proc, sig):
    """A server the test started ends by this signal; it may have gone already."""
    rwlib.signal_pid(proc.pid, sig)
    proc.wait(rwlib.POLL_TIMEOUT_S)


# The X server the game's window is on, killed or told to end.
X11_ENDS = {
    "x11_server_killed": signal.SIGKILL,
    "x11_server_ends": signal.SIGTERM,
}


def x11_case(sig):
    def case(argv):
        o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
        tiles = rwlib.Tiles(o.data)
        run = realwindow.Run(o, rwlib.played_table())
        try:
            before = rwlib.file_state(run.scores)
            run.window()
            run.wait_for("the start screen", lambda img: rwlib.idle_problems(img, True))
            # A game on: frames going to the server when it goes.
            run.screen.key("Return")
            run.wait_for("the first piece", lambda img: rwlib.running_problems(img, tiles))
            end_server(run.xvfb.proc, sig)
            expect_quiet_end(run.proc, run.scores, before,
                             "the X server ended (%s)" % signal.Signals(sig).name)
        finally:
            run.close()
    return case


def x_server_then_compositor(desk):
    # Debian 12's weston outlives the X server it shows on, serving its clients on:
    # the game's display is still there. It goes once weston does.
    end_server(desk.xvfb.proc, signal.SIGKILL)
    end_server(desk.weston, signal.SIGKILL)


# Under weston as a native Wayland client: how the compositor goes.
WAYLAND_ENDS = {
    "wayland_compositor_killed": lambda desk: end_server(desk.weston, signal.SIGKILL),
    "wayland_compositor_ends": lambda desk: end_server(desk.weston, signal.SIGTERM),
    "wayland_x_server_killed": x_server_then_compositor,
}


def wayland_case(end):
    def case(argv):
        o = rwlib.options(argv, "--program", "--data", "--xhelper", "--out")
        desk = wayland.Desktop(o)
        try:
            scores = os.path.join(desk.game_dir, "hiscores.txt")
            before = rwlib.file_state(scores)
            desk.wait_for("the start screen in full screen", lambda img: rwlib.idle_problems(
                wayland.full_screen_page(img), True))
            end(desk)
            expect_quiet_end(desk.proc, scores, before, "the compositor went")
        finally:
            desk.close()
    return case


if __name__ == "__main__":
    cases = {name: x11_case(sig) for name, sig in X11_ENDS.items()}
    cases.update({name: wayland_case(end) for name, end in WAYLAND_ENDS.items()})
    rwlib.main(cases)
