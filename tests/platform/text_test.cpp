// Text: 8 x 16 character cells, filled with the background colour, glyphs in the text colour.
#include "tests/platform/layer_fixture.h"

#include "platform/backend.h"
#include "platform/desktop/glyphs.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include <map>
#include <set>
#include <vector>

// fontconfig keeps what it set up for the rest of the process once asked: nothing
// may tear it down under another user of it. What it holds then is not a leak.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

constexpr uint16_t RED = 0xF800;
constexpr COLORREF GAME_TEXT = 0x00FF7F00;  // red 0, green 127, blue 255
constexpr uint16_t GAME_TEXT_565 = 0x03FF;
constexpr int CELL_W = 8, CELL_H = 16;

class Text : public testing::Test {
protected:
    void SetUp() override
    {
        HWND h = fixture::open_window();
        d = fixture::open_display(h);
        fixture::fill(d.back, RECT{0, 0, 640, 480}, RED);
        ASSERT_EQ(d.back->GetDC(&dc), DD_OK);
        SetTextColor(dc, GAME_TEXT);
        SetBkColor(dc, 0);
    }
    void TearDown() override
    {
        d.back->ReleaseDC(dc);
    }

    // The cell's pixels as a string of '.' (background), '#' (text) and '+' (between).
    std::string cell(int x0, int y0)
    {
        std::string out;
        for (int y = y0; y < y0 + CELL_H; y++)
            for (int x = x0; x < x0 + CELL_W; x++) {
                const uint16_t p = fixture::pixel(d.back, x, y);
                out += p == 0 ? '.' : p == GAME_TEXT_565 ? '#' : p == RED ? 'R' : '+';
            }
        return out;
    }
    static std::string blank()
    {
        return std::string(CELL_W * CELL_H, '.');
    }
    bool red(int x, int y)
    {
        return fixture::pixel(d.back, x, y) == RED;
    }

    fixture::Display d;
    HDC dc = nullptr;
};

TEST_F(Text, CellsStartAtTheGivenCornerAndCoverExactlyCountCells)
{
    ASSERT_TRUE(TextOutA(dc, 10, 20, "Ab and more", 2));
    for (int y = 19; y <= 36; y++) {
        EXPECT_TRUE(red(9, y));
        EXPECT_TRUE(red(26, y)) << "two cells, 16 pixels";
    }
    for (int x = 9; x <= 26; x++) {
        EXPECT_TRUE(red(x, 19));
        EXPECT_TRUE(red(x, 36));
    }
    const std::string a = cell(10, 20), b = cell(18, 20);
    EXPECT_EQ(a.find('R'), std::string::npos);
    EXPECT_EQ(b.find('R'), std::string::npos);
    EXPECT_NE(a.find('#'), std::string::npos) << "the glyph in the text colour";
    EXPECT_NE(a, b);
    EXPECT_EQ(lines_since(0).back(), "TextOutA 10 20 2 Ab");
    EXPECT_EQ(seam::journal().back().what, "Ab");
    EXPECT_EQ(seam::journal().back().count, 2);
}

