#!/usr/bin/env python3
"""build_depends_test.py SOURCE_DIR

packaging/debian/control's Build-Depends are what `make deb` installs to build
the package: the groups of scripts/deps that the profile deb takes, but the
runtime group (which the package's Depends state) and the packages every
Debian build has already (build-essential: g++, make, dpkg-dev). A package
added to one and not the other fails here."""
import os
import re
import sys

# Debian's policy: build-essential is never named in Build-Depends.
BUILD_ESSENTIAL = {"g++", "gcc", "make", "dpkg-dev", "libc6-dev"}
# What the package's Depends stand for, not its build.
RUNTIME_GROUPS = {"run"}


def packages(path):
    with open(path) as f:
        return {line.split("#")[0].strip() for line in f} - {""}


def profile_groups(deps, profile):
    groups = []
    with open(os.path.join(deps, "profiles.txt")) as f:
        for line in f:
            words = re.split(r"[:\s]+", line.split("#")[0].strip())
            if len(words) == 2 and words[0] == profile:
                groups.append(words[1])
    return groups


def build_depends(control):
    with open(control) as f:
        source = f.read().split("\n\n")[0]
    field = re.search(r"^Build-Depends:(.*(?:\n[ \t].*)*)", source, re.M)
    if not field:
        return None
    return {re.split(r"[\s(\[<]", d.strip())[0] for d in field.group(1).split(",") if d.strip()}


def main():
    source = sys.argv[1]
    deps = os.path.join(source, "scripts", "deps")
    wanted = set()
    groups = [g for g in profile_groups(deps, "deb") if g not in RUNTIME_GROUPS]
    for group in groups:
        wanted |= packages(os.path.join(deps, group + ".txt"))
    wanted -= BUILD_ESSENTIAL
    named = build_depends(os.path.join(source, "packaging", "debian", "control"))
    if named is None:
        print("FAIL: packaging/debian/control has no Build-Depends in its source stanza")
        return 1
    failures = []
    if wanted - named:
        failures.append("Build-Depends lacks %s (scripts/deps: %s)" %
                        (", ".join(sorted(wanted - named)), ", ".join(groups)))
    if named - wanted:
        failures.append("Build-Depends names %s, which no group of the profile deb installs" %
                        ", ".join(sorted(named - wanted)))
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("passed: %s" % ", ".join(sorted(named)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
