"""The Python tests' temporary folders, made one way for all of them and named
as the C++ tests' TempFolder names its own: blokfall-<what>-XXXXXX under the
system's temporary folder (TMPDIR, else /tmp). Each goes when its test is done
with it (remove, or the end of a `with Folder(...)`), and whatever is left goes
when the test's process ends, however it ends short of a kill. With
BLOKFALL_KEEP_TEMP set none goes, and each says on standard error where it
stays. Standard library only."""

import atexit
import os
import shutil
import sys
import tempfile

_left = []


def keeping():
    return os.environ.get("BLOKFALL_KEEP_TEMP", "") != ""


def folder(what):
    """A fresh, empty folder named after what it is for."""
    path = tempfile.mkdtemp(prefix="blokfall-%s-" % what)
    _left.append(path)
    return path


def remove(path):
    """The folder and all it holds, now; nothing for one already gone."""
    if path in _left:
        _left.remove(path)
    if keeping():
        sys.stderr.write("kept %s\n" % path)
    else:
        shutil.rmtree(path, ignore_errors=True)


class Folder:
    """`with Folder("deb") as path:` a folder for the block, gone after it."""

    def __init__(self, what):
        self.what = what
        self.path = None

    def __enter__(self):
        self.path = folder(self.what)
        return self.path

    def __exit__(self, *exc):
        remove(self.path)
        return False


@atexit.register
def _remove_left():
    for path in list(_left):
        remove(path)
