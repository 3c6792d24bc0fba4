"""The Debian package, as a player's system sees it.

  deb_test.py files --deb D --version V
      what the package holds and says of itself: the layout, the control
      fields, the icons' sizes, the desktop entry and the AppStream metadata
      (with their validators), each pointing at what the package has;
  deb_test.py install --deb D --xhelper X --cache DIR --out DIR
      installs it with apt into a clean Debian root of its own, plays it there
      under Xvfb as a player would, removes it and finds the player's scores
      where they were. Needs root, debootstrap and the Debian archive: without
      them it exits 77, which CTest reports as skipped.

Standard library only."""

import argparse
import fcntl
import glob
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import urllib.request

SKIP = 77
SUITE = "bookworm"
PACKAGE = "blokfall"


def fail(message):
    raise Failure(message)


def expect(cond, message):
    if not cond:
        fail(message)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(args, **kw):
    r = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **kw)
    return r.returncode, r.stdout.decode(errors="replace")


def must(args, what, **kw):
    code, out = run(args, **kw)
    expect(code == 0, "%s failed (%d):\n%s" % (what, code, out[-4000:]))
    return out


def png_size(path):
    data = read(path)
    expect(data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", "%s is not a PNG" % path)
    return struct.unpack(">II", data[16:24])


# ---- what the package holds ------------------------------------------------------

# Path in the package -> what it must be.
LAYOUT = {
    "usr/games/blokfall": "script",
    "usr/lib/games/blokfall/blokfall": "elf",
    "usr/share/games/blokfall/hiscores.txt": "file",
    "usr/share/applications/blokfall.desktop": "file",
    "usr/share/metainfo/org.blokfall.blokfall.metainfo.xml": "file",
    "usr/share/icons/hicolor/scalable/apps/blokfall.svg": "svg",
    "usr/share/man/man6/blokfall.6.gz": "gzip",
    "usr/share/doc/blokfall/copyright": "file",
    "usr/share/doc/blokfall/changelog.gz": "gzip",
}
for _name in ("background", "red", "orange", "yellow", "green", "blue", "indigo", "violet"):
    LAYOUT["usr/share/games/blokfall/%s.bmp" % _name] = "bmp"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
for _size in ICON_SIZES:
    LAYOUT["usr/share/icons/hicolor/%dx%d/apps/blokfall.png" % (_size, _size)] = "png %d" % _size

MAGIC = {"elf": b"\x7fELF", "script": b"#!/bin/sh", "gzip": b"\x1f\x8b", "bmp": b"BM",
         "svg": b"<?xml"}

# The libraries the program links, and the font its text is drawn in.
DEPENDS = ["libc6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libfontconfig1", "libstdc++6",
           "fonts-dejavu-core"]


def check_control(deb, version):
    fields = {}
    for name in ("Package", "Version", "Architecture", "Section", "Depends", "Maintainer"):
        fields[name] = must(["dpkg-deb", "-f", deb, name], "dpkg-deb -f " + name).strip()
    arch = must(["dpkg", "--print-architecture"], "dpkg --print-architecture").strip()
    for name, want in (("Package", PACKAGE), ("Version", version), ("Architecture", arch),
                       ("Section", "games")):
        expect(fields[name] == want, "control field %s is %r, not %r" % (name, fields[name], want))
    expect(os.path.basename(deb) == "%s_%s_%s.deb" % (PACKAGE, version, arch),
           "the package file is named %s" % os.path.basename(deb))
    depends = [d.strip().split()[0] for d in fields["Depends"].split(",")]
    missing = [d for d in DEPENDS if d not in depends]
    expect(not missing, "Depends (%s) lacks %s" % (fields["Depends"], ", ".join(missing)))
    expect(fields["Maintainer"], "no Maintainer")


def check_layout(root):
    for path, kind in sorted(LAYOUT.items()):
        full = os.path.join(root, path)
        expect(os.path.isfile(full), "the package has no %s" % path)
        if kind in ("elf", "script"):
            expect(os.stat(full).st_mode & 0o111, "%s is not executable" % path)
        if kind in MAGIC:
            expect(read(full).startswith(MAGIC[kind]), "%s is not %s" % (path, kind))
        if kind.startswith("png"):
            size = int(kind.split()[1])
            expect(png_size(full) == (size, size), "%s is %r pixels, not %d" %
                   (path, png_size(full), size))
    # Everything else under /usr/games is not for the player's path.
    games = sorted(os.listdir(os.path.join(root, "usr", "games")))
    expect(games == ["blokfall"], "/usr/games holds %s" % games)
    # The launcher finds the program and the bitmaps relative to itself.
    found = {}
    for line in read(os.path.join(root, "usr/games/blokfall")).decode().splitlines():
        name, _, value = line.partition("=")
        _, _, rel = value.partition('"$here/')
        if name in ("program", "share") and '"' in rel:
            found[name] = os.path.normpath(os.path.join(root, "usr/games", rel.split('"')[0]))
    for name, want in (("program", "usr/lib/games/blokfall/blokfall"),
                       ("share", "usr/share/games/blokfall")):
        expect(found.get(name) == os.path.join(root, want),
               "the launcher's %s is %r, not /%s" % (name, found.get(name), want))


def check_metadata(root, version):
    desktop = os.path.join(root, "usr/share/applications/blokfall.desktop")
    metainfo = os.path.join(root, "usr/share/metainfo/org.blokfall.blokfall.metainfo.xml")
    out = must(["desktop-file-validate", desktop], "desktop-file-validate")
    expect(not out.strip(), "desktop-file-validate says:\n" + out)
    out = must(["appstreamcli", "validate", "--pedantic", "--no-net", "--explain", metainfo],
               "appstreamcli validate")
    expect("Validation was successful." in out and "pedantic" not in out,
           "appstreamcli validate --pedantic says:\n" + out)

    entry = desktop_entry(desktop)
    expect(entry.get("Exec") == "/usr/games/blokfall", "the desktop entry runs %r" % entry.get("Exec"))
    expect(entry.get("window Exec") == "/usr/games/blokfall --window",
           "the desktop entry's window action runs %r" % entry.get("window Exec"))
    expect(entry.get("Icon") == "blokfall", "the desktop entry's icon is %r, not the theme's "
           "blokfall" % entry.get("Icon"))

    import xml.etree.ElementTree as ET
    component = ET.parse(metainfo).getroot()
    expect(component.findtext("id") == "org.blokfall.blokfall", "the metadata's id is %r" %
           component.findtext("id"))
    releases = [(e.get("version"), e.get("date")) for e in component.findall("releases/release")]
    expect(len(releases) == 1 and releases[0][0] == version and releases[0][1],
           "the metadata's releases are %r, not the version %s with its date" % (releases, version))
    launch = [e.text for e in component.findall("launchable") if e.get("type") == "desktop-id"]
    expect(launch == ["blokfall.desktop"], "the metadata launches %r" % launch)
    binaries = [e.text for e in component.findall("provides/binary")]
    expect([e.text for e in component.findall("provides/id")] == ["org.blokfall.Blokfall"],
           "the metadata does not provide the id the first package had")
    expect(binaries == ["blokfall"], "the metadata provides the binaries %r" % binaries)
    rating = component.find("content_rating")
    expect(rating is not None and rating.get("type", "").startswith("oars-"), "no OARS rating")
    keys = " ".join(li.text for li in component.findall("description/ul/li"))
    for key in ("Up", "Down", "Left", "Right", "Enter", "Escape", "Pause", "Delete"):
        expect(key in keys, "the metadata's list of keys lacks %s" % key)


def case_files(argv):
    p = argparse.ArgumentParser()
    p.add_argument("--deb", required=True)
    p.add_argument("--version", required=True)
    o = p.parse_args(argv)
    with scratch.Folder("deb") as tmp:
        must(["dpkg-deb", "-x", o.deb, tmp], "dpkg-deb -x")
        check_control(o.deb, o.version)
        check_layout(tmp)
        check_metadata(tmp, o.version)


# ---- installed into a clean root ------------------------------------------------------

def debian_mirror():
    """The Debian archive this machine's apt uses for SUITE."""
    found = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        for stanza in open(path).read().split("\n\n"):
            fields = {}
            for line in stanza.splitlines():
                if ":" in line and not line.startswith((" ", "#")):
                    key, value = line.split(":", 1)
                    fields[key.strip().lower()] = value.split()
            if "deb" in fields.get("types", []) and SUITE in fields.get("suites", []):
                found += fields.get("uris", [])
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        if os.path.exists(path):
            for line in open(path):
                words = [w for w in line.split("#")[0].split() if not w.startswith("[")]
                words = [w for w in words if not w.endswith("]")]
                if len(words) >= 3 and words[0] == "deb" and words[2] == SUITE:
                    found.append(words[1])
    return found[0].rstrip("/") if found else "http://deb.debian.org/debian"


def skip_reason(mirror):
    if os.geteuid() != 0:
        return "needs root: debootstrap, chroot and mounts"
    for tool in ("debootstrap", "unshare", "chroot", "Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            return "no %s on this machine (scripts/deps/package.txt)" % tool
    try:
        urllib.request.urlopen("%s/dists/%s/Release" % (mirror, SUITE), timeout=30).close()
    except OSError as e:
        return "the Debian archive %s cannot be reached: %s" % (mirror, e)
    return None


def base_tarball(cache, mirror):
    """A finished minbase root as a tar, made once per mirror and kept in the build folder."""
    os.makedirs(cache, exist_ok=True)
    key = hashlib.sha256(("%s %s minbase" % (mirror, SUITE)).encode()).hexdigest()[:12]
    tarball = os.path.join(cache, "%s-minbase-%s.tar" % (SUITE, key))
    if os.path.exists(tarball):
        return tarball
    work = os.path.join(cache, "debootstrap")
    if os.path.exists(work):
        # Left by a killed run; debootstrap's own mounts in it died with that run's namespace.
        expect(not mounts_under(work), "mounts under the old %s" % work)
        shutil.rmtree(work)
    rwlib.log("debootstrap: %s from %s, cached as %s" % (SUITE, mirror, tarball))
    must(["debootstrap", "--variant=minbase", SUITE, work, mirror], "debootstrap")
    must(["tar", "-C", work, "--numeric-owner", "-cpf", tarball + ".new", "."], "tar of the base root")
    os.replace(tarball + ".new", tarball)
    shutil.rmtree(work)
    return tarball


def mounts_under(path):
    inside = []
    for line in open("/proc/self/mountinfo"):
        point = line.split()[4].replace("\\040", " ")
        if point == path or point.startswith(path + "/"):
            inside.append(point)
    return inside


class Root:
    """A fresh root from the base tarball, with /proc mounted while it is in use."""

    def __init__(self, path, tarball):
        self.path = path
        self.mounts = []
        os.makedirs(path)
        must(["tar", "-C", path, "--numeric-owner", "-xpf", tarball], "unpacking the base root")
        shutil.copyfile("/etc/resolv.conf", self.file("etc/resolv.conf"))
        # No service of any package starts in here.
        with open(self.file("usr/sbin/policy-rc.d"), "w") as f:
            f.write("#!/bin/sh\nexit 101\n")
        os.chmod(self.file("usr/sbin/policy-rc.d"), 0o755)
        self.mount(["-t", "proc", "proc"], "proc")

    def file(self, rel):
        return os.path.join(self.path, rel)

    def mount(self, args, rel):
        must(["mount"] + args + [self.file(rel)], "mount %s" % rel)
        self.mounts.append(self.file(rel))

    def run(self, args, what):
        env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "LANG": "C", "HOME": "/root",
               "DEBIAN_FRONTEND": "noninteractive"}
        return must(["chroot", self.path, "/usr/bin/env", "-i"] +
                    ["%s=%s" % kv for kv in sorted(env.items())] + args, what)

    def remove(self):
        for point in reversed(self.mounts):
            if run(["umount", point])[0] != 0:
                run(["umount", "-l", point])
        left = mounts_under(self.path)
        expect(not left, "still mounted, so the root is kept: %s" % left)
        shutil.rmtree(self.path)


def user_ids(root, name):
    for line in open(root.file("etc/passwd")):
        f = line.split(":")
        if f[0] == name:
            return int(f[2]), int(f[3])
    fail("no user %s in the root" % name)


def background_problems(img, background):
    """The installed background, where no text or tile is drawn on it: the frame
    around the well and the margins, sampled on a grid."""
    boxes = [rwlib.box_of(n) for n in rwlib.TEXTS]
    wrong = total = 0
    for y in range(4, 480, 12):
        for x in range(4, 640, 12):
            if 200 <= x < 440 and 60 <= y < 420:
                continue  # the well and the table drawn over it
            if any(bx - 2 <= x < bx + bw + 2 and by - 2 <= y < by + bh + 2
                   for bx, by, bw, bh in boxes):
                continue
            if 440 <= x < 640 and 280 <= y < 420:
                continue  # the preview
            total += 1
            if not rwlib.near(img.pixel(x, y), rwlib.rgb565(background.pixel(x, y)), 12):
                wrong += 1
    return ["%d of %d background samples differ from the installed background.bmp" %
            (wrong, total)] if wrong > total // 50 else []


def play(o, root, user, names_shown, label):
    """`blokfall` as the player types it, in the root, until the start screen shows; then Escape."""
    share = root.file("usr/share/games/blokfall")
    tiles = rwlib.Tiles(share)
    background = rwlib.read_bmp(os.path.join(share, "background.bmp"))
    xvfb = rwlib.Xvfb()
    screen = rwlib.Screen(xvfb, o.xhelper, o.out)
    log = open(os.path.join(o.out, label.replace(" ", "-") + ".log"), "wb")
    # The player's environment: Debian's path for users, which has /usr/games;
    # X through the server's abstract socket, which a chroot does not hide.
    env = ["HOME=/home/player", "PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games",
           "DISPLAY=" + xvfb.display, "LANG=C.UTF-8"]
    proc = subprocess.Popen(["chroot", "--userspec=%d:%d" % user, root.path,
                             "/usr/bin/env", "-i"] + env + ["blokfall"],
                            cwd="/", stdout=log, stderr=subprocess.STDOUT)
    try:
        rwlib.start_screen_then_escape(
            screen, proc, label, lambda img: rwlib.idle_problems(img, names_shown, tiles=tiles) +
            background_problems(img, background))
    finally:
        rwlib.stop_pid(proc)
        log.close()
        xvfb.stop()


def apt_install(root, deb, archives):
    """apt-get install of the package file: its dependencies come from the archive,
    through a cache of downloaded packages kept beside the base tarball."""
    os.makedirs(archives, exist_ok=True)
    inside = root.file("var/cache/apt/archives")
    for path in glob.glob(os.path.join(archives, "*.deb")):
        shutil.copy(path, inside)
    shutil.copy(deb, root.file("tmp"))
    root.run(["apt-get", "update", "-q"], "apt-get update")
    # Without recommends: what Depends names must be enough to play.
    root.run(["apt-get", "install", "-y", "-q", "--no-install-recommends",
              "/tmp/" + os.path.basename(deb)], "apt-get install of the package")
    for path in glob.glob(os.path.join(inside, "*.deb")):
        shutil.copy(path, archives)


def case_install_in_root(o):
    mirror = debian_mirror()
    reason = skip_reason(mirror)
    if reason:
        rwlib.log("skipped:", reason)
        sys.exit(SKIP)
    os.makedirs(o.cache, exist_ok=True)
    with open(os.path.join(o.cache, "lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # one run at a time per build folder
        tarball = base_tarball(o.cache, mirror)
        if os.path.exists(o.out):
            # What a run before left, a root too if it was killed: its mounts
            # died with its namespace.
            expect(not mounts_under(o.out), "mounts under the old %s" % o.out)
            shutil.rmtree(o.out)
        os.makedirs(o.out)
        path = os.path.join(o.out, "root")
        root = Root(path, tarball)
        try:
            apt_install(root, o.deb, os.path.join(o.cache, "archives"))
            expect(os.access(root.file("usr/games/blokfall"), os.X_OK), "no /usr/games/blokfall")
            root.run(["useradd", "--create-home", "--shell", "/bin/sh", "player"], "useradd")
            user = user_ids(root, "player")
            data = root.file("home/player/.local/share/blokfall")

            # A first run makes the player's data folder, with a fresh table.
            play(o, root, user, False, "first run")
            table = os.path.join(data, "hiscores.txt")
            expect(os.path.isfile(table) and read(table) == rwlib.FRESH_TABLE,
                   "no fresh table in ~/.local/share/blokfall after the first run")
            # The bitmaps are the installed ones, by link: no copy per player.
            for name in rwlib.DATA_FILES:
                if name.endswith(".bmp"):
                    expect(os.readlink(os.path.join(data, name)) ==
                           "/usr/share/games/blokfall/" + name,
                           "%s in the player's folder is not a link to the installed one" % name)
            with open(table, "wb") as f:
                f.write(rwlib.played_table())
            os.chown(table, *user)

            # The scores are read from there.
            play(o, root, user, True, "second run")
            expect(read(table) == rwlib.played_table(), "the player's table changed")

            # Removing the package, its configuration too, leaves the player's folder.
            root.run(["apt-get", "purge", "-y", "-q", PACKAGE], "apt-get purge")
            for gone in ("usr/games/blokfall", "usr/lib/games/blokfall", "usr/share/games/blokfall"):
                expect(not os.path.exists(root.file(gone)), "/%s is left after the purge" % gone)
            expect(read(table) == rwlib.played_table(),
                   "the player's hiscores.txt is not as it was after the purge")
            for name in rwlib.DATA_FILES:
                expect(os.path.lexists(os.path.join(data, name)),
                       "%s went from the player's folder with the package" % name)
        finally:
            root.remove()


def private_namespace_works():
    return run(["unshare", "--mount", "--propagation", "private", "true"])[0] == 0


def case_install(argv):
    p = argparse.ArgumentParser()
    for name in ("--deb", "--xhelper", "--cache", "--out"):
        p.add_argument(name, required=True)
    o = p.parse_args(argv)
    o.deb, o.cache, o.out = (os.path.abspath(x) for x in (o.deb, o.cache, o.out))
    if (os.environ.get("BLOKFALL_DEB_NAMESPACE") != "1" and os.geteuid() == 0
            and shutil.which("unshare") and private_namespace_works()):
        # In a mount namespace of our own: whatever ends this run, its mounts
        # end with it and never outlive it on the machine. Where there is none
        # to be had (inside a chroot, whose root is no mount point), the root's
        # own clean-up still unmounts all it mounted.
        env = dict(os.environ, BLOKFALL_DEB_NAMESPACE="1")
        os.execvpe("unshare", ["unshare", "--mount", "--propagation", "private",
                               sys.executable] + sys.argv, env)
    case_install_in_root(o)


CASES = {"files": case_files, "install": case_install}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in CASES:
        print(__doc__)
        sys.exit(2)
    tests = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    sys.path[:0] = [os.path.join(tests, "realwindow"), os.path.join(tests, "support")]
    sys.dont_write_bytecode = True  # no __pycache__ beside rwlib or scratch in the source tree
    import rwlib  # noqa: E402
    import scratch  # noqa: E402
    from desktop_entry import desktop_entry  # noqa: E402
    from rwlib import Failure  # noqa: E402
    try:
        CASES[sys.argv[1]](sys.argv[2:])
    except Failure as e:
        rwlib.log("FAILED:", e)
        sys.exit(1)
    rwlib.log("passed")
