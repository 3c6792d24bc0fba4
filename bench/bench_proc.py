"""What /proc tells the benchmark of a process: its CPU time (every thread's,
in nanoseconds), its memory, its children, and the game's own variables read
from its memory (the game keeps its state in program-wide variables, so the
bench knows which screen is up without a screenshot, in any desktop)."""

import os
import subprocess
import time


def cpu_ns(pids):
    """Time on a CPU so far of every thread of the processes, in nanoseconds."""
    total = 0
    for pid in pids:
        try:
            tasks = os.listdir("/proc/%d/task" % pid)
        except OSError:
            continue
        for task in tasks:
            try:
                with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                    total += int(f.read().split()[0])
            except (OSError, ValueError, IndexError):
                pass
    return total


def cpu_percent(pids, seconds):
    """Per cent of one core the processes used together over seconds of wall time."""
    t0, c0 = time.monotonic(), cpu_ns(pids)
    time.sleep(seconds)
    t1, c1 = time.monotonic(), cpu_ns(pids)
    return 100.0 * (c1 - c0) / 1e9 / (t1 - t0)


def status_kb(pid, key):
    """A field of /proc/PID/status (VmRSS, VmHWM: kB; Threads: a count), or None."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def children(pid):
    """The pids of the process's children, and theirs."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                data = f.read()
        except OSError:
            continue
        if int(data[data.rindex(")") + 2:].split()[1]) == pid:
            found.append(int(entry))
    return found + [g for c in found for g in children(c)]


class GameVars:
    """The game's program-wide variables, by the symbols of its binary, read
    from a running copy's memory. A name the binary lacks reads as None."""

    NAMES = {"playing": "playing", "paused": "paused", "game_over": "game_over", "level": "level",
             "enteringhiscore": "enteringhiscore", "windowed": "windowed",
             "keys_live": "_ZL9keys_live"}

    def __init__(self, program):
        self.program = os.path.realpath(program)
        out = subprocess.run(["nm", self.program], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout.decode()
        symbols = {}
        for line in out.splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[1] in "BbDd":
                symbols[parts[2]] = int(parts[0], 16)
        self.offsets = {name: symbols.get(sym) for name, sym in self.NAMES.items()}
        with open(self.program, "rb") as f:
            self.pie = f.read(18)[16] == 3  # ET_DYN: loaded at a base of its own
        self.pid = self.base = self.mem = None

    def attach(self, pid):
        self.pid = pid
        self.base = None

    def _base(self):
        if not self.pie:
            return 0
        with open("/proc/%d/maps" % self.pid) as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 6 and parts[5] == self.program and int(parts[2], 16) == 0:
                    return int(parts[0].split("-")[0], 16)
        return None

    def get(self, name):
        offset = self.offsets.get(name)
        if offset is None or self.pid is None:
            return None
        try:
            if self.base is None:
                self.base = self._base()
                if self.base is None:
                    return None
            with open("/proc/%d/mem" % self.pid, "rb") as mem:
                data = os.pread(mem.fileno(), 4, self.base + offset)
        except OSError:
            return None
        return int.from_bytes(data, "little", signed=True) if len(data) == 4 else None
