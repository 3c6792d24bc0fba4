"""What the browser tests share: a server of their own on a free port of
127.0.0.1, headless Chromium with a fresh profile, and the canvas read back."""
import base64
import contextlib
import functools
import http.server
import os
import shutil
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

# Long enough for a slow machine to load the page; a failure, never a measure.
PATIENCE_S = 60


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve(folder):
    """The folder over HTTP; yields the page's address."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/index.html" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


@contextlib.contextmanager
def chromium(binary, driver, work, width=1000, height=600, pixel_ratio=None):
    """Headless Chromium in a profile folder made afresh under work; pixel_ratio
    stands for a screen of that many device pixels to a CSS pixel."""
    profile = os.path.join(work, "profile")
    shutil.rmtree(profile, ignore_errors=True)
    os.makedirs(profile)
    options = webdriver.ChromeOptions()
    options.binary_location = binary
    for flag in ("--headless=new", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--disable-quic", "--user-data-dir=" + profile,
                 "--window-size=%d,%d" % (width, height)):
        options.add_argument(flag)
    if pixel_ratio is not None:
        options.add_argument("--force-device-scale-factor=%g" % pixel_ratio)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    browser = webdriver.Chrome(service=Service(executable_path=driver), options=options)
    try:
        yield browser
    finally:
        browser.quit()


def wait_until(what, check, patience_s=PATIENCE_S):
    """check()'s first true answer; fails naming what was awaited."""
    end = time.monotonic() + patience_s
    while True:
        answer = check()
        if answer:
            return answer
        if time.monotonic() > end:
            raise AssertionError("never came: " + what)
        time.sleep(0.05)


READ_CANVAS = """
var canvas = document.getElementById('screen');
var data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
var text = '';
for (var i = 0; i < data.length; i += 0x8000)
    text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
return [canvas.width, canvas.height, btoa(text)];
"""


def read_canvas(browser):
    """The canvas's pixels: (width, height, RGBA bytes)."""
    width, height, text = browser.execute_script(READ_CANVAS)
    return width, height, base64.b64decode(text)


def rgba_of_565(value):
    """An RGB565 value as the page shows it: each channel's top bits repeated."""
    r, g, b = value >> 11, (value >> 5) & 63, value & 31
    return bytes(((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2), 255))


LAYOUT = """
var canvas = document.getElementById('screen');
var box = canvas.getBoundingClientRect();
return {x: box.left, y: box.top, w: box.width, h: box.height,
        room_w: window.innerWidth, room_h: window.innerHeight,
        ratio: window.devicePixelRatio,
        rendering: getComputedStyle(canvas).imageRendering};
"""


def layout_faults(browser):
    """How the canvas fails to fill the window with 4:3 kept, centred and
    enlarged pixel for pixel; empty when it does."""
    box = browser.execute_script(LAYOUT)
    faults = []
    one_pixel = 1.0 / box["ratio"] + 0.01
    if box["rendering"] != "pixelated":
        faults.append("the canvas is drawn %s, not pixelated" % box["rendering"])
    if abs(box["w"] * 3 - box["h"] * 4) > one_pixel:
        faults.append("not 4:3: %gx%g" % (box["w"], box["h"]))
    # Exactly 4:3 in whole device pixels leaves up to 4 of them over.
    slack = 4 * one_pixel
    if box["room_w"] - box["w"] > slack and box["room_h"] - box["h"] > slack:
        faults.append("%gx%g in a window of %dx%d" % (box["w"], box["h"], box["room_w"],
                                                    box["room_h"]))
    # Sharp: every edge on a device pixel.
    for name in ("x", "y", "w", "h"):
        device = box[name] * box["ratio"]
        if abs(device - round(device)) > 0.01:
            faults.append("%s falls between device pixels: %g" % (name, device))
    if abs(box["x"] * 2 + box["w"] - box["room_w"]) > 2 * one_pixel or \
            abs(box["y"] * 2 + box["h"] - box["room_h"]) > 2 * one_pixel:
        faults.append("not centred: at %g,%g" % (box["x"], box["y"]))
    return faults


def line(browser, name):
    """The text of one of the page's lines under the canvas: message (the game's
    message box), storage, full-screen or status (loading, the end)."""
    return browser.execute_script("return document.getElementById(arguments[0]).textContent",
                                  name)


def offers_to_play_again(browser):
    """The page says the game has ended and shows its way to play again."""
    return "ended" in line(browser, "status") and browser.execute_script(
        "var again = document.getElementById('again');"
        "return again !== null && again.offsetParent !== null")


def script_errors(browser):
    """What the page's scripts threw and nobody caught, since the last look."""
    return [entry["message"] for entry in browser.get_log("browser")
            if entry["level"] == "SEVERE" and entry["source"] == "javascript"]


def escape_ends(browser, faults):
    """Escape ends the program: the page says so, and nothing its scripts threw is
    left unseen (added to faults)."""
    ActionChains(browser).send_keys(Keys.ESCAPE).perform()
    wait_until("the end after Escape", lambda: offers_to_play_again(browser))
    faults += ["the page threw: " + error for error in script_errors(browser)]


def report(faults, what):
    """Each fault on a line of its own; the exit code the test gives."""
    for fault in faults:
        print("FAIL:", fault)
    if not faults:
        print("%s: all checks hold" % what)
    return 1 if faults else 0
