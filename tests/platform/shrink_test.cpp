// The page onto a client area smaller than itself, and the same page copied again:
// shrunk text stays legible, and a copy that draws only what changed still shows it all.
#include "tests/platform/layer_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr COLORREF GAME_TEXT = 0x00FF7F00;

// The frame's texts, drawn by the layer's own font onto a black page.
void draw_text(LPDIRECTDRAWSURFACE7 back)
{
    HDC dc = nullptr;
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    SetTextColor(dc, GAME_TEXT);
    SetBkColor(dc, 0);
    ASSERT_TRUE(TextOutA(dc, 10, 98, "Left  - Left  ", 14));
    ASSERT_TRUE(TextOutA(dc, 520, 66, "Level - 10", 10));
    ASSERT_TRUE(TextOutA(dc, 235, 440, "Press Enter to Start a New Game", 31));
    ASSERT_EQ(back->ReleaseDC(dc), DD_OK);
}

// One channel of an RGB565 pixel, as 0..1.
double channel(uint16_t v, int c)
{
    if (c == 0)
        return (v >> 11) / 31.0;
    if (c == 1)
        return ((v >> 5) & 63) / 63.0;
    return (v & 31) / 31.0;
}

// The reference: each destination pixel the mean of the page over the area it covers.
double box_mean(LPDIRECTDRAWSURFACE7 page, int dw, int dh, int x, int y, int c)
{
    const double x0 = x * 640.0 / dw, x1 = (x + 1) * 640.0 / dw;
    const double y0 = y * 480.0 / dh, y1 = (y + 1) * 480.0 / dh;
    double sum = 0;
    for (int sy = (int)y0; sy < y1; sy++)
        for (int sx = (int)x0; sx < x1; sx++) {
            const double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
            const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
            sum += wx * wy * channel(fixture::pixel(page, sx, sy), c);
        }
    return sum / ((x1 - x0) * (y1 - y0));
}

// Nearest neighbour drops whole columns of strokes at these sizes; the mean keeps them.
TEST(Shrink, TextShrunkIsTheAreaMeanOfThePage)
{
    struct Size {
        int w, h;
    } sizes[] = {{320, 240}, {400, 300}, {600, 450}, {639, 479}};
    for (const Size &z : sizes) {
        HWND h = fixture::open_window();
        fixture::border_window(h, 0, 0, z.w, z.h);
        fixture::Display d = fixture::open_window_display(h);
        draw_text(d.back);
        RECT to{0, 0, z.w, z.h};
        ASSERT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
        const seam::ClientArea area = seam::client_area();
        ASSERT_EQ(area.width, z.w);
        int off = 0, lit = 0;
        double worst = 0;
        for (int y = 0; y < z.h; y++)
            for (int x = 0; x < z.w; x++)
                for (int c = 0; c < 3; c++) {
                    const double want = box_mean(d.back, z.w, z.h, x, y, c);
                    const double got = channel(area.at(x, y), c);
                    worst = std::max(worst, std::fabs(got - want));
                    // Within a step of the channel's rounding.
                    off += std::fabs(got - want) > 1.0 / 31 + 1e-9;
                    lit += c == 1 && got > 0;
                }
        EXPECT_EQ(off, 0) << z.w << " x " << z.h << ": worst " << worst;
        EXPECT_GT(lit, 0) << z.w << " x " << z.h << ": the text shows";
    }
}

// Copied again to the same place, the page draws only what differs from the last copy;
// what was drawn over the client area in between is drawn over again.
TEST(Shrink, CopyingThePageAgainShowsEveryChange)
{
    HWND h = fixture::open_window();
    fixture::border_window(h, 10, 20, 1280, 960);
    fixture::Display d = fixture::open_window_display(h);
    draw_text(d.back);
    RECT to{10, 20, 1290, 980};
    auto copy_and_compare = [&](const char *when) {
        ASSERT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK) << when;
        const seam::ClientArea area = seam::client_area();
        int wrong = 0;
        for (int y = 0; y < 960; y++)
            for (int x = 0; x < 1280; x++)
                wrong += area.at(x, y) != fixture::pixel(d.back, x / 2, y / 2);
        EXPECT_EQ(wrong, 0) << when;
    };
    copy_and_compare("first");
    fixture::fill(d.back, RECT{300, 200, 301, 201}, 0xF800);
    fixture::fill(d.back, RECT{0, 479, 640, 480}, 0x07E0);
    copy_and_compare("a pixel and the last row changed");
    copy_and_compare("nothing changed");
    // Another surface than the page drawn onto the client area.
    LPDIRECTDRAWSURFACE7 blue = fixture::offscreen(d.dd, 64, 64);
    fixture::fill(blue, RECT{0, 0, 64, 64}, 0x001F);
    ASSERT_EQ(d.primary->Blt(nullptr, blue, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    copy_and_compare("after another surface over the client area");
    blue->Release();
    RECT part{0, 0, 100, 50};
    InvalidateRect(h, &part, 1);
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    copy_and_compare("after an erase");
}

}  // namespace
