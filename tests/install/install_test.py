"""The install for players: cmake --install into a temporary prefix, then the
launcher under its own Xvfb with a temporary XDG_DATA_HOME.

  install_test.py --build B --rwlib DIR --xhelper X --out DIR"""

import argparse
import os
import shutil
import subprocess
import sys


def options():
    p = argparse.ArgumentParser()
    for name in ("--build", "--rwlib", "--xhelper", "--out"):
        p.add_argument(name, required=True)
    o = p.parse_args()
    shutil.rmtree(o.out, ignore_errors=True)
    os.makedirs(o.out)
    return o


o = options()
sys.path[:0] = [o.rwlib, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support")]
sys.dont_write_bytecode = True  # no __pycache__ beside rwlib or scratch in the source tree
import rwlib  # noqa: E402
import scratch  # noqa: E402
from rwlib import Failure  # noqa: E402


def expect(cond, message):
    if not cond:
        raise Failure(message)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def install(tmp):
    prefix = os.path.join(tmp, "prefix")
    r = subprocess.run(["cmake", "--install", o.build, "--prefix", prefix],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    expect(r.returncode == 0, "cmake --install failed:\n" + r.stdout.decode(errors="replace"))
    return prefix


def check_desktop_entry(prefix):
    path = os.path.join(prefix, "share", "applications", "blokfall.desktop")
    expect(os.path.isfile(path), "no desktop entry at %s" % path)
    entry = dict(line.split("=", 1) for line in read(path).decode().splitlines() if "=" in line)
    launcher = os.path.join(prefix, "bin", "blokfall")
    expect(entry.get("Exec") == launcher, "the desktop entry runs %r, not %r" %
           (entry.get("Exec"), launcher))
    expect(os.access(launcher, os.X_OK), "the launcher %s is not executable" % launcher)
    icon = entry.get("Icon", "")
    expect(os.path.isfile(icon) and read(icon)[:8] == b"\x89PNG\r\n\x1a\n",
           "the desktop entry's icon %r is not a PNG file" % icon)
    expect(entry.get("Type") == "Application" and entry.get("Name") == "Blokfall",
           "the desktop entry's type or name: %r" % entry)


def play(prefix, env, names_shown, label):
    """Starts the launcher, sees the start screen and ends the game with Escape."""
    xvfb = rwlib.Xvfb()
    screen = rwlib.Screen(xvfb, o.xhelper, o.out)
    log = open(os.path.join(o.out, label + ".log"), "wb")
    proc = subprocess.Popen([os.path.join(prefix, "bin", "blokfall")], cwd="/",
                            env=xvfb.env(env), stdout=log, stderr=subprocess.STDOUT)
    try:
        rwlib.start_screen_then_escape(screen, proc, label,
                                       lambda img: rwlib.idle_problems(img, names_shown))
    finally:
        rwlib.stop_pid(proc)
        log.close()
        xvfb.stop()


def main():
    with scratch.Folder("install") as tmp:
        prefix = install(tmp)
        check_desktop_entry(prefix)
        share = os.path.join(prefix, "share", "blokfall")
        data = os.path.join(tmp, "xdg", "blokfall")
        env = {"XDG_DATA_HOME": os.path.join(tmp, "xdg"), "HOME": os.path.join(tmp, "home")}

        # A first run makes the data folder, with a fresh table.
        play(prefix, env, False, "first run")
        for name in rwlib.DATA_FILES:
            expect(os.path.isfile(os.path.join(data, name)) and
                   read(os.path.join(data, name)) == read(os.path.join(share, name)),
                   "%s in the data folder is not the installed one" % name)
        expect(read(os.path.join(data, "hiscores.txt")) == rwlib.FRESH_TABLE,
               "the first run's hiscores.txt is not a fresh table")
        expect(not os.path.exists(os.path.join(tmp, "home", ".local")),
               "the launcher wrote under HOME although XDG_DATA_HOME is set")

        # A player's scores stay as they are.
        with open(os.path.join(data, "hiscores.txt"), "wb") as f:
            f.write(rwlib.played_table())
        play(prefix, env, True, "second run")
        expect(read(os.path.join(data, "hiscores.txt")) == rwlib.played_table(),
               "the player's hiscores.txt was replaced")

        # Without XDG_DATA_HOME the folder is ~/.local/share/blokfall.
        play(prefix, {"HOME": os.path.join(tmp, "home"), "XDG_DATA_HOME": ""}, False, "no XDG_DATA_HOME")
        expect(os.path.isfile(os.path.join(tmp, "home", ".local", "share", "blokfall", "hiscores.txt")),
               "no data folder in ~/.local/share/blokfall")


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        rwlib.log("FAILED:", e)
        sys.exit(1)
    rwlib.log("passed")
