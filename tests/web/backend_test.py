"""The browser backend in headless Chromium, under the probe's page
(backend_probe.cpp): the page's pixels on the canvas as the desktop would show
them, the canvas fitted to the window and sharp at two pixel ratios, keys in as
Windows' codes without the browser acting on them, the timed steps going on
after each, the score file's way kept over a reload, and the end."""
import argparse
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import page_browser as pb

W, H = 640, 480
BAND_H, BIT_W, FIELD_BITS = 8, 8, 16
FIELDS = ("steps", "keys", "last_vk", "saved", "loaded")
REPLACE_LASTING = 1

# Each key the game uses, as WebDriver types it, and the code the game must
# get. Neighbours differ, so each arrival shows.
KEYS = [
    (Keys.ARROW_LEFT, 0x25), (Keys.ARROW_RIGHT, 0x27), (Keys.ARROW_UP, 0x26),
    (Keys.ARROW_DOWN, 0x28), ("+", 0xBB), ("-", 0xBD), (Keys.ADD, 0x6B),
    (Keys.SUBTRACT, 0x6D), (Keys.DELETE, 0x2E), (Keys.BACKSPACE, 0x08),
    (Keys.ENTER, 0x0D), (Keys.PAUSE, 0x13), ("a", ord("A")), ("7", ord("7")),
]
# The browser would scroll or leave the page for these.
MUST_NOT_REACH_BROWSER = {Keys.ARROW_LEFT, Keys.ARROW_RIGHT, Keys.ARROW_UP, Keys.ARROW_DOWN,
                          Keys.BACKSPACE}

WATCH_DEFAULTS = """
window.keysLeftToBrowser = [];
window.addEventListener('keydown', function(e) {
    if (!e.defaultPrevented)
        window.keysLeftToBrowser.push(e.key);
});
"""


def band(browser):
    """The probe's fields, read from the bits of its band."""
    width, _, rgba = pb.read_canvas(browser)
    values = []
    for field in range(len(FIELDS)):
        value = 0
        for bit in range(FIELD_BITS):
            x = (field * FIELD_BITS + bit) * BIT_W + BIT_W // 2
            value = value * 2 + (rgba[((BAND_H // 2) * width + x) * 4] > 127)
        values.append(value)
    return dict(zip(FIELDS, values))


def pattern_faults(browser):
    width, height, rgba = pb.read_canvas(browser)
    if (width, height) != (W, H):
        return ["the canvas is %dx%d" % (width, height)]
    faults = []
    for y in range(BAND_H, H):
        want = b"".join(pb.rgba_of_565((y * W + x) & 0xFFFF) for x in range(W))
        got = rgba[y * W * 4:(y + 1) * W * 4]
        if got != want:
            x = next(i for i in range(W) if got[i * 4:i * 4 + 4] != want[i * 4:i * 4 + 4])
            faults.append("row %d differs first at x %d: %s, not %s" % (
                y, x, got[x * 4:x * 4 + 4].hex(), want[x * 4:x * 4 + 4].hex()))
            if len(faults) > 5:
                break
    return faults


def steps_go_on(browser, after):
    pb.wait_until("a timed step after %d" % after, lambda: band(browser)["steps"] > after)


def check_keys(browser, faults):
    browser.execute_script(WATCH_DEFAULTS)
    for key, vk in KEYS:
        before = band(browser)
        ActionChains(browser).send_keys(key).perform()
        try:
            now = pb.wait_until("the key for 0x%02X" % vk, lambda: (
                lambda b: b if b["keys"] > before["keys"] and b["last_vk"] == vk else None)(
                    band(browser)))
        except AssertionError as error:
            faults.append("%s (last 0x%02X)" % (error, band(browser)["last_vk"]))
            continue
        steps_go_on(browser, now["steps"])
    left = browser.execute_script("return window.keysLeftToBrowser")
    names = {Keys.ARROW_LEFT: "ArrowLeft", Keys.ARROW_RIGHT: "ArrowRight",
             Keys.ARROW_UP: "ArrowUp", Keys.ARROW_DOWN: "ArrowDown",
             Keys.BACKSPACE: "Backspace"}
    for key in MUST_NOT_REACH_BROWSER:
        if names[key] in left:
            faults.append("the browser also acted on %s" % names[key])


def main():
    parser = argparse.ArgumentParser()
    for option in ("--page", "--chromium", "--driver", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    faults = []
    with pb.serve(args.page) as url, pb.chromium(args.chromium, args.driver, args.work) as browser:
        browser.get(url)
        first = pb.wait_until("the probe's first step", lambda: (
            lambda b: b if b["steps"] > 0 else None)(band(browser)))
        if first["loaded"] != 0:
            faults.append("a fresh profile held a saved %d" % first["loaded"])
        faults += pattern_faults(browser)
        faults += pb.layout_faults(browser)
        browser.set_window_size(700, 900)
        pb.wait_until("the canvas fitted to a tall window", lambda: not pb.layout_faults(browser))

        check_keys(browser, faults)

        # A save counts once the browser has the file: it is there after a reload.
        ActionChains(browser).send_keys("s").perform()
        saved = pb.wait_until("the save", lambda: (
            lambda b: b if b["saved"] else None)(band(browser)))
        if saved["saved"] != 1 + REPLACE_LASTING:
            faults.append("the save ended %d, not lasting" % (saved["saved"] - 1))
        browser.refresh()
        again = pb.wait_until("the probe's first step after the reload", lambda: (
            lambda b: b if b["steps"] > 0 and b["keys"] == 0 else None)(band(browser)))
        if again["loaded"] != saved["keys"]:
            faults.append("after the reload the file held %d, not %d" % (again["loaded"],
                                                                           saved["keys"]))

        pb.escape_ends(browser, faults)
    # A screen of 1.5 device pixels to a CSS pixel: still every edge on a pixel.
    with pb.serve(args.page) as url, pb.chromium(args.chromium, args.driver, args.work, 1001, 601,
                                                 pixel_ratio=1.5) as browser:
        browser.get(url)
        pb.wait_until("the probe's first step at 1.5 device pixels", lambda: (
            lambda b: b if b["steps"] > 0 else None)(band(browser)))
        faults += ["at 1.5 device pixels: " + fault for fault in pb.layout_faults(browser)]
    return pb.report(faults, "web backend")


if __name__ == "__main__":
    sys.exit(main())