// A drawn cell is its byte's glyph from the backend shaded between the two colours,
// pixel for pixel: the background where the glyph covers nothing, the text colour
// where it covers all, each channel rounded between them elsewhere.
TEST_F(Text, ACellIsItsGlyphShadedBetweenTheColours)
{
    const COLORREF bk = 0x00604020;
    SetBkColor(dc, bk);
    ASSERT_TRUE(TextOutA(dc, 40, 50, "A\xe9", 2));
    auto channel = [](COLORREF c, int shift) { return (c >> shift) & 0xFF; };
    int full = 0, partial = 0;
    for (int i = 0; i < 2; i++) {
        uint8_t coverage[backend::CELL_W * backend::CELL_H];
        backend::draw_glyph(i == 0 ? 'A' : 0xE9, coverage);
        for (int y = 0; y < CELL_H; y++)
            for (int x = 0; x < CELL_W; x++) {
                const unsigned a = coverage[y * CELL_W + x];
                full += a == 255;
                partial += a > 0 && a < 255;
                unsigned rgb[3];
                for (int k = 0; k < 3; k++)
                    rgb[k] =
                        (channel(bk, 8 * k) * (255 - a) + channel(GAME_TEXT, 8 * k) * a + 127) /
                        255;
                const uint16_t want =
                    (uint16_t)((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
                ASSERT_EQ(fixture::pixel(d.back, 40 + CELL_W * i + x, 50 + y), want)
                    << "cell " << i << " at " << x << "," << y << ", coverage " << a;
            }
    }
    EXPECT_GT(full, 10);
    EXPECT_GT(partial, 10) << "shades between the colours are there to check";
}

TEST_F(Text, SameByteSameGlyphAnywhere)
{
    TextOutA(dc, 0, 0, "QxQ", 3);
    TextOutA(dc, 301, 203, "Q", 1);
    EXPECT_EQ(cell(0, 0), cell(16, 0));
    EXPECT_EQ(cell(0, 0), cell(301, 203));
}

TEST_F(Text, BlanksControlBytesAndUnknownBytesFillTheCellOnly)
{
    const char text[] = {' ', '\t', '\n', '\x7f', '\x81', '\0'};
    TextOutA(dc, 100, 100, text, 6);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(cell(100 + CELL_W * i, 100), blank()) << "byte " << i;
}

TEST_F(Text, HighBytesDrawTheirCodePageCharacters)
{
    TextOutA(dc,
             0,
             0,
             "e\xe9\x80"
             "E",
             4);  // e, e acute, euro sign, E
    const std::set<std::string> cells = {cell(0, 0), cell(8, 0), cell(16, 0), cell(24, 0)};
    EXPECT_EQ(cells.size(), 4u) << "four different glyphs";
    EXPECT_EQ(cells.count(blank()), 0u);
}

TEST_F(Text, ColoursComeFromTheContextAndStayExactAtFullCoverage)
{
    EXPECT_EQ(SetTextColor(dc, 0x00FFFFFF), GAME_TEXT) << "the previous colour back";
    EXPECT_EQ(SetBkColor(dc, 0x000000FF), 0u);
    TextOutA(dc, 0, 0, "H ", 2);
    int white = 0, bk = 0;
    for (int y = 0; y < CELL_H; y++)
        for (int x = 0; x < 2 * CELL_W; x++) {
            white += fixture::pixel(d.back, x, y) == 0xFFFF;
            bk += fixture::pixel(d.back, x, y) == 0xF800;
        }
    EXPECT_GT(white, 10);
    EXPECT_GT(bk, CELL_W * CELL_H) << "the blank cell and the rest of the first in red";
}

// More colour pairs than are kept ready, in turn, twice over: each pair's cells
// come out the same every time, in its own colours, whatever was drawn between.
TEST_F(Text, ColourPairsDrawnInTurnStayTheirOwn)
{
    struct Pair {
        COLORREF text, bk;
        uint16_t text_565, bk_565;
    };
    const Pair pairs[] = {
        {0x00FFFFFF, 0x00000000, 0xFFFF, 0x0000},
        {0x00FFFFFF, 0x000000FF, 0xFFFF, 0xF800},
        {0x00000000, 0x00FFFFFF, 0x0000, 0xFFFF},
        {0x000000FF, 0x00FF0000, 0xF800, 0x001F},
        {0x0000FF00, 0x000000FF, 0x07E0, 0xF800},
        {0x00FF0000, 0x0000FF00, 0x001F, 0x07E0},
        {GAME_TEXT, 0x00000000, GAME_TEXT_565, 0x0000},
    };
    const int n = (int)(sizeof pairs / sizeof pairs[0]);
    std::vector<std::vector<uint16_t>> first(n);
    for (int round = 0; round < 2; round++)
        for (int i = 0; i < n; i++) {
            SetTextColor(dc, pairs[i].text);
            SetBkColor(dc, pairs[i].bk);
            const int y0 = 20 * i + 200 * round;
            ASSERT_TRUE(TextOutA(dc, 0, y0, "H", 1));
            std::vector<uint16_t> got;
            int text = 0, bk = 0;
            for (int y = y0; y < y0 + CELL_H; y++)
                for (int x = 0; x < CELL_W; x++) {
                    got.push_back(fixture::pixel(d.back, x, y));
                    text += got.back() == pairs[i].text_565;
                    bk += got.back() == pairs[i].bk_565;
                }
            EXPECT_GT(text, 10) << "pair " << i << " round " << round;
            EXPECT_GT(bk, CELL_W * CELL_H / 2) << "pair " << i << " round " << round;
            if (round == 0)
                first[i] = got;
            else
                EXPECT_EQ(got, first[i]) << "pair " << i;
        }
}

TEST_F(Text, ClippedAtTheSurfaceAndRefusedWithoutAContext)
{
    EXPECT_TRUE(TextOutA(dc, 636, 470, "WW", 2));
    EXPECT_TRUE(TextOutA(dc, -4, -8, "W", 1));
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "W", 1));
    EXPECT_FALSE(TextOutA(dc, 0, 0, nullptr, 1));
    EXPECT_TRUE(TextOutA(dc, 0, 100, "W", 0));
    EXPECT_TRUE(red(0, 100));
}

