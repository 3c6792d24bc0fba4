"""The game in headless Chromium: the page loads, its start screen is the Linux
build's pixel for pixel, Enter reaches the game and starts one, the piece then
falls by the timer alone (play goes on after the key), and Escape ends the
program with the page saying so."""
import argparse
import os
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import page_browser as pb

W, H = 640, 480
# The well: ten columns of 20-pixel tiles from x 220, twenty rows from y 40.
WELL = (220, 40, 200, 400)


def expected_canvas(raw_path):
    """The Linux build's page (start_page.cpp's RGB565) as the canvas must show it."""
    with open(raw_path, "rb") as f:
        raw = f.read()
    if len(raw) != W * H * 2:
        raise SystemExit("%s: %d bytes, not a 640 x 480 page" % (raw_path, len(raw)))
    colours = {}
    out = bytearray()
    for i in range(0, len(raw), 2):
        value = raw[i] | raw[i + 1] << 8
        if value not in colours:
            colours[value] = pb.rgba_of_565(value)
        out += colours[value]
    return bytes(out)


def differences(got, want):
    """How many pixels differ, and the first of them."""
    count, first = 0, None
    for i in range(0, len(want), 4):
        if got[i:i + 4] != want[i:i + 4]:
            count += 1
            if first is None:
                first = (i // 4 % W, i // 4 // W, got[i:i + 4].hex(), want[i:i + 4].hex())
    return count, first


def well_of(rgba):
    x0, y0, w, h = WELL
    return b"".join(rgba[((y0 + y) * W + x0) * 4:((y0 + y) * W + x0 + w) * 4] for y in range(h))


def canvas(browser):
    width, height, rgba = pb.read_canvas(browser)
    return rgba if (width, height) == (W, H) else b""


def main():
    parser = argparse.ArgumentParser()
    for option in ("--page", "--expected", "--chromium", "--driver", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    start = expected_canvas(args.expected)
    faults = []
    with pb.serve(args.page) as url, pb.chromium(args.chromium, args.driver, args.work) as browser:
        browser.get(url)
        try:
            pb.wait_until("the start screen", lambda: canvas(browser) == start)
        except AssertionError:
            count, first = differences(canvas(browser), start)
            faults.append("the start screen differs from the Linux build's in %d pixels, "
                          "first at %s" % (count, first))
        faults += pb.layout_faults(browser)

        ActionChains(browser).send_keys(Keys.ENTER).perform()
        started = pb.wait_until("a game after Enter", lambda: (
            lambda well: well if well and well != well_of(start) else None)(
                well_of(canvas(browser))))
        # No key since: only the timer's steps can move the piece.
        pb.wait_until("the piece falling after Enter", lambda: (
            lambda well: well and well != started)(well_of(canvas(browser))))

        pb.escape_ends(browser, faults)
    return pb.report(faults, "web game")


if __name__ == "__main__":
    sys.exit(main())
