// The picture: the page scaled into an RGBA copy of the canvas, as the desktop
// scales it into its window, and only the changed part of that copy put onto
// the canvas. The canvas is the window at its own size; the page's style then
// enlarges it to the browser's window.
#include "platform/backend.h"
#include "platform/browser/browser.h"
#include "platform/browser/page.h"
#include "platform/pixels/changes.h"
#include "platform/pixels/scale.h"

#include <cstdint>
#include <memory>
#include <new>

#include <emscripten/emscripten.h>

// For the benchmark (bench/web_bench.py), at no cost a player could notice: the page's
// performance mark "first-page" once the first page is on the canvas, and the game's
// clock at each page shown, the last 1024 in Module.pagesShown (ms, a ring, and count).
// clang-format off
EM_JS(void, note_page_shown, (double clock_ms), {
    var pages = Module.pagesShown;
    if (!pages) {
        pages = Module.pagesShown = {ms: new Float64Array(1024), count: 0};
        performance.mark('first-page');
    }
    pages.ms[pages.count % pages.ms.length] = clock_ms;
    pages.count++;
});
// clang-format on

namespace {

std::unique_ptr<uint8_t[]> screen_rgba;
int screen_w;
int screen_h;
pixels::Shown shown = pixels::new_shown();

// Each RGB565 value as the canvas's RGBA bytes (red first in memory): each
// channel widened by repeating its top bits, as the desktop's conversion does.
struct RgbaTable {
    uint32_t value[65536];
    pixels::ScreenFormat format;
};

const RgbaTable &rgba_table()
{
    static const RgbaTable *table = [] {
        auto *t = new RgbaTable;
        for (uint32_t v = 0; v < 65536; v++) {
            const uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
            t->value[v] = ((r << 3) | (r >> 2)) | ((g << 2) | (g >> 4)) << 8 |
                          ((b << 3) | (b >> 2)) << 16 | 0xFF000000u;
        }
        t->format = pixels::ScreenFormat{t->value, 0, 0, 8, 0, 16, 0, 0xFF000000u, false};
        return t;
    }();
    return *table;
}

void put(const pixels::Rect &r)
{
    if (screen_rgba && r.w > 0 && r.h > 0)
        blokfall_put_pixels(screen_rgba.get(), screen_w, screen_h, r.x, r.y, r.w, r.h);
}

void fill_black(const pixels::Rect &part)
{
    const pixels::Rect all{0, 0, screen_w, screen_h};
    pixels::Rect r;
    if (!pixels::intersect(&part, &all, &r))
        return;
    for (int y = r.y; y < r.y + r.h; y++) {
        auto *row = reinterpret_cast<uint32_t *>(screen_rgba.get()) + (size_t)y * screen_w;
        for (int x = r.x; x < r.x + r.w; x++)
            row[x] = 0xFF000000u;
    }
}

// Around d, black: the bars beside a letterboxed page, or the rest of the window.
void fill_around(const pixels::Rect &d)
{
    const int right = d.x + d.w, bottom = d.y + d.h;
    fill_black(pixels::Rect{0, 0, screen_w, d.y});
    fill_black(pixels::Rect{0, bottom, screen_w, screen_h - bottom});
    fill_black(pixels::Rect{0, d.y, d.x, d.h});
    fill_black(pixels::Rect{right, d.y, screen_w - right, d.h});
}

}  // namespace

namespace browser {

bool open_screen(int width, int height)
{
    if (width <= 0 || height <= 0 || !blokfall_open_canvas(width, height))
        return false;
    if (width != screen_w || height != screen_h) {
        screen_rgba.reset(new (std::nothrow) uint8_t[(std::size_t)width * height * 4]);
        if (!screen_rgba) {
            close_screen();
            return false;
        }
        screen_w = width;
        screen_h = height;
    }
    fill_black(pixels::Rect{0, 0, screen_w, screen_h});
    put(pixels::Rect{0, 0, screen_w, screen_h});
    pixels::forget(&shown);
    return true;
}

void close_screen()
{
    screen_rgba.reset();
    screen_w = screen_h = 0;
    pixels::forget(&shown);
}

}  // namespace browser

namespace backend {

void present(const pixels::Image &page, pixels::Rect source, const pixels::Rect *destination,
             const pixels::Rect *changed, int n)
{
    if (!screen_rgba)
        return;
    // The game's clock as timeGetTime reads it, before the page goes up.
    const double clock_ms = (double)(backend::monotonic_ns() / 1000000);
    const bool letterboxed = destination == nullptr;
    const pixels::Rect d = letterboxed ? pixels::letterbox(screen_w, screen_h) : *destination;
    const pixels::Parts parts =
        pixels::parts_to_draw(&shown, page, source, d, letterboxed, screen_w, screen_h, changed, n);
    // A window's picture was the layer's stretch onto an RGB565 surface: a shrink's
    // averages keep RGB565's steps there, as on the desktop.
    pixels::ScreenFormat format = rgba_table().format;
    format.mix_in_565 = !letterboxed;
    const pixels::Target target{screen_rgba.get(), screen_w * 4, 4, 0, 0};
    if (parts.whole)
        fill_around(d);
    for (int i = 0; i < parts.n; i++)
        pixels::scale(target, d, parts.window[i], &page, source, &format);
    if (parts.whole)
        put(pixels::Rect{0, 0, screen_w, screen_h});
    else
        for (int i = 0; i < parts.n; i++)
            put(parts.window[i]);
    note_page_shown(clock_ms);
}

void present_black(const pixels::Rect *part)
{
    if (!screen_rgba)
        return;
    const pixels::Rect all{0, 0, screen_w, screen_h};
    pixels::Rect p;
    if (pixels::intersect(part != nullptr ? part : &all, &all, &p)) {
        fill_black(p);
        put(p);
    }
    shown.valid = false;
    if (part == nullptr)
        shown.page_kept = false;
}

void present_again()
{
    put(pixels::Rect{0, 0, screen_w, screen_h});
}

}  // namespace backend
