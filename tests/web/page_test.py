"""What the page does around the game, in headless Chromium; each case ends with
the game still playing (a piece falls by the timer alone) or with the page
saying that it has ended.

again: after Escape the page says the game has ended and offers to play
again; taking the offer starts the program afresh: the Linux build's start
screen, Enter starts a game, the piece falls.
full_screen: Alt+Enter puts the page in the browser's full screen and the
second takes it out, the canvas fitted to the screen each time and play going
on after each; when the browser leaves the full screen on its own (its
Escape), the game follows, so that the next Alt+Enter enters it again.
missing_bitmap: a page without red.bmp shows the game's message, "Error
Loading Image", and says the game has ended.
no_storage: where IndexedDB is refused (open throws, or fails), the page says
the scores will not be kept, and the game plays."""
import argparse
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import game_test as gt
import page_browser as pb

# Ways a browser refuses IndexedDB, put in before the page's own scripts.
REFUSALS = {
    "open throws": """
IDBFactory.prototype.open = function() {
    throw new DOMException('refused for the test', 'InvalidStateError');
};""",
    "open fails": """
IDBFactory.prototype.open = function() {
    var request = {error: new DOMException('refused for the test', 'UnknownError')};
    setTimeout(function() {
        if (request.onerror)
            request.onerror({target: request, preventDefault: function() {}});
    }, 0);
    return request;
};""",
}

FULL_SCREEN = "return document.fullscreenElement !== null"


def start_screen(browser, start, faults, when):
    try:
        pb.wait_until("the start screen " + when, lambda: gt.canvas(browser) == start)
    except AssertionError:
        count, first = gt.differences(gt.canvas(browser), start)
        faults.append("the start screen %s differs from the Linux build's in %d pixels, first "
                      "at %s" % (when, count, first))


def start_game(browser, start):
    """Enter, then the game's first well; the well it shows."""
    ActionChains(browser).send_keys(Keys.ENTER).perform()
    return pb.wait_until("a game after Enter", lambda: (
        lambda well: well if well and well != gt.well_of(start) else None)(
            gt.well_of(gt.canvas(browser))))


def piece_falls(browser, after):
    """No key comes: only the timer's step can change the well."""
    first = gt.well_of(gt.canvas(browser))
    pb.wait_until("the piece falling after " + after, lambda: (
        lambda well: well and well != first)(gt.well_of(gt.canvas(browser))))


def alt_enter(browser):
    ActionChains(browser).key_down(Keys.ALT).send_keys(Keys.ENTER).key_up(Keys.ALT).perform()


def case_again(browser, url, start, faults):
    browser.get(url)
    start_screen(browser, start, faults, "at first")
    pb.escape_ends(browser, faults)
    browser.execute_script("window.beforeTheOffer = true")
    browser.find_element("id", "again").click()
    pb.wait_until("the page loaded again",
                  lambda: browser.execute_script("return window.beforeTheOffer === undefined"))
    start_screen(browser, start, faults, "after Play again")
    start_game(browser, start)
    piece_falls(browser, "Enter, after Play again")
    pb.escape_ends(browser, faults)


def case_full_screen(browser, url, start, faults):
    browser.get(url)
    start_screen(browser, start, faults, "at first")
    start_game(browser, start)
    for switch, (inside, what) in enumerate(((True, "into"), (False, "out of"))):
        alt_enter(browser)
        pb.wait_until("the full screen %s after Alt+Enter %d" % (
            "set" if inside else "cleared", switch + 1),
            lambda: browser.execute_script(FULL_SCREEN) == inside)
        pb.wait_until("the canvas fitted %s the full screen: %s" % (
            what, pb.layout_faults(browser)), lambda: not pb.layout_faults(browser))
        if inside and "first Escape" not in pb.line(browser, "full-screen"):
            faults.append("in the full screen the page says %r, nothing of the browser's "
                          "Escape" % pb.line(browser, "full-screen"))
        piece_falls(browser, "Alt+Enter %d" % (switch + 1))
    # The browser leaves on its own, as its Escape does: the game is in its window
    # again, so that Alt+Enter goes back to the full screen.
    alt_enter(browser)
    pb.wait_until("the full screen again", lambda: browser.execute_script(FULL_SCREEN))
    browser.execute_script("document.exitFullscreen()")
    pb.wait_until("the full screen left", lambda: not browser.execute_script(FULL_SCREEN))
    piece_falls(browser, "the browser left the full screen")
    alt_enter(browser)
    try:
        pb.wait_until("the full screen after the browser had left it",
                      lambda: browser.execute_script(FULL_SCREEN))
    except AssertionError as error:
        faults.append(str(error))
    piece_falls(browser, "the last Alt+Enter")
    pb.escape_ends(browser, faults)


def case_missing_bitmap(browser, url, start, faults):
    browser.get(url)
    pb.wait_until("the page saying the game has ended", lambda: pb.offers_to_play_again(browser))
    message = pb.line(browser, "message")
    if message != "Blokfall: Error Loading Image":
        faults.append("the page's message is %r" % message)
    if browser.execute_script("return getComputedStyle(document.getElementById('screen')).visibility") == "visible":
        faults.append("the canvas is still shown")
    # Its end was the program's, not a fault of the page's.
    faults += ["the page threw: " + error for error in pb.script_errors(browser)]


def case_no_storage(browser, url, start, faults):
    for refusal, script in REFUSALS.items():
        added = browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": script})
        browser.get(url)
        start_screen(browser, start, faults, "when " + refusal)
        storage = pb.line(browser, "storage")
        if "will not be kept" not in storage:
            faults.append("when %s the page says %r" % (refusal, storage))
        start_game(browser, start)
        piece_falls(browser, "Enter, when " + refusal)
        # The save at Escape fails too; the game ends all the same.
        pb.escape_ends(browser, faults)
        browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                {"identifier": added["identifier"]})


CASES = {"again": case_again, "full_screen": case_full_screen,
         "missing_bitmap": case_missing_bitmap, "no_storage": case_no_storage}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    for option in ("--page", "--expected", "--chromium", "--driver", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    start = gt.expected_canvas(args.expected)
    faults = []
    with pb.serve(args.page) as url, pb.chromium(args.chromium, args.driver, args.work) as browser:
        CASES[args.case](browser, url, start, faults)
    return pb.report(faults, "web page, " + args.case)


if __name__ == "__main__":
    sys.exit(main())
