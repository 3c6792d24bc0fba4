"""A real-window fixture whose program cannot start leaves nothing it started
running: not its Xvfb, not its desktop (openbox, weston and the shell's clients).

  failed_start.py FIXTURE --data D --xhelper X --out DIR

The fixture's own case runs with a program path that does not exist, so its
servers come up and only the game fails. The run carries a mark in its
environment, which every process it starts inherits; once it has ended, no
process may carry it."""

import os
import subprocess
import sys
import uuid

sys.dont_write_bytecode = True  # no __pycache__ beside rwlib in the source tree
import rwlib  # noqa: E402
import scratch  # noqa: E402
from rwlib import expect  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MARK = "BLOKFALL_FIXTURE_RUN"

# fixture -> the script and the case that start it, and what else the case asks for.
FIXTURES = {
    "bare": ("realwindow.py", "play", []),
    "openbox": ("window_manager.py", "small_desktop", ["--icon", os.devnull]),
    "weston": ("wayland.py", "play_and_switch", []),
}


def names(pids):
    found = []
    for pid in pids:
        try:
            with open("/proc/%d/comm" % pid) as f:
                found.append("%s (%d)" % (f.read().strip(), pid))
        except OSError:
            pass
    return found


def case(fixture, argv):
    o = rwlib.options(argv, "--data", "--xhelper", "--out")
    script, case_name, extra = FIXTURES[fixture]
    with scratch.Folder("failed-start") as tmp:
        missing = os.path.join(tmp, "blokfall")
        mark = "%s=%s" % (MARK, uuid.uuid4().hex)
        env = dict(os.environ)
        env[MARK] = mark.split("=", 1)[1]
        r = subprocess.run([sys.executable, os.path.join(HERE, script), case_name,
                            "--program", missing, "--data", o.data, "--xhelper", o.xhelper,
                            "--out", os.path.join(o.out, "run")] + extra,
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=90)
        out = r.stdout.decode(errors="replace")
        rwlib.log(out)
        # Weston's shell clients end on their own once weston has gone: a moment.
        try:
            rwlib.poll("the run's processes gone",
                       lambda: None if rwlib.pids_with_env(mark) else [], timeout_s=10)
        except rwlib.Failure:
            pass
        left = rwlib.pids_with_env(mark)
        left_names = names(left)
        for pid in left:
            rwlib.signal_pid(pid, 9)
        expect(not left, "left running after the failed start: %s" % ", ".join(left_names))
        # The game is the last the fixture starts: its failure means the servers were up.
        expect(r.returncode == 1 and ("FAILED: %s could not start" % missing) in out,
               "the run did not fail at the game's start (exit %d)" % r.returncode)


if __name__ == "__main__":
    rwlib.main({name: (lambda argv, name=name: case(name, argv)) for name in FIXTURES})
