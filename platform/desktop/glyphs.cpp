// The font's glyphs for TextOutA's cells: a monospace font, from its known place or
// else through fontconfig, kept open, each glyph rendered by SDL2_ttf into its
// coverage when the layer first draws its byte.
#include "platform/desktop/glyphs.h"
#include "platform/backend.h"
#include "platform/desktop/state.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

namespace {

// font_path: the font's file, once opened; advance: pixels from one glyph to the next,
// at most a cell.
#define GLYPHS_STATE(X)            \
    X(TTF_Font *, font, , nullptr) \
    X(char, font_path, [1024], {}) \
    X(int, advance, , 0)
GLYPHS_STATE(STATE_DEFINE)

// Windows-1252 bytes 128 to 159; 0 where the code page has no character.
constexpr uint16_t cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

uint32_t code_point(unsigned char byte)
{
    if (byte < 0x20 || byte == 0x7F)
        return 0;
    if (byte >= 0x80 && byte < 0xA0)
        return cp1252_high[byte - 0x80];
    return byte;
}

// Where Debian and its derivatives put the font fontconfig would pick: opening it
// there skips fontconfig's pass over every font and its configuration.
constexpr const char *known_fonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/TTF/DejaVuSansMono.ttf",
    "/usr/share/fonts/dejavu/DejaVuSansMono.ttf",
};

// The largest size whose line fits the 16-pixel cell.
TTF_Font *open_sized(const char *path)
{
    for (int pt = 13; pt >= 6; pt--) {
        TTF_Font *f = TTF_OpenFont(path, pt);
        if (f == nullptr)
            return nullptr;
        if (TTF_FontHeight(f) <= backend::CELL_H)
            return f;
        TTF_CloseFont(f);
    }
    return nullptr;
}

TTF_Font *open_known_or_matched()
{
    for (const char *known : known_fonts) {
        TTF_Font *f = open_sized(known);
        if (f != nullptr) {
            strcpy(font_path, known);
            return f;
        }
    }
    if (desktop::match_font(font_path, sizeof font_path))
        return open_sized(font_path);
    return nullptr;
}

}  // namespace

namespace desktop {

const char *font_file()
{
    return font != nullptr ? font_path : nullptr;
}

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

}  // namespace desktop

namespace backend {

bool open_font()
{
    if (font != nullptr)
        return true;
    if (!TTF_WasInit() && TTF_Init() != 0)
        return false;
    font = open_known_or_matched();
    if (font == nullptr) {
        TTF_Quit();
        return false;
    }
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    advance = CELL_W;
    int m_advance = 0;
    if (TTF_GlyphMetrics32(font, 'M', nullptr, nullptr, nullptr, nullptr, &m_advance) == 0 &&
        m_advance > 0 && m_advance < CELL_W)
        advance = m_advance;
    return true;
}

void close_font()
{
    if (font == nullptr)
        return;
    TTF_CloseFont(font);
    TTF_Quit();
    font = nullptr;
    font_path[0] = '\0';
}

// The one place text allocates: a byte's first drawing, never again for that byte.
void draw_glyph(unsigned char byte, uint8_t coverage[CELL_W * CELL_H])
{
    memset(coverage, 0, CELL_W * CELL_H);
    const uint32_t cp = code_point(byte);
    if (font == nullptr || cp == 0 || cp == ' ' || !TTF_GlyphIsProvided32(font, cp))
        return;
    SDL_Surface *g = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (g == nullptr)
        return;
    // SDL2_ttf draws blended glyphs in ARGB8888 already: converted only where it does not.
    SDL_Surface *argb = g->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? g
                            : SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != g)
        SDL_FreeSurface(g);
    if (argb == nullptr)
        return;
    for (int y = 0; y < CELL_H && y < argb->h; y++) {
        const auto *row =
            (const uint32_t *)((const uint8_t *)argb->pixels + (size_t)y * argb->pitch);
        for (int x = 0; x < advance && x < argb->w; x++)
            coverage[y * CELL_W + x] = (uint8_t)(row[x] >> 24);
    }
    SDL_FreeSurface(argb);
}

}  // namespace backend

namespace desktop {

STATE_OF_FILE(glyphs, GLYPHS_STATE)

}  // namespace desktop
