// Text: the game's bytes in 8 x 16 cells filled with the background colour, the
// glyphs shaded between the two colours. The backend draws a byte's glyph the first
// time it is drawn; its finished cell in the colours drawn with is made then too.
#include "platform/layer/text.h"

#include "platform/backend.h"
#include "platform/layer/gdi.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"
#include "platform/state_list.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int CELL_W = backend::CELL_W;
constexpr int CELL_H = backend::CELL_H;

struct GlyphCache {
    bool opened;  // the font asked for, had or not
    bool font;
    bool looked_up[256];  // the byte's glyph drawn by the backend
    uint8_t coverage[256][CELL_W * CELL_H];
};
#define CACHE_STATE(X) X(GlyphCache, cache, , {})
CACHE_STATE(STATE_DEFINE)

void look_up(unsigned char byte)
{
    if (cache.looked_up[byte])
        return;
    cache.looked_up[byte] = true;
    if (cache.font)
        backend::draw_glyph(byte, cache.coverage[byte]);
}

uint16_t blend(COLORREF fg, COLORREF bg, unsigned a)
{
    auto mix = [a](unsigned f, unsigned b) { return (b * (255 - a) + f * a + 127) / 255; };
    const unsigned r = mix(fg & 0xFF, bg & 0xFF), g = mix((fg >> 8) & 0xFF, (bg >> 8) & 0xFF),
                   b = mix((fg >> 16) & 0xFF, (bg >> 16) & 0xFF);
    return layer::rgb565(r | g << 8 | b << 16);
}

// Finished RGB565 cells, so that drawing is row copies: for the one colour pair
// the frame draws all its texts in, and only the bytes drawn. Another pair starts
// the cells over.
struct Inks {
    bool set;
    COLORREF fg, bg;
    uint16_t shade[256];  // by coverage
    bool made[256];
    uint16_t cell[256][CELL_H * CELL_W];
};
#define INKS_STATE(X) X(Inks, inks, , {})
INKS_STATE(STATE_DEFINE)
#define TEXT_STATE(X) CACHE_STATE(X) INKS_STATE(X)

void use_colours(COLORREF fg, COLORREF bg)
{
    if (inks.set && inks.fg == fg && inks.bg == bg)
        return;
    inks.set = true;
    inks.fg = fg;
    inks.bg = bg;
    for (unsigned a = 0; a < 256; a++)
        inks.shade[a] = blend(fg, bg, a);
    for (bool &m : inks.made)
        m = false;
}

const uint16_t *cell_of(unsigned char byte)
{
    uint16_t *cell = inks.cell[byte];
    if (inks.made[byte])
        return cell;
    look_up(byte);
    for (int i = 0; i < CELL_W * CELL_H; i++)
        cell[i] = inks.shade[cache.coverage[byte][i]];
    inks.made[byte] = true;
    return cell;
}

// A whole cell's rows get a fixed-size copy the compiler turns into moves.
template <int W>
void copy_cell_rows(uint8_t *to, int pitch, const uint16_t *from, int rows)
{
    for (int y = 0; y < rows; y++, to += pitch, from += W)
        memcpy(to, from, W * 2);
}

void copy_cell_part(uint8_t *to, int pitch, const uint16_t *from, int w, int step, int rows)
{
    for (int y = 0; y < rows; y++, to += pitch, from += step)
        memcpy(to, from, (size_t)w * 2);
}

void draw_cells(pixels::Image *to, long x0, long y0, const unsigned char *text, int c)
{
    const int w = CELL_W;
    const long top = y0 < 0 ? -y0 : 0;
    const long rows = std::min<long>(CELL_H, to->h - y0) - top;
    if (rows <= 0)
        return;
    uint8_t *line = (uint8_t *)to->pixels + (y0 + top) * to->pitch;
    for (int i = 0; i < c; i++) {
        const long cx = x0 + (long)i * w;
        if (cx >= to->w)
            break;
        if (cx + w <= 0)
            continue;
        const long left = cx < 0 ? -cx : 0;
        const long right = std::min<long>(w, to->w - cx);
        const uint16_t *from = cell_of(text[i]) + top * w + left;
        uint8_t *at = line + (cx + left) * 2;
        if (left == 0 && right == w)
            copy_cell_rows<CELL_W>(at, to->pitch, from, (int)rows);
        else
            copy_cell_part(at, to->pitch, from, (int)(right - left), w, (int)rows);
    }
}

}  // namespace

namespace layer {

STATE_OF_FILE(text, TEXT_STATE)

void text_start()
{
    if (cache.opened)
        return;
    cache.opened = true;
    cache.font = backend::open_font();
}

void text_stop()
{
    if (cache.font)
        backend::close_font();
}

}  // namespace layer

namespace {

// One of a context's two colours set, the one before returned; CLR_INVALID without one.
COLORREF set_colour(HDC hdc, COLORREF layer::Dc::*which, COLORREF color)
{
    layer::Dc *d = layer::dc_of(hdc);
    if (d == nullptr)
        return 0xFFFFFFFF;
    const COLORREF before = d->*which;
    d->*which = color;
    return before;
}

}  // namespace

COLORREF layer::win32::SetTextColor(HDC hdc, COLORREF color)
{
    return set_colour(hdc, &layer::Dc::text_color, color);
}

COLORREF layer::win32::SetBkColor(HDC hdc, COLORREF color)
{
    return set_colour(hdc, &layer::Dc::bk_color, color);
}

BOOL layer::win32::TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
    layer::Dc *d = layer::dc_of(hdc);
    pixels::Image *to = d != nullptr ? layer::dc_pixels(d) : nullptr;
    if (to == nullptr || lpString == nullptr || c < 0)
        return 0;
    layer::text_start();
    layer::ready_to_draw(to);
    use_colours(d->text_color & 0xFFFFFF, d->bk_color & 0xFFFFFF);
    draw_cells(to, x, y, (const unsigned char *)lpString, c);
    return 1;
}
