"""A seeded game in headless Chromium (?seed=N), held page for page to the
Linux build's game of the same seed played with the same keys
(seeded_page.cpp's record).

locks: the page shows the pages of the Linux game in order and every lock's
page among them, up to the loss.
table: the same game around the rules' other keys: plus and minus before it
(the level 2 screen, then the start screen again), plus during it (nothing),
Pause and Pause again (nothing moves between them, and the game goes on
after), then the name typed after the loss, A B C D Backspace E Enter, shows
ABE in the table as on Linux, and the table is still there after a reload.

Every step of the game, a key's or the timer's, is one step of the same
sequence on both sides, but a page the browser shows only briefly can fall
between two looks. So, as the Wine test of a seeded game does, Down is
pressed only once the page of the step before has been seen, and not just
before a lock: each lock comes from the timer and its page stays a whole fall
period. The turns and moves of each piece (and Pause) go at once after such a
timed step, long before the next one."""
import argparse
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import page_browser as pb

STEPS_BEFORE_LOCK_ON_TIMER = 3
KEYS = {"U": Keys.ARROW_UP, "L": Keys.ARROW_LEFT, "R": Keys.ARROW_RIGHT, "D": Keys.ARROW_DOWN,
        "P": Keys.PAUSE}
# Long enough for a few timed steps to have come, were the pause not holding.
PAUSE_HELD_S = 2.5
WHOLE_PAGE = [(0, 0, 640, 480)]
TABLE_TEXT = [(x, 116 + 16 * row, w, 16) for row in range(10)
              for x, w in ((250, 16), (282, 24), (350, 24))]

# FNV-1a over the RGB565 values of the rectangles (low byte first), as the
# Linux side hashes its page; one hash for each list of rectangles.
HASHES = """
var canvas = document.getElementById('screen');
if (canvas.width !== 640 || canvas.height !== 480)
    return null;
var data = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
return arguments[0].map(function(rects) {
    var h = 2166136261;
    rects.forEach(function(r) {
        for (var y = r[1]; y < r[1] + r[3]; y++)
            for (var x = r[0]; x < r[0] + r[2]; x++) {
                var i = (y * 640 + x) * 4;
                var v = (data[i] >> 3) << 11 | (data[i + 1] >> 2) << 5 | data[i + 2] >> 3;
                h = Math.imul(h ^ (v & 255), 16777619) >>> 0;
                h = Math.imul(h ^ (v >> 8), 16777619) >>> 0;
            }
    });
    return h.toString(16).padStart(8, '0');
});
"""


def hashes(browser, *regions):
    return browser.execute_script(HASHES, list(regions)) or [None] * len(regions)


def page_hash(browser):
    return hashes(browser, WHOLE_PAGE)[0]


def linux_record(path):
    """(named pages {start, level2, entry, table}, [(kind, key, hash, well)] of the game)."""
    named, steps = {}, []
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) == 2:
                named[words[0]] = words[1]
                continue
            number, kind, key, page, well, _ = words
            if int(number) != len(steps):
                raise SystemExit("%s: step %s out of order" % (path, number))
            steps.append((kind, key, page, well))
    if not steps or set(named) != {"start", "level2", "entry", "table"}:
        raise SystemExit("%s: no game recorded" % path)
    return named, steps


class Game:
    """The page driven through the Linux game's steps."""

    def __init__(self, browser, steps, faults, before):
        """before: the page shown before the game's first step."""
        self.browser, self.steps, self.faults = browser, steps, faults
        self.before = before
        self.at = -1
        self.seen = []

    def locks_within(self, step, count):
        return any(self.steps[i][0] in ("lock", "lost")
                   for i in range(step + 1, min(step + 1 + count, len(self.steps))))

    def next_step(self):
        """Waits for a page of a later step; its number. Fails on any page the
        Linux game never showed after the step last seen."""
        later = {}
        for i in range(len(self.steps) - 1, self.at, -1):
            later[self.steps[i][2]] = i
        mine = self.steps[self.at][2] if self.at >= 0 else self.before
        strange = []

        def look():
            page = page_hash(self.browser)
            if page in later:
                return later[page]
            if page != mine:
                strange.append(page)
            return None

        try:
            self.at = pb.wait_until("the step after %d" % self.at, look)
        except AssertionError:
            last = self.steps[self.at] if self.at >= 0 else ("none", "", "", "")
            raise AssertionError("after step %d (%s, well %s) the page never showed a later "
                                 "step; pages unknown to the Linux game: %s" % (
                                     self.at, last[0], last[3], sorted(set(strange))[:5]))
        if strange:
            self.faults.append("between steps, pages the Linux game never showed: %s" %
                               sorted(set(strange))[:5])
        self.seen.append(self.at)
        return self.at

    def keys_after(self, step):
        """The keys to press now that step is seen: the run of moves (or a pause)
        that follows it, or one Down unless a lock is near or moves follow the
        next step; those steps come from the timer."""
        keys = ""
        i = step
        while i < len(self.steps) and self.steps[i][1] not in "D-":
            keys += self.steps[i][1]
            i += 1
            if keys.endswith("P"):
                break
        if keys:
            return keys
        if self.steps[step][1] == "D" and not self.locks_within(step, STEPS_BEFORE_LOCK_ON_TIMER) \
                and step + 1 < len(self.steps) and self.steps[step + 1][1] == "D":
            return "D"
        return ""

    def press(self, keys):
        chain = ActionChains(self.browser)
        for key in keys:
            chain.send_keys(KEYS[key])
        chain.perform()

    def play(self, on_pause=None, on_step=None):
        """Up to the loss; on_pause(step) runs once the paused page is seen,
        before the pause ends; on_step(step) after each step seen."""
        lost = next(i for i, s in enumerate(self.steps) if s[0] == "lost")
        pressed_for = -1
        while self.at < lost:
            step = self.next_step()
            if on_step:
                on_step(step)
            if self.steps[step][0] == "pause" and on_pause:
                on_pause(step)
            # A run of moves is pressed once: the steps it makes are its own.
            if step <= pressed_for:
                continue
            keys = self.keys_after(step)
            pressed_for = step + len(keys) - 1
            if keys:
                self.press(keys)

    def check_locks(self):
        locks = [i for i, s in enumerate(self.steps) if s[0] in ("lock", "lost")]
        for k, first in enumerate(locks):
            end = locks[k + 1] if k + 1 < len(locks) else len(self.steps)
            if not any(first <= i < end for i in self.seen):
                self.faults.append("no page of the well after lock %d (steps %d to %d) was seen"
                                   % (k + 1, first, end - 1))


