"""The install for players: cmake --install into temporary prefixes, the
launcher under an Xvfb of its own with a temporary XDG_DATA_HOME, and
make uninstall's script after it.

  install_test.py CASE --build B --rwlib DIR --xhelper X --out DIR

  layouts    a prefix of one's own takes the GNU layout, /usr (under DESTDIR)
             Debian's layout for games; each with its desktop entry, icons,
             manual page and metadata; the uninstall leaves nothing of either
  launcher   the first run, the player's scores kept, the bitmaps links to
             the installed ones (an older launcher's copies too), the
             arguments passed on
  errors     where the data folder cannot be made: the game's message box,
             exit 1; with no display the same line on standard error

Each install's manifest is read and the build folder's own put back, so that
a player's `make uninstall` still finds theirs."""

import argparse
import contextlib
import gzip
import os
import shutil
import stat
import subprocess
import sys


def options():
    p = argparse.ArgumentParser()
    p.add_argument("case", choices=("layouts", "launcher", "errors"))
    for name in ("--build", "--rwlib", "--xhelper", "--out", "--version"):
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
from desktop_entry import desktop_entry  # noqa: E402
from rwlib import Failure  # noqa: E402

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
BITMAPS = [n for n in rwlib.DATA_FILES if n.endswith(".bmp")]
# Relative to the prefix: the launcher, the program, the bitmaps.
LAYOUTS = {
    "gnu": ("bin/blokfall", "libexec/blokfall/blokfall", "share/blokfall"),
    "games": ("games/blokfall", "lib/games/blokfall/blokfall", "share/games/blokfall"),
}


def expect(cond, message):
    if not cond:
        raise Failure(message)


def read(path):
    with open(path, "rb") as f:
        return f.read()


@contextlib.contextmanager
def own_manifest():
    """The build folder's install manifest as it was, whatever the test installs."""
    manifest = os.path.join(o.build, "install_manifest.txt")
    kept = read(manifest) if os.path.exists(manifest) else None
    try:
        yield manifest
    finally:
        if kept is None:
            if os.path.exists(manifest):
                os.remove(manifest)
        else:
            with open(manifest, "wb") as f:
                f.write(kept)


