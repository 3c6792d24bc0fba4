// Text: a monospace font from fontconfig, its glyphs rendered once into coverage
// masks, drawn in 16-pixel cells filled with the background colour.
#include "platform/sdl/gdi.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

namespace {

// Fixed bounds of a glyph mask: the cell height is the same for each font, while the width in use
// is cache.advance, which must stay within MAX_CELL_W.
constexpr int CELL_H = 16;
constexpr int MAX_CELL_W = 16;

// Filled once by build_cache. A byte whose drawn flag is false has no mask, and draw_cell paints
// its cell in plain background.
struct GlyphCache {
    bool built;
    int advance;
    bool drawn[256];
    uint8_t coverage[256][CELL_H][MAX_CELL_W];
};
GlyphCache cache;

// Windows-1252 bytes 128 to 159; 0 where the code page has no character.
constexpr uint16_t cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Maps a text byte to Unicode, 0 meaning nothing to draw. 0x80 becomes 0x20AC through the table,
// 0x81 becomes 0, and 0xE9 stays 0xE9 because the code page agrees with Latin-1 from 0xA0 up.
uint32_t code_point(int byte) {
    if (byte < 0x20 || byte == 0x7F) return 0;
    if (byte >= 0x80 && byte < 0xA0) return cp1252_high[byte - 0x80];
    return (uint32_t)byte;
}

// Fontconfig answers with its closest match, so the file may belong to another font than the one
// named. A path that does not fit with its terminator counts as not found.
bool find_font(char *path, size_t size) {
    if (!FcInit()) return false;
    bool found = false;
    FcPattern *want = FcNameParse((const FcChar8 *)"DejaVu Sans Mono:spacing=mono");
    if (want != nullptr) {
        FcConfigSubstitute(nullptr, want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result;
        FcPattern *match = FcFontMatch(nullptr, want, &result);
        FcChar8 *file = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            strlen((const char *)file) < size) {
            // The string belongs to the match pattern, so it is copied out before the pattern is
            // destroyed.
            strcpy(path, (const char *)file);
            found = true;
        }
        if (match != nullptr) FcPatternDestroy(match);
        FcPatternDestroy(want);
    }
    FcFini();
    return found;
}

// The largest size whose line fits the 16-pixel cell.
TTF_Font *open_font(const char *path) {
    for (int pt = 13; pt >= 6; pt--) {
        TTF_Font *f = TTF_OpenFont(path, pt);
        if (f == nullptr) return nullptr;
        if (TTF_FontHeight(f) <= CELL_H) return f;
        TTF_CloseFont(f);
    }
    return nullptr;
}

// Leaves the byte undrawn when it has no character, is a space, is not in the font or fails to
// render.
void render_glyph(TTF_Font *font, int byte) {
    const uint32_t cp = code_point(byte);
    if (cp == 0 || cp == ' ' || !TTF_GlyphIsProvided32(font, cp)) return;
    SDL_Surface *g = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (g == nullptr) return;
    SDL_Surface *argb = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(g);
    if (argb == nullptr) return;
    // A glyph larger than the cell is cropped at the right and bottom; a smaller one leaves the
    // rest of its mask at zero.
    for (int y = 0; y < CELL_H && y < argb->h; y++)
        for (int x = 0; x < cache.advance && x < argb->w; x++) {
            const auto *row =
                (const uint32_t *)((const uint8_t *)argb->pixels + (size_t)y * argb->pitch);
            // The glyph was rendered in white with blending, so its alpha, the top byte of
            // ARGB8888, is the coverage.
            cache.coverage[byte][y][x] = (uint8_t)(row[x] >> 24);
        }
    cache.drawn[byte] = true;
    SDL_FreeSurface(argb);
}

void build_cache() {
    // Set before anything can fail: without a font, text still advances 8 pixels a character and
    // fills its cells with background.
    cache.advance = 8;
    char path[1024];
    if (!find_font(path, sizeof path) || (!TTF_WasInit() && TTF_Init() != 0)) return;
    TTF_Font *font = open_font(path);
    if (font != nullptr) {
        TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
        int advance = 0;
        if (TTF_GlyphMetrics32(font, 'M', nullptr, nullptr, nullptr, nullptr, &advance) == 0 &&
            advance > 0)
            cache.advance = advance < MAX_CELL_W ? advance : MAX_CELL_W;
        // The masks are copies, so neither the font nor SDL_ttf is needed once this loop is done.
        for (int byte = 0; byte < 256; byte++) render_glyph(font, byte);
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

// Mixes each channel by coverage a, rounded to nearest: 0 gives exactly bg, 255 exactly fg. With f
// = 255, b = 0 and a = 128 the sum is (32640 + 127) / 255 = 128.
uint16_t blend(COLORREF fg, COLORREF bg, unsigned a) {
    auto mix = [a](unsigned f, unsigned b) { return (b * (255 - a) + f * a + 127) / 255; };
    const unsigned r = mix(fg & 0xFF, bg & 0xFF), g = mix((fg >> 8) & 0xFF, (bg >> 8) & 0xFF),
                   b = mix((fg >> 16) & 0xFF, (bg >> 16) & 0xFF);
    return layer::rgb565(r | g << 8 | b << 16);
}

// Every coverage value blended for the colours in use; the frame draws all its
// texts in one pair, so this is worked out once, not once a pixel.
struct Shades {
    bool made;
    COLORREF fg, bg;
    uint16_t of[256];
};
Shades shades;

// The returned table is shared, and a call with another colour pair overwrites it.
const uint16_t *shades_for(COLORREF fg, COLORREF bg) {
    if (!shades.made || shades.fg != fg || shades.bg != bg) {
        shades.made = true;
        shades.fg = fg;
        shades.bg = bg;
        for (unsigned a = 0; a < 256; a++) shades.of[a] = blend(fg, bg, a);
    }
    return shades.of;
}

// Writes 16-bit pixels from a table of RGB565 shades, so the target must be RGB565. Clipping is
// per pixel, so a cell may lie partly or wholly outside the surface.
void draw_cell(SDL_Surface *to, int x0, int y0, int byte, const uint16_t *shade) {
    for (int y = 0; y < CELL_H; y++) {
        const int py = y0 + y;
        if (py < 0 || py >= to->h) continue;
        auto *row = (uint16_t *)((uint8_t *)to->pixels + (size_t)py * to->pitch);
        for (int x = 0; x < cache.advance; x++) {
            const int px = x0 + x;
            if (px < 0 || px >= to->w) continue;
            // Coverage 0 picks the background shade, so the cell is opaque and new text replaces
            // what was under it.
            row[px] = shade[cache.drawn[byte] ? cache.coverage[byte][y][x] : 0];
        }
    }
}

void note_colour(const char *call, COLORREF color) {
    char hex[16];
    snprintf(hex, sizeof hex, "0x%08lx", (unsigned long)color);
    layer::note(call, 0, 0, 0, hex, (int)strlen(hex), hex);
}

}  // namespace

namespace layer {

void text_start() {
    if (cache.built) return;
    // Set before the attempt, so a failed font search is not repeated at every TextOutA.
    cache.built = true;
    build_cache();
}

}  // namespace layer

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    if (layer::journal_on()) note_colour("SetTextColor", color);
    layer::Dc *d = layer::dc_of(hdc);
    // The value GDI calls CLR_INVALID, returned for a handle with no device context behind it.
    if (d == nullptr) return 0xFFFFFFFF;
    const COLORREF before = d->text_color;
    d->text_color = color;
    return before;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    if (layer::journal_on()) note_colour("SetBkColor", color);
    layer::Dc *d = layer::dc_of(hdc);
    if (d == nullptr) return 0xFFFFFFFF;
    const COLORREF before = d->bk_color;
    d->bk_color = color;
    return before;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    if (layer::journal_on()) {
        // A negative precision would make %.*s read up to a terminator, so null text and negative
        // counts are noted with length 0.
        const int n = lpString != nullptr && c > 0 ? c : 0;
        layer::notef("TextOutA", x, y, c, lpString != nullptr ? lpString : "", n, "%d %d %d %.*s",
                     x, y, c, n, lpString != nullptr ? lpString : "");
    }
    layer::Dc *d = layer::dc_of(hdc);
    SDL_Surface *to = d != nullptr ? layer::dc_pixels(d) : nullptr;
    // A count of 0 passes this test: nothing is drawn and the call still succeeds.
    if (to == nullptr || lpString == nullptr || c < 0) return 0;
    layer::text_start();
    // The top byte of a COLORREF plays no part in blending; masking it off keeps colours that
    // differ only there from rebuilding the table.
    const uint16_t *shade = shades_for(d->text_color & 0xFFFFFF, d->bk_color & 0xFFFFFF);
    // x and y are the top left of the first cell. With an advance of 8 and x = 10, the third
    // character starts at 26. The cast to unsigned keeps bytes from 0x80 up from becoming negative
    // indexes.
    for (int i = 0; i < c; i++)
        draw_cell(to, x + i * cache.advance, y, (unsigned char)lpString[i], shade);
    return 1;
}
