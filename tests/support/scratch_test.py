"""scratch.py's promises: a folder named after its test, gone when removed, gone
at the process's end when a test forgot it or failed before its clean-up, and
kept, every one, with BLOKFALL_KEEP_TEMP."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ beside scratch.py in the source tree
import scratch  # noqa: E402

# A test's process: a folder removed, one left by a failure, one given up by a
# `with` block that raised; it prints the three paths and fails.
CHILD = """
import sys
sys.path.insert(0, %r)
sys.dont_write_bytecode = True
import scratch
done = scratch.folder("done")
scratch.remove(done)
left = scratch.folder("left")
open(left + "/file", "w").write("x")
with scratch.Folder("block") as block:
    print(done, left, block, flush=True)
    raise RuntimeError("the test failed")
"""


def run_child(keep):
    env = dict(os.environ)
    env.pop("BLOKFALL_KEEP_TEMP", None)
    if keep:
        env["BLOKFALL_KEEP_TEMP"] = "1"
    r = subprocess.run([sys.executable, "-c", CHILD % HERE], env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    return r.returncode, r.stdout.decode().split(), r.stderr.decode()


class Scratch(unittest.TestCase):
    def test_named_after_its_test_under_the_temporary_folder(self):
        with scratch.Folder("named") as path:
            self.assertTrue(os.path.isdir(path))
            self.assertEqual(os.path.dirname(path), tempfile.gettempdir())
            self.assertTrue(os.path.basename(path).startswith("blokfall-named-"))
        self.assertFalse(os.path.exists(path))

    def test_every_folder_goes_by_the_end_of_the_process(self):
        code, paths, _ = run_child(keep=False)
        self.assertNotEqual(code, 0)
        self.assertEqual(len(paths), 3)
        for path in paths:
            self.assertFalse(os.path.exists(path), path)

    def test_the_setting_keeps_every_folder_and_says_where(self):
        code, paths, err = run_child(keep=True)
        try:
            self.assertNotEqual(code, 0)
            self.assertEqual(len(paths), 3)
            for path in paths:
                self.assertTrue(os.path.isdir(path), path)
                self.assertIn("kept " + path, err)
        finally:
            for path in paths:
                shutil.rmtree(path, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
