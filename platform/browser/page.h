// What the browser backend asks of the page: web/library_browser.js, linked in
// by em++ --js-library. Called on the program's one thread.
#ifndef BLOKFALL_PLATFORM_BROWSER_PAGE_H
#define BLOKFALL_PLATFORM_BROWSER_PAGE_H

#include <cstdint>

extern "C" {
// The canvas #screen at width x height pixels; 0 when the page has none.
int blokfall_open_canvas(int width, int height);
void blokfall_show_canvas(int visible);
void blokfall_set_title(const char *caption);
// Part x, y, w, h of the RGBA image rgba (width x height) onto the canvas.
void blokfall_put_pixels(const uint8_t *rgba, int width, int height, int x, int y, int w, int h);
// Sleeps (the tab idles) for ms, or less when blokfall_wake is called meanwhile.
void blokfall_sleep(double ms);
void blokfall_wake();
// The message line under the canvas.
void blokfall_show_message(const char *caption, const char *text);
// The browser's full screen asked for (1) or left (0). A refusal, or the
// browser leaving it on its own, calls blokfall_full_screen_ended.
void blokfall_full_screen(int on);
// The working folder written into the browser's storage: 1 once it is there.
int blokfall_sync_files();
}

#endif
