"""The table every runner of `make bench` prints: one row a line on standard
output (figure, value, floor, target and whether it is met, tab-separated),
and each row again among the runner's progress on standard error."""

import sys


def rows(runner):
    """say() and row() for one runner: its name before each line of progress."""
    def say(*args):
        print(runner + ":", *args, file=sys.stderr, flush=True)

    def row(figure, value, floor="", target="", met=""):
        print("\t".join((figure, value, floor, target, met)), flush=True)
        say("|", figure, "|", value, "|", floor, "|", target, "|", met)

    return say, row


def met(ok):
    return "yes" if ok else "NO"
