#!/usr/bin/env python3
"""flags_test.py --host DIR [--cross DIR] --source FILE --cflags=.. --cxxflags=.. --cppflags=.. --ldflags=..

The environment's flags at the first configure are the host's: each word of
CXXFLAGS and CPPFLAGS is in the host's compile of a game source (CMake itself
ignores CPPFLAGS) and each of LDFLAGS in its program's link flags. The cross
build takes none of them: Debian's -Wl,-z,relro stops MinGW's linker, and a
flag it takes quietly is no better.
"""
import argparse
import json
import os
import re
import shlex
import sys


def cache_value(tree, name):
    with open(os.path.join(tree, "CMakeCache.txt")) as cache:
        for line in cache:
            match = re.match(r"%s:[A-Z]+=(.*)$" % re.escape(name), line)
            if match:
                return match.group(1)
    return ""


def compile_words(tree, source):
    """The words of the compile command of the one entry whose file ends with source."""
    with open(os.path.join(tree, "compile_commands.json")) as commands:
        for entry in json.load(commands):
            if entry["file"].endswith("/" + source):
                return set(entry.get("arguments") or shlex.split(entry["command"]))
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--cross")
    parser.add_argument("--source", required=True)
    for flags in ("cflags", "cxxflags", "cppflags", "ldflags"):
        parser.add_argument("--" + flags, required=True)
    args = parser.parse_args()
    cflags, cxxflags, cppflags, ldflags = (shlex.split(f) for f in
                                           (args.cflags, args.cxxflags, args.cppflags, args.ldflags))
    failures = []

    host = compile_words(args.host, args.source)
    if host is None:
        failures.append("no compile of %s in %s" % (args.source, args.host))
    else:
        failures += ["host compile of %s lacks %s" % (args.source, w)
                     for w in cxxflags + cppflags if w not in host]
    host_link = shlex.split(cache_value(args.host, "CMAKE_EXE_LINKER_FLAGS"))
    failures += ["host link flags lack %s" % w for w in ldflags if w not in host_link]

    if args.cross:
        for name in ("CMAKE_C_FLAGS", "CMAKE_CXX_FLAGS", "CMAKE_EXE_LINKER_FLAGS"):
            own = shlex.split(cache_value(args.cross, name))
            failures += ["cross build's %s has the host's %s" % (name, w)
                         for w in cflags + cxxflags + ldflags if w in own]
        cross = compile_words(args.cross, args.source)
        if cross is None:
            failures.append("no compile of %s in %s" % (args.source, args.cross))
        else:
            failures += ["cross compile of %s has the host's %s" % (args.source, w)
                         for w in cppflags if w in cross]

    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("the environment's %d flags reach the host build%s" % (
        len(cflags + cxxflags + cppflags + ldflags), ", none the cross build" if args.cross else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