// A cell cut by an edge shows the same pixels as the whole cell, shifted, and nothing else.
TEST_F(Text, ACutCellShowsItsPartOfTheWholeCell)
{
    struct Cut {
        int x, y;
    };
    for (const Cut c : {Cut{636, 470}, Cut{-4, -8}, Cut{-3, 300}, Cut{300, 469}, Cut{635, -15}}) {
        fixture::fill(d.back, RECT{0, 0, 640, 480}, RED);
        TextOutA(dc, 100, 100, "W", 1);
        TextOutA(dc, c.x, c.y, "WW", 2);
        for (int y = c.y - 1; y <= c.y + CELL_H; y++)
            for (int x = c.x - 1; x <= c.x + 2 * CELL_W; x++) {
                if (x < 0 || y < 0 || x >= 640 || y >= 480)
                    continue;
                const bool inside =
                    y >= c.y && y < c.y + CELL_H && x >= c.x && x < c.x + 2 * CELL_W;
                const uint16_t want =
                    inside ? fixture::pixel(d.back, 100 + (x - c.x) % CELL_W, 100 + y - c.y) : RED;
                ASSERT_EQ(fixture::pixel(d.back, x, y), want)
                    << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

// A glyph is made when its byte is first drawn, from a font the layer closes at a
// reset and opens again after: each byte's cell comes out the same whatever was
// drawn before it, in whichever colours, and in every life of the layer.
TEST_F(Text, EachByteDrawsTheSameCellWhateverCameFirst)
{
    auto cell_pixels = [&](int x0, int y0) {
        std::vector<uint16_t> out;
        for (int y = y0; y < y0 + CELL_H; y++)
            for (int x = x0; x < x0 + CELL_W; x++)
                out.push_back(fixture::pixel(d.back, x, y));
        return out;
    };
    constexpr int PER_ROW = 64;
    // One byte a call, in the order given; the cells read back by byte.
    auto draw_one_by_one = [&](int (*byte_at)(int)) {
        std::map<int, std::vector<uint16_t>> cells;
        for (int i = 0; i < 256; i++) {
            const char c = (char)byte_at(i);
            const int x = CELL_W * (i % PER_ROW), y = CELL_H * (i / PER_ROW);
            EXPECT_TRUE(TextOutA(dc, x, y, &c, 1));
            cells[(unsigned char)c] = cell_pixels(x, y);
        }
        return cells;
    };
    auto reopen = [&] {
        d.back->ReleaseDC(dc);
        d = fixture::open_display(fixture::open_window());
        ASSERT_EQ(d.back->GetDC(&dc), DD_OK);
        SetTextColor(dc, GAME_TEXT);
        SetBkColor(dc, 0);
    };

    // Scattered, before any other text: 97 is odd, so this is every byte once.
    const auto first = draw_one_by_one([](int i) { return (i * 97) % 256; });
    reopen();
    // Rising, in calls of many bytes each, right after the font has been opened again.
    std::map<int, std::vector<uint16_t>> second;
    for (int row = 0; row < 256 / PER_ROW; row++) {
        char text[PER_ROW];
        for (int i = 0; i < PER_ROW; i++)
            text[i] = (char)(row * PER_ROW + i);
        ASSERT_TRUE(TextOutA(dc, 0, CELL_H * row, text, PER_ROW));
        for (int i = 0; i < PER_ROW; i++)
            second[row * PER_ROW + i] = cell_pixels(CELL_W * i, CELL_H * row);
    }
    reopen();
    // Falling, after every glyph has been made in other colours.
    SetTextColor(dc, 0x00FFFFFF);
    SetBkColor(dc, 0x00FF0000);
    draw_one_by_one([](int i) { return i; });
    SetTextColor(dc, GAME_TEXT);
    SetBkColor(dc, 0);
    const auto third = draw_one_by_one([](int i) { return 255 - i; });

    ASSERT_EQ(first.size(), 256u);
    for (int b = 0; b < 256; b++) {
        EXPECT_EQ(second.at(b), first.at(b)) << "byte " << b;
        EXPECT_EQ(third.at(b), first.at(b)) << "byte " << b;
    }
    int inked = 0;
    for (uint16_t p : first.at('A'))
        inked += p != 0;
    EXPECT_GT(inked, 10) << "the font is there to compare";
}

TEST_F(Text, DrawingIsGoneAfterReleaseDC)
{
    EXPECT_EQ(d.back->ReleaseDC(dc), DD_OK);
    EXPECT_FALSE(TextOutA(dc, 0, 0, "W", 1));
    EXPECT_TRUE(red(0, 0));
    ASSERT_EQ(d.back->GetDC(&dc), DD_OK);
}

// The font is opened from its known place, without fontconfig, only where that
// place holds the very file fontconfig would match: text looks the same either way.
TEST_F(Text, TheFontOpenedIsTheOneFontconfigMatches)
{
    ASSERT_TRUE(TextOutA(dc, 0, 0, "A", 1));
    const char *opened = desktop::font_file();
    ASSERT_NE(opened, nullptr) << "no font opened";
    char matched[1024];
    ASSERT_TRUE(desktop::match_font(matched, sizeof matched));
    char a[PATH_MAX], b[PATH_MAX];
    ASSERT_NE(realpath(opened, a), nullptr) << opened;
    ASSERT_NE(realpath(matched, b), nullptr) << matched;
    EXPECT_STREQ(a, b);
}

// Another user of fontconfig in the process (a window-decoration plugin) holds
// what it matched across the layer's whole life and end: the layer never tears
// fontconfig down under it.
TEST_F(Text, FontconfigOutlivesTheLayerForItsOtherUsers)
{
    ASSERT_TRUE(FcInit());
    FcPattern *want = FcNameParse((const FcChar8 *)"Sans");
    ASSERT_NE(want, nullptr);
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcPattern *held = FcFontMatch(nullptr, want, &result);
    FcFontSet *fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    ASSERT_NE(held, nullptr);
    char matched[1024];
    ASSERT_TRUE(desktop::match_font(matched, sizeof matched));
    ASSERT_TRUE(TextOutA(dc, 0, 0, "A", 1));
    d.back->ReleaseDC(dc);
    // The layer's end and a new start, as the next test's window makes.
    d = fixture::open_display(fixture::open_window());
    FcChar8 *file = nullptr;
    EXPECT_EQ(FcPatternGetString(held, FC_FILE, 0, &file), FcResultMatch);
    EXPECT_EQ(FcConfigGetFonts(nullptr, FcSetSystem), fonts) << "fontconfig was set up anew";
    FcPatternDestroy(held);
    FcPatternDestroy(want);
    // The layer draws again after its reset.
    ASSERT_EQ(d.back->GetDC(&dc), DD_OK);
    SetTextColor(dc, GAME_TEXT);
    SetBkColor(dc, 0);
    ASSERT_TRUE(TextOutA(dc, 0, 0, "A", 1));
    EXPECT_NE(cell(0, 0), blank());
}

}  // namespace
