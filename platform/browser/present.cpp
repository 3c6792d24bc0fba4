// The picture: the page's RGB565 pixels made RGBA in a copy of the canvas,
// and only the changed part of that copy put onto the canvas.
#include "platform/backend.h"
#include "platform/browser/browser.h"
#include "platform/browser/page.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace {

std::unique_ptr<uint8_t[]> screen_rgba;
int screen_w;
int screen_h;
// Where the last present put the page; elsewhere the canvas is black.
pixels::Rect shown_at;

void put(const pixels::Rect &r)
{
    if (r.w > 0 && r.h > 0)
        blokfall_put_pixels(screen_rgba.get(), screen_w, screen_h, r.x, r.y, r.w, r.h);
}

void blacken()
{
    const std::size_t bytes = (std::size_t)screen_w * screen_h * 4;
    for (std::size_t i = 0; i < bytes; i += 4) {
        screen_rgba[i] = screen_rgba[i + 1] = screen_rgba[i + 2] = 0;
        screen_rgba[i + 3] = 255;
    }
    shown_at = pixels::Rect{0, 0, 0, 0};
}

// Each 5- and 6-bit channel widened by repeating its top bits, as the desktop
// does, so that a page's colours are the same bytes on both.
void put_rgba(uint8_t *to, uint16_t v)
{
    const int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    to[0] = (uint8_t)((r << 3) | (r >> 2));
    to[1] = (uint8_t)((g << 2) | (g >> 4));
    to[2] = (uint8_t)((b << 3) | (b >> 2));
    to[3] = 255;
}

// The canvas pixels that show page rectangle `part` (in source), each from the
// page pixel under its centre.
pixels::Rect convert(const pixels::Image &page, pixels::Rect source, pixels::Rect destination,
                     const pixels::Rect &part)
{
    const int64_t sw = source.w, dw = destination.w, sh = source.h, dh = destination.h;
    const int left = destination.x + (int)((part.x - source.x) * dw / sw);
    const int right = destination.x + (int)(((part.x + part.w - source.x) * dw + sw - 1) / sw);
    const int top = destination.y + (int)((part.y - source.y) * dh / sh);
    const int bottom = destination.y + (int)(((part.y + part.h - source.y) * dh + sh - 1) / sh);
    const pixels::Rect wanted{left, top, right - left, bottom - top};
    const pixels::Rect canvas{0, 0, screen_w, screen_h};
    pixels::Rect out;
    if (!pixels::intersect(&wanted, &canvas, &out))
        return out;
    for (int y = out.y; y < out.y + out.h; y++) {
        const int sy = source.y + (int)(((y - destination.y) * 2 + 1) * sh / (2 * dh));
        const uint16_t *from = pixels::row(page, std::clamp(sy, 0, page.h - 1));
        uint8_t *to = &screen_rgba[((std::size_t)y * screen_w + out.x) * 4];
        for (int x = out.x; x < out.x + out.w; x++, to += 4) {
            const int sx = source.x + (int)(((x - destination.x) * 2 + 1) * sw / (2 * dw));
            put_rgba(to, from[std::clamp(sx, 0, page.w - 1)]);
        }
    }
    return out;
}

bool same(const pixels::Rect &a, const pixels::Rect &b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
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
    blacken();
    put(pixels::Rect{0, 0, screen_w, screen_h});
    return true;
}

void close_screen()
{
    screen_rgba.reset();
    screen_w = screen_h = 0;
}

}  // namespace browser

namespace backend {

void present(const pixels::Image &page, pixels::Rect source, pixels::Rect destination,
             const pixels::Rect *changed, int n)
{
    const pixels::Rect whole_page{0, 0, page.w, page.h};
    pixels::Rect clipped;
    if (!screen_rgba || destination.w <= 0 || destination.h <= 0 ||
        !pixels::intersect(&source, &whole_page, &clipped) || !same(clipped, source))
        return;
    if (!same(destination, shown_at)) {
        blacken();
        put(pixels::Rect{0, 0, screen_w, screen_h});
        shown_at = destination;
        n = -1;
    }
    if (n < 0) {
        put(convert(page, source, destination, source));
        return;
    }
    for (int i = 0; i < n; i++) {
        pixels::Rect part;
        if (pixels::intersect(&changed[i], &source, &part))
            put(convert(page, source, destination, part));
    }
}

void present_black()
{
    if (!screen_rgba)
        return;
    blacken();
    put(pixels::Rect{0, 0, screen_w, screen_h});
}

void present_again()
{
    put(pixels::Rect{0, 0, screen_w, screen_h});
}

}  // namespace backend
