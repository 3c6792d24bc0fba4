#!/usr/bin/env python3
"""test_names_test.py CTEST SOURCE_DIR BINARY_DIR

Every test of the build tree is named after the folder of tests/ that registers
it ("render.", "game.", ...), so that `ctest -R render` finds render's tests and
no other folder's. The folder is where add_test was called, or, for the tests
GoogleTest lists, the working directory it gives them (the folder's own).
"""
import json
import os
import subprocess
import sys


def folder_of(path, roots):
    """The folder of tests/ that path lies in, or None."""
    for root in roots:
        rel = os.path.relpath(path, os.path.join(root, "tests"))
        if not rel.startswith(".."):
            first = rel.split(os.sep)[0]
            return first if first != "." else None
    return None


def main():
    ctest, source, binary = sys.argv[1:4]
    out = subprocess.run([ctest, "--test-dir", binary, "-N", "--show-only=json-v1"],
                         check=True, capture_output=True, text=True).stdout
    listing = json.loads(out)
    graph = listing["backtraceGraph"]
    roots = [os.path.realpath(source), os.path.realpath(binary)]
    failures = []
    for test in listing["tests"]:
        name = test["name"]
        where = None
        if "backtrace" in test:
            where = graph["files"][graph["nodes"][test["backtrace"]]["file"]]
        else:
            for prop in test.get("properties", []):
                if prop["name"] == "WORKING_DIRECTORY":
                    where = prop["value"]
        folder = folder_of(os.path.realpath(where), roots) if where else None
        if folder is None:
            failures.append("%s: not registered in a folder of tests/ (%s)" % (name, where))
        elif not name.startswith(folder + "."):
            failures.append("%s: registered in tests/%s, so its name starts with '%s.'"
                            % (name, folder, folder))
    for failure in failures:
        print("FAIL: " + failure)
    if not listing["tests"]:
        print("FAIL: no tests in " + binary)
        return 1
    if failures:
        return 1
    print("test names: all %d start with their folder" % len(listing["tests"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