def start(browser, url, named, faults):
    browser.get(url + "?seed=%d" % named["seed"])
    try:
        pb.wait_until("the start screen", lambda: page_hash(browser) == named["start"])
    except AssertionError:
        faults.append("the start screen is not the Linux build's (%s, not %s)" % (
            page_hash(browser), named["start"]))


def case_locks(browser, url, named, steps, faults):
    start(browser, url, named, faults)
    ActionChains(browser).send_keys(Keys.ENTER).perform()
    game = Game(browser, steps, faults, named["start"])
    game.play()
    game.check_locks()
    return game


def case_table(browser, url, named, steps, faults):
    start(browser, url, named, faults)
    # Plus before a game: level 2, as the Linux build draws it; minus, back to 1.
    ActionChains(browser).send_keys("+").perform()
    pb.wait_until("the level 2 screen after plus", lambda: page_hash(browser) == named["level2"])
    ActionChains(browser).send_keys("-").perform()
    pb.wait_until("the level 1 screen after minus", lambda: page_hash(browser) == named["start"])
    # Minus at level 1 does nothing: the game below starts at level 1 all the same.
    ActionChains(browser).send_keys("-").perform()
    ActionChains(browser).send_keys(Keys.ENTER).perform()
    game = Game(browser, steps, faults, named["start"])
    plus_tried = []

    def plus_while_playing(step):
        # During a game plus does nothing: the pages stay the Linux game's, at level 1.
        if not plus_tried and steps[step][0] == "lock":
            plus_tried.append(step)
            ActionChains(browser).send_keys(Keys.ADD).perform()

    def hold_pause(step):
        paused = page_hash(browser)
        time.sleep(PAUSE_HELD_S)
        if page_hash(browser) != paused:
            faults.append("the page moved during the pause (step %d)" % step)

    game.play(on_pause=hold_pause, on_step=plus_while_playing)
    game.check_locks()
    if not plus_tried or not any(steps[i][0] == "pause" for i in game.seen):
        faults.append("the game had no lock to try plus at, or no pause was seen")
    # The name, once the lost game's display has given way to the table.
    pb.wait_until("the name entry's table", lambda: hashes(browser, TABLE_TEXT)[0] ==
                  named["entry"])
    chain = ActionChains(browser)
    for key in ("a", "b", "c", "d", Keys.BACKSPACE, "e", Keys.ENTER):
        chain.send_keys(key)
    chain.perform()
    table = lambda: hashes(browser, TABLE_TEXT)[0] == named["table"]
    try:
        pb.wait_until("the table with ABE", table)
    except AssertionError as error:
        faults.append(str(error))
    pb.escape_ends(browser, faults)
    browser.refresh()
    try:
        pb.wait_until("the table with ABE after the reload", table)
    except AssertionError as error:
        faults.append("%s: the table's text %s, the file %s" % (error, hashes(
            browser, TABLE_TEXT)[0], browser.execute_script(
                "return Array.from(FS.readFile('/blokfall/hiscores.txt').slice(0, 8))")))
    return game


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=("locks", "table"))
    parser.add_argument("--seed", type=int, required=True)
    for option in ("--page", "--linux", "--chromium", "--driver", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    named, steps = linux_record(args.linux)
    named["seed"] = args.seed
    faults = []
    with pb.serve(args.page) as url, pb.chromium(args.chromium, args.driver, args.work) as browser:
        case = case_locks if args.case == "locks" else case_table
        game = case(browser, url, named, steps, faults)
        print("steps seen:", game.seen)
        if args.case == "locks":
            pb.escape_ends(browser, faults)
        else:
            faults += ["the page threw: " + e for e in pb.script_errors(browser)]
    return pb.report(faults, "web seeded game, " + args.case)


if __name__ == "__main__":
    sys.exit(main())