def install(prefix, destdir=None):
    """cmake --install; returns the files its manifest lists (under DESTDIR)."""
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = destdir
    with own_manifest() as manifest:
        r = subprocess.run(["cmake", "--install", o.build, "--prefix", prefix], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        expect(r.returncode == 0, "cmake --install failed:\n" + r.stdout.decode(errors="replace"))
        listed = read(manifest).decode().splitlines()
        copy = os.path.join(os.path.dirname(destdir or prefix), "manifest-%d.txt" % len(listed))
        shutil.copyfile(manifest, copy)
    return [(destdir or "") + f for f in listed], copy


def uninstall(manifest, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = destdir
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    r = subprocess.run(["cmake", "-DMANIFEST=" + manifest, "-P",
                        os.path.join(source, "cmake", "uninstall.cmake")], env=env,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    expect(r.returncode == 0, "the uninstall failed:\n" + r.stdout.decode(errors="replace"))


def check_layout(root, prefix, layout, files):
    """root is where prefix's files are on this machine (DESTDIR + prefix)."""
    launcher, program, share = LAYOUTS[layout]
    for rel in (launcher, program):
        expect(os.access(os.path.join(root, rel), os.X_OK), "no %s in the %s layout" % (rel, layout))
    for name in rwlib.DATA_FILES:
        expect(os.path.isfile(os.path.join(root, share, name)), "no %s/%s" % (share, name))
    other = [p for lay, paths in LAYOUTS.items() if lay != layout for p in paths]
    for rel in other:
        expect(not os.path.exists(os.path.join(root, rel)), "%s installed in the %s layout" % (rel, layout))

    entry = desktop_entry(os.path.join(root, "share/applications/blokfall.desktop"))
    expect(entry.get("Exec") == os.path.join(prefix, launcher),
           "the desktop entry runs %r, not %s" % (entry.get("Exec"), os.path.join(prefix, launcher)))
    expect(entry.get("Icon") == "blokfall", "the desktop entry's icon is %r" % entry.get("Icon"))
    expect(entry.get("window Exec") == os.path.join(prefix, launcher) + " --window",
           "the desktop entry's window action runs %r" % entry.get("window Exec"))
    for size in ICON_SIZES:
        png = os.path.join(root, "share/icons/hicolor/%dx%d/apps/blokfall.png" % (size, size))
        expect(os.path.isfile(png) and read(png)[:8] == b"\x89PNG\r\n\x1a\n", "no icon %s" % png)
    svg = os.path.join(root, "share/icons/hicolor/scalable/apps/blokfall.svg")
    expect(os.path.isfile(svg) and b"<svg" in read(svg), "no scalable icon")
    expect(os.path.isfile(os.path.join(root, "share/metainfo/org.blokfall.blokfall.metainfo.xml")),
           "no AppStream metadata")

    # The manual page names this install's folders, and nothing is left to fill in.
    page = gzip.decompress(read(os.path.join(root, "share/man/man6/blokfall.6.gz"))).decode()
    expect("@" not in page, "the manual page keeps a placeholder: %s" %
           [line for line in page.splitlines() if "@" in line])
    for rel in (launcher, share + "/"):
        expect(".I %s\n" % os.path.join(prefix, rel) in page,
               "the manual page's FILES do not name %s" % os.path.join(prefix, rel))
    expect("--window" in page.replace("\\-", "-"), "the manual page lists no --window")

    # Every file of the install is in its manifest.
    on_disk = sorted(os.path.join(d, f) for d, _, fs in os.walk(root) for f in fs)
    expect(on_disk == sorted(files), "the manifest lists %d files, the install made %d: %s" %
           (len(files), len(on_disk), sorted(set(on_disk) ^ set(files))[:6]))


# The game's own folders of each layout, which the uninstall takes away too.
OWN_FOLDERS = {"gnu": ("libexec/blokfall", "share/blokfall"),
               "games": ("lib/games/blokfall", "share/games/blokfall")}


def check_uninstalled(root, layout):
    left = sorted(os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs)
    expect(not left, "the uninstall left %s" % left[:6])
    for folder in OWN_FOLDERS[layout]:
        expect(not os.path.exists(os.path.join(root, folder)), "the uninstall left %s/" % folder)


def case_layouts():
    with scratch.Folder("install-layouts") as tmp:
        prefix = os.path.join(tmp, "own", "prefix")
        os.makedirs(os.path.dirname(prefix))
        files, manifest = install(prefix)
        check_layout(prefix, prefix, "gnu", files)
        uninstall(manifest)
        check_uninstalled(prefix, "gnu")

        stage = os.path.join(tmp, "staged", "root")
        os.makedirs(os.path.dirname(stage))
        files, manifest = install("/usr", destdir=stage)
        check_layout(os.path.join(stage, "usr"), "/usr", "games", files)
        uninstall(manifest, destdir=stage)
        check_uninstalled(os.path.join(stage, "usr"), "games")


def run_launcher(launcher, env, args):
    """The launcher with no display; (exit code, standard output, standard error)."""
    full = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DATA_HOME", "HOME",
                 "BLOKFALL_LAUNCHER_ERROR"):
        full.pop(name, None)
    # A runtime folder of its own, so SDL's look for Wayland has nothing to say.
    runtime = os.path.join(o.out, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    full["XDG_RUNTIME_DIR"] = runtime
    full.update(env)
    r = subprocess.run([launcher] + args, cwd="/", env=full, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    return r.returncode, r.stdout.decode(errors="replace"), r.stderr.decode(errors="replace")


def play(launcher, env, names_shown, label, args=()):
    """Starts the launcher, sees the start screen and ends the game with Escape.
    With --window among args, on a screen the window fits in at twice the size,
    the start screen must show in that window."""
    windowed = "--window" in args
    xvfb = rwlib.Xvfb(1600, 1200) if windowed else rwlib.Xvfb()
    screen = rwlib.Screen(xvfb, o.xhelper, o.out)
    log = open(os.path.join(o.out, label.replace(" ", "-") + ".log"), "wb")
    proc = subprocess.Popen([launcher] + list(args), cwd="/", env=xvfb.env(env), stdout=log,
                            stderr=subprocess.STDOUT)
    try:
        if not windowed:
            rwlib.start_screen_then_escape(screen, proc, label,
                                           lambda img: rwlib.idle_problems(img, names_shown))
            return
        wid = rwlib.wait_for_window(screen, "Blokfall", alive=proc, size=(1280, 960))
        screen.focus(wid[0])
        screen.wait_for("the start screen in the window (%s)" % label,
                        lambda img: rwlib.idle_problems(rwlib.halved(img), names_shown),
                        window=wid[0], alive=proc)
        screen.key("Escape")
        code = rwlib.wait_exit(proc)
        expect(code == 0, "exit code %d after Escape (%s)" % (code, label))
    finally:
        rwlib.stop_pid(proc)
        log.close()
        xvfb.stop()


def check_links(data, share, label):
    for name in BITMAPS:
        path = os.path.join(data, name)
        expect(os.path.islink(path) and os.readlink(path) == os.path.join(share, name),
               "%s: %s in the data folder is not a link to the installed one (%s)" %
               (label, name, os.readlink(path) if os.path.islink(path) else "a file"))


def case_launcher():
    with scratch.Folder("install-launcher") as tmp:
        prefix = os.path.join(tmp, "prefix")
        install(prefix)
        launcher = os.path.join(prefix, "bin", "blokfall")
        share = os.path.realpath(os.path.join(prefix, "share", "blokfall"))
        data = os.path.join(tmp, "xdg", "blokfall")
        env = {"XDG_DATA_HOME": os.path.join(tmp, "xdg"), "HOME": os.path.join(tmp, "home")}

        # A first run makes the data folder: links to the bitmaps, a fresh table.
        play(launcher, env, False, "first run")
        check_links(data, share, "the first run")
        table = os.path.join(data, "hiscores.txt")
        expect(not os.path.islink(table) and read(table) == rwlib.FRESH_TABLE,
               "the first run's hiscores.txt is not a fresh table of the player's own")
        expect(not os.path.exists(os.path.join(tmp, "home", ".local")),
               "the launcher wrote under HOME although XDG_DATA_HOME is set")

        # An older launcher's copies become links; the player's scores stay as they are.
        for name in BITMAPS:
            os.remove(os.path.join(data, name))
            shutil.copyfile(os.path.join(share, name), os.path.join(data, name))
        with open(table, "wb") as f:
            f.write(rwlib.played_table())
        play(launcher, env, True, "second run")
        check_links(data, share, "after copies")
        expect(read(table) == rwlib.played_table(), "the player's hiscores.txt was replaced")

        # The arguments reach the game: --window on a screen larger than the window.
        play(launcher, env, True, "window", args=["--window"])
        code, out, err = run_launcher(launcher, env, ["--version"])
        expect((code, out) == (0, "blokfall %s\n" % o.version),
               "--version through the launcher: %d %r %r" % (code, out, err))

        # Without XDG_DATA_HOME the folder is ~/.local/share/blokfall.
        play(launcher, {"HOME": os.path.join(tmp, "home"), "XDG_DATA_HOME": ""}, False,
             "no XDG_DATA_HOME")
        check_links(os.path.join(tmp, "home", ".local", "share", "blokfall"), share, "in HOME")


def error_cases(tmp):
    """[(label, environment, what standard error says)] of data folders that
    cannot be made; a folder's permissions bind only a user other than root."""
    a_file = os.path.join(tmp, "a-file")
    with open(a_file, "w") as f:
        f.write("not a folder\n")
    cases = [
        ("XDG_DATA_HOME a file", {"XDG_DATA_HOME": a_file, "HOME": tmp},
         "Error Making Data Folder %s/blokfall (Not a directory)" % a_file),
        ("no HOME", {}, "Error Making Data Folder: neither XDG_DATA_HOME nor HOME is set"),
        ("XDG_DATA_HOME where nobody writes", {"XDG_DATA_HOME": "/proc/self", "HOME": tmp},
         "Error Making Data Folder /proc/self/blokfall"),
    ]
    if os.geteuid() != 0:
        locked = os.path.join(tmp, "locked")
        os.makedirs(os.path.join(locked, "blokfall"))
        os.chmod(os.path.join(locked, "blokfall"), stat.S_IRUSR | stat.S_IXUSR)
        cases.append(("a read-only data folder", {"XDG_DATA_HOME": locked, "HOME": tmp},
                      "Error Making Data Folder %s/blokfall (Permission denied)" % locked))
    else:
        rwlib.log("as root a folder's permissions do not stop the launcher: "
                  "the read-only data folder is not tried")
    return cases


def case_errors():
    with scratch.Folder("install-errors") as tmp:
        prefix = os.path.join(tmp, "prefix")
        install(prefix)
        launcher = os.path.join(prefix, "bin", "blokfall")
        for label, env, says in error_cases(tmp):
            # With no display: the game's line on standard error, exit 1.
            code, out, err = run_launcher(launcher, env, [])
            expect(code == 1, "%s: exit code %d with no display (%r)" % (label, code, err))
            expect(err.startswith("Blokfall: " + says) and err.count("\n") == 1,
                   "%s: standard error says %r, not 'Blokfall: %s'" % (label, err, says))
            # The words still come first.
            code, out, err = run_launcher(launcher, env, ["--version"])
            expect((code, out, err) == (0, "blokfall %s\n" % o.version, ""),
                   "%s: --version gave %d %r %r" % (label, code, out, err))

            # On a desktop: the game's message box, which waits for the player.
            xvfb = rwlib.Xvfb()
            screen = rwlib.Screen(xvfb, o.xhelper, o.out)
            log = open(os.path.join(o.out, label.replace(" ", "-") + ".log"), "wb")
            desktop = xvfb.env()
            for name in ("XDG_DATA_HOME", "HOME", "BLOKFALL_LAUNCHER_ERROR"):
                desktop.pop(name, None)
            desktop.update(env)
            proc = subprocess.Popen([launcher], cwd="/", env=desktop, stdout=log,
                                    stderr=subprocess.STDOUT)
            try:
                box = rwlib.poll("%s: a message box captioned 'Blokfall'" % label,
                                 lambda: next((w for w in screen.windows("Blokfall")
                                               if (w[3], w[4]) != xvfb.size), None),
                                 alive=proc)
                expect(proc.poll() is None, "%s: the launcher did not wait for the box" % label)
                screen.focus(box[0])
                screen.key("Return")
                code = rwlib.wait_exit(proc)
                expect(code == 1, "%s: exit code %d after the box" % (label, code))
            finally:
                rwlib.stop_pid(proc)
                log.close()
                xvfb.stop()


if __name__ == "__main__":
    try:
        {"layouts": case_layouts, "launcher": case_launcher, "errors": case_errors}[o.case]()
    except Failure as e:
        rwlib.log("FAILED:", e)
        sys.exit(1)
    rwlib.log("passed")
