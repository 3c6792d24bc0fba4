"""The Windows build under Wine, for the benchmark: CPU of the game and
wineserver on the start screen, where Wine and the Windows build are there."""

import os
import shutil
import subprocess
import tempfile
import time
import zipfile

import bench_desktops
import bench_proc
import rwlib

WINE_DESKTOP = "Default - Wine desktop"
PHASE_S = 10.0
SETTLE_S = 1.0
WAIT_S = 60.0


def wait_for_window(xvfb, name, proc):
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            raise RuntimeError("the program ended with code %s before its window" % proc.returncode)
        if bench_desktops.xdotool(xvfb, "search", "--onlyvisible", "--name", "^%s$" % name).split():
            return
        time.sleep(0.1)
    raise RuntimeError("no window named %r within %.0f s" % (name, WAIT_S))


def wine_cpu(o):
    tmp = tempfile.mkdtemp(prefix="blokfall-bench-wine-")
    prefix = os.path.abspath(o.wine_prefix)
    xvfb = log = server = None
    procs = []
    try:
        with zipfile.ZipFile(o.zip) as z:
            z.extractall(tmp)
        setup = subprocess.run([o.wine_setup, prefix], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, timeout=600)
        if setup.returncode != 0:
            raise RuntimeError("wine-setup failed: " + setup.stdout.decode(errors="replace")[-500:])
        xvfb = bench_desktops.xvfb(640, 480)
        env = xvfb.env({"WINEPREFIX": prefix, "WINEARCH": "win32", "WINEDEBUG": "-all",
                        "WINEDLLOVERRIDES": "mscoree,mshtml="})
        log = open(os.path.join(o.out, "wine.log"), "wb")
        # Our own server first, so that every Wine process of this run uses it.
        server = subprocess.Popen(["wineserver", "-f", "-p"], env=env, stdout=log, stderr=subprocess.STDOUT)
        game = subprocess.Popen(["wine", "blokfall.exe"], cwd=os.path.join(tmp, "blokfall"), env=env,
                                stdout=log, stderr=subprocess.STDOUT)
        procs.append(game)
        wait_for_window(xvfb, WINE_DESKTOP, game)
        deadline = time.monotonic() + WAIT_S
        pid = None
        while pid is None and time.monotonic() < deadline:
            pid = rwlib.wine_game_pid(prefix)
            time.sleep(0.1)
        if pid is None:
            raise RuntimeError("no blokfall.exe process")
        time.sleep(3 * SETTLE_S)  # Wine's own start-up done, the start screen up
        return bench_proc.cpu_percent([pid, server.pid], PHASE_S)
    finally:
        for proc in procs:
            if proc.poll() is None:
                proc.terminate()
        for pid in rwlib.wine_prefix_pids(prefix):
            if server is None or pid != server.pid:
                rwlib.signal_pid(pid, 15)
        if server is not None:
            # It ends last: it writes the registry out as it goes.
            server.terminate()
            try:
                server.wait(60)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
        for pid in rwlib.wine_prefix_pids(prefix):
            rwlib.signal_pid(pid, 9)
        for proc in procs:
            proc.wait()
        if xvfb:
            xvfb.stop()
        if log:
            log.close()
        shutil.rmtree(tmp, ignore_errors=True)


def wine_rows(o, row, say):
    figure, target = "CPU under Wine, game + wineserver, start screen", "at most 5%"
    why = None
    if not (shutil.which("wine") and shutil.which("wineserver")):
        why = "Wine is not installed"
    elif not o.zip or not os.path.isfile(o.zip):
        why = "no Windows build (it needs MinGW-w64)"
    if why:
        row(figure, "skipped: " + why, "", target, "skipped")
        return
    say("the Windows build under Wine")
    try:
        cpu = wine_cpu(o)
        row(figure, "%.1f%% of a core" % cpu, "", target, "yes" if cpu <= 5 else "NO")
    except Exception as e:
        row(figure, "not measured: %s" % e, "", target, "NO")
