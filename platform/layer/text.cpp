// Text: a monospace font, from its known place or else through fontconfig, kept open; a glyph is rendered into its
// coverage mask the first time its byte is drawn, and its finished cell in the
// colours drawn with is made then too; drawn in a 16-pixel cell filled with the
// background colour.
#include "platform/layer/text.h"

#include "platform/layer/gdi.h"
#include "platform/layer/layer.h"
#include "platform/layer/picture.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int CELL_H = 16;
constexpr int MAX_CELL_W = 16;

struct GlyphCache {
    bool opened;  // the font looked for, found or not
    TTF_Font *font;
    char file[1024];  // the font's file, once opened
    int advance;
    bool looked_up[256];  // the byte's glyph rendered, or known to be blank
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

uint32_t code_point(int byte)
{
    if (byte < 0x20 || byte == 0x7F)
        return 0;
    if (byte >= 0x80 && byte < 0xA0)
        return cp1252_high[byte - 0x80];
    return (uint32_t)byte;
}

// Where Debian and its derivatives put the font fontconfig would pick: opening it
// there skips fontconfig's pass over every font and its configuration.
constexpr const char *known_fonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/TTF/DejaVuSansMono.ttf",
    "/usr/share/fonts/dejavu/DejaVuSansMono.ttf",
};

// fontconfig is never torn down (no FcFini): another user of it in the process,
// such as a Wayland window-decoration plugin, may still hold its caches.
bool match_font(char *path, size_t size)
{
    if (!FcInit())
        return false;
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
            strcpy(path, (const char *)file);
            found = true;
        }
        if (match != nullptr)
            FcPatternDestroy(match);
        FcPatternDestroy(want);
    }
    return found;
}

// The largest size whose line fits the 16-pixel cell.
TTF_Font *open_font(const char *path)
{
    for (int pt = 13; pt >= 6; pt--) {
        TTF_Font *f = TTF_OpenFont(path, pt);
        if (f == nullptr)
            return nullptr;
        if (TTF_FontHeight(f) <= CELL_H)
            return f;
        TTF_CloseFont(f);
    }
    return nullptr;
}

// The one place text allocates: a byte's first drawing, never again for that byte.
void render_glyph(TTF_Font *font, int byte)
{
    const uint32_t cp = code_point(byte);
    if (cp == 0 || cp == ' ' || !TTF_GlyphIsProvided32(font, cp))
        return;
    SDL_Surface *g = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (g == nullptr)
        return;
    SDL_Surface *argb = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(g);
    if (argb == nullptr)
        return;
    for (int y = 0; y < CELL_H && y < argb->h; y++)
        for (int x = 0; x < cache.advance && x < argb->w; x++) {
            const auto *row =
                (const uint32_t *)((const uint8_t *)argb->pixels + (size_t)y * argb->pitch);
            cache.coverage[byte][y][x] = (uint8_t)(row[x] >> 24);
        }
    cache.drawn[byte] = true;
    SDL_FreeSurface(argb);
}

void open_cache()
{
    cache.advance = 8;
    if (!TTF_WasInit() && TTF_Init() != 0)
        return;
    for (const char *known : known_fonts) {
        cache.font = open_font(known);
        if (cache.font != nullptr) {
            strcpy(cache.file, known);
            break;
        }
    }
    if (cache.font == nullptr && match_font(cache.file, sizeof cache.file))
        cache.font = open_font(cache.file);
    if (cache.font == nullptr) {
        TTF_Quit();
        return;
    }
    TTF_SetFontHinting(cache.font, TTF_HINTING_NORMAL);
    int advance = 0;
    if (TTF_GlyphMetrics32(cache.font, 'M', nullptr, nullptr, nullptr, nullptr, &advance) == 0 &&
        advance > 0)
        cache.advance = advance < MAX_CELL_W ? advance : MAX_CELL_W;
}

void look_up(unsigned char byte)
{
    if (cache.looked_up[byte])
        return;
    cache.looked_up[byte] = true;
    if (cache.font != nullptr)
        render_glyph(cache.font, byte);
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
    uint16_t cell[256][CELL_H * MAX_CELL_W];  // rows of cache.advance pixels, packed
};
Inks inks;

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
    const int w = cache.advance;
    for (int y = 0; y < CELL_H; y++)
        for (int x = 0; x < w; x++)
            cell[y * w + x] = inks.shade[cache.drawn[byte] ? cache.coverage[byte][y][x] : 0];
    inks.made[byte] = true;
    return cell;
}

// The common cell width gets a fixed-size copy the compiler turns into moves.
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
    const int w = cache.advance;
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
        if (w == 8 && left == 0 && right == 8)
            copy_cell_rows<8>(at, to->pitch, from, (int)rows);
        else
            copy_cell_part(at, to->pitch, from, (int)(right - left), w, (int)rows);
    }
}

}  // namespace

namespace layer {

void text_start()
{
    if (cache.opened)
        return;
    cache.opened = true;
    open_cache();
}

const char *text_font_file()
{
    return cache.font != nullptr ? cache.file : nullptr;
}

bool text_match_font(char *path, size_t size)
{
    return match_font(path, size);
}

void text_stop()
{
    if (cache.font != nullptr) {
        TTF_CloseFont(cache.font);
        TTF_Quit();
    }
    cache = GlyphCache{};
    inks = Inks{};
}

}  // namespace layer

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    LAYER_NOTE("SetTextColor", layer::trace::colour(color));
    layer::Dc *d = layer::dc_of(hdc);
    if (d == nullptr)
        return 0xFFFFFFFF;
    const COLORREF before = d->text_color;
    d->text_color = color;
    return before;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    LAYER_NOTE("SetBkColor", layer::trace::colour(color));
    layer::Dc *d = layer::dc_of(hdc);
    if (d == nullptr)
        return 0xFFFFFFFF;
    const COLORREF before = d->bk_color;
    d->bk_color = color;
    return before;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
    LAYER_NOTE("TextOutA", layer::trace::at(x, y), layer::trace::text(lpString, c));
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
