// Surfaces taken away, as on a switch to another program, and restored.
#include "tests/platform/layer_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr uint16_t RED = 0xF800, GREEN = 0x07E0;

// How many pixels of the surface are black, and how many still hold `old`.
struct Content {
    int black = 0;
    int old = 0;
};
Content content(LPDIRECTDRAWSURFACE7 s, uint16_t old)
{
    Content c;
    for (int y = 0; y < fixture::height(s); y++)
        for (int x = 0; x < fixture::width(s); x++) {
            c.black += fixture::pixel(s, x, y) == 0;
            c.old += fixture::pixel(s, x, y) == old;
        }
    return c;
}

struct FullScreen {
    fixture::Display d;
    LPDIRECTDRAWSURFACE7 tile;
};

FullScreen shown_frame()
{
    HWND h = fixture::open_window();
    FullScreen f{fixture::open_display(h), nullptr};
    f.tile = fixture::offscreen(f.d.dd, 20, 20);
    fixture::fill(f.tile, RECT{0, 0, 20, 20}, RED);
    fixture::fill(f.d.back, RECT{0, 0, 640, 480}, GREEN);
    EXPECT_EQ(f.d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    fixture::fill(f.d.back, RECT{0, 0, 640, 480}, GREEN);
    return f;
}

// Once lost, every call that touches the pixels answers DDERR_SURFACELOST, and says so
// in the journal, until the surfaces are restored; the screen keeps the last frame.
TEST(Lost, EveryDrawingCallAnswersSurfaceLostUntilRestored)
{
    FullScreen f = shown_frame();
    const std::vector<uint16_t> shown = seam::visible_page();
    LPDIRECTDRAWSURFACE7 back = f.d.back, tile = f.tile, primary = f.d.primary;
    struct Case {
        const char *line;
        std::function<HRESULT()> call;
    } cases[] = {
        {"Flip lost", [&] { return primary->Flip(nullptr, DDFLIP_WAIT); }},
        {"BltFast 0 0 offscreen 0 0 20 20 16 lost",
         [&] {
             RECT r{0, 0, 20, 20};
             return back->BltFast(0, 0, tile, &r, DDBLTFAST_WAIT);
         }},
        {"Blt back null offscreen null 0x1000000 lost",
         [&] { return back->Blt(nullptr, tile, nullptr, DDBLT_WAIT, nullptr); }},
        {"GetDC back lost",
         [&] {
             HDC dc = nullptr;
             const HRESULT hr = back->GetDC(&dc);
             if (hr == DD_OK)
                 back->ReleaseDC(dc);
             return hr;
         }},
        {"IsLost primary lost", [&] { return primary->IsLost(); }},
        {"IsLost back lost", [&] { return back->IsLost(); }},
        {"IsLost offscreen lost", [&] { return tile->IsLost(); }},
    };
    seam::lose_surfaces();
    for (const Case &c : cases) {
        EXPECT_EQ(c.call(), DDERR_SURFACELOST) << c.line;
        EXPECT_EQ(lines_since(0).back(), c.line);
    }
    EXPECT_EQ(seam::visible_page(), shown) << "the screen keeps the last frame";

    ASSERT_EQ(f.d.dd->RestoreAllSurfaces(), DD_OK);
    EXPECT_EQ(lines_since(0).back(), "RestoreAllSurfaces");
    for (const Case &c : cases)
        EXPECT_EQ(c.call(), DD_OK) << "restored: " << c.line;
}

// A restored surface holds garbage, so that a surface not drawn again shows.
TEST(Lost, ARestoredSurfaceHoldsGarbageNotBlackNorItsOldContent)
{
    FullScreen f = shown_frame();
    const std::vector<uint16_t> shown = seam::visible_page();
    seam::lose_surfaces();
    ASSERT_EQ(f.d.dd->RestoreAllSurfaces(), DD_OK);
    for (LPDIRECTDRAWSURFACE7 s : {f.d.primary, f.d.back, f.tile}) {
        const Content c = content(s, s == f.tile ? RED : GREEN);
        EXPECT_EQ(c.black, 0);
        EXPECT_EQ(c.old, 0);
    }
    EXPECT_EQ(seam::visible_page(), shown) << "until the next flip";
    ASSERT_EQ(f.d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_NE(seam::visible_page(), shown) << "a back buffer not drawn again shows its garbage";
}

// A blit needs both sides: a surface made after the loss is not lost, and a copy to or
// from it still finds the other side lost.
TEST(Lost, ABlitFindsEitherSideLost)
{
    FullScreen f = shown_frame();
    seam::lose_surfaces();
    LPDIRECTDRAWSURFACE7 fresh = fixture::offscreen(f.d.dd, 20, 20);
    RECT r{0, 0, 20, 20};
    EXPECT_EQ(fresh->IsLost(), DD_OK);
    EXPECT_EQ(f.d.back->BltFast(0, 0, fresh, &r, DDBLTFAST_WAIT), DDERR_SURFACELOST)
        << "the destination is lost";
    EXPECT_EQ(fresh->BltFast(0, 0, f.tile, &r, DDBLTFAST_WAIT), DDERR_SURFACELOST)
        << "the source is lost";
    ASSERT_EQ(f.d.dd->RestoreAllSurfaces(), DD_OK);
    EXPECT_EQ(fresh->BltFast(0, 0, f.tile, &r, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(f.d.back->BltFast(0, 0, fresh, &r, DDBLTFAST_WAIT), DD_OK);
    fresh->Release();
}

// While the program is still in the background, restoring keeps failing and the surfaces
// stay lost; once it can, it works.
TEST(Lost, RestoringCanKeepFailing)
{
    FullScreen f = shown_frame();
    seam::lose_surfaces();
    seam::fail(seam::Call::RestoreAllSurfaces, seam::ALWAYS);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(f.d.dd->RestoreAllSurfaces(), DDERR_WRONGMODE);
        EXPECT_EQ(f.d.primary->IsLost(), DDERR_SURFACELOST);
    }
    EXPECT_EQ(lines_since(0)[lines_since(0).size() - 2], "RestoreAllSurfaces failed");
    seam::stop_failing(seam::Call::RestoreAllSurfaces);
    EXPECT_EQ(f.d.dd->RestoreAllSurfaces(), DD_OK);
    EXPECT_EQ(f.d.primary->IsLost(), DD_OK);
}

// The window's primary is lost too; restored, the client area is to be painted again.
TEST(Lost, TheWindowsPrimaryIsLostAndPaintedAgainAfterItsRestore)
{
    HWND h = fixture::open_window();
    fixture::border_window(h, 192, 113, 640, 480);
    fixture::Display d = fixture::open_window_display(h);
    fixture::drain();
    RECT dest{192, 113, 832, 593};
    seam::lose_surfaces();
    EXPECT_EQ(d.primary->Blt(&dest, d.back, nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(lines_since(0).back(), "Blt primary 192 113 832 593 offscreen null 0x1000000 lost");
    ASSERT_EQ(d.dd->RestoreAllSurfaces(), DD_OK);
    EXPECT_NE(seam::client_area().at(0, 0), 0) << "garbage";
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_PAINT);
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    const seam::ClientArea area = seam::client_area();
    int not_black = 0;
    for (uint16_t v : area.pixels)
        not_black += v != 0;
    EXPECT_EQ(not_black, 0) << "erased with the black class brush";
}

}  // namespace
