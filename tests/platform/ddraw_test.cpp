// The display device and its surfaces.
#include "tests/platform/layer_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives the display device from creation to release and checks surface pixels, return codes, live
// object counts and journal lines. Objects are made in a fixed order: device, cooperative level,
// mode, primary, its attached back buffer, then offscreen surfaces. The first test walks that
// order by hand with a failure at every step, and the others get it from the fixture. Copies with
// BltFast are compared with a computed expectation over the whole target, so stray pixels fail as
// well as missing ones. The last tests follow what Flip shows and how long it lasts.
constexpr uint16_t RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F, WHITE = 0xFFFF;

// The error path of every step the game tests, one call kind at a time.
TEST(Display, EachStepFailsOnDemandAndThenWorks)
{
    HWND h = fixture::open_window();
    LPDIRECTDRAW7 dd = nullptr;
    // Asks for one failure of the next call of this kind; the creation further down then succeeds.
    seam::fail(seam::Call::DirectDrawCreate);
    EXPECT_NE(DirectDrawCreateEx(nullptr, (LPVOID *)&dd, IID_IDirectDraw7, nullptr), DD_OK);
    EXPECT_EQ(dd, nullptr);
    // A failed creation must leave neither a pointer nor a counted object behind.
    EXPECT_EQ(seam::live_display_objects(), 0);

    // One failure is lined up for each kind before the device exists. Each waits for its own call,
    // so every step below is made twice, first refused and then accepted.
    seam::fail(seam::Call::SetCooperativeLevel);
    seam::fail(seam::Call::SetDisplayMode);
    seam::fail(seam::Call::CreatePrimarySurface);
    seam::fail(seam::Call::GetAttachedSurface);
    seam::fail(seam::Call::CreateOffscreenSurface);
    seam::fail(seam::Call::GetDC);
    ASSERT_EQ(DirectDrawCreateEx(nullptr, (LPVOID *)&dd, IID_IDirectDraw7, nullptr), DD_OK);
    EXPECT_NE(dd->SetCooperativeLevel(h, 0x13), DD_OK);
    EXPECT_EQ(dd->SetCooperativeLevel(h, 0x13), DD_OK);
    EXPECT_NE(dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
    DDSURFACEDESC2 ddsd;
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    ddsd.dwBackBufferCount = 1;
    LPDIRECTDRAWSURFACE7 primary = nullptr, back = nullptr;
    EXPECT_NE(dd->CreateSurface(&ddsd, &primary, nullptr), DD_OK);
    ASSERT_EQ(dd->CreateSurface(&ddsd, &primary, nullptr), DD_OK);
    // The back buffer is not created on its own: it comes with the primary, and this asks the
    // primary for it by capability.
    DDSCAPS2 caps;
    memset(&caps, 0, sizeof caps);
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    EXPECT_NE(primary->GetAttachedSurface(&caps, &back), DD_OK);
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
    // The description is used again, so it is cleared first; otherwise the primary's back buffer
    // count would stay in it.
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.dwWidth = 20;
    ddsd.dwHeight = 20;
    LPDIRECTDRAWSURFACE7 tile = nullptr;
    EXPECT_NE(dd->CreateSurface(&ddsd, &tile, nullptr), DD_OK);
    ASSERT_EQ(dd->CreateSurface(&ddsd, &tile, nullptr), DD_OK);
    HDC dc = nullptr;
    EXPECT_NE(back->GetDC(&dc), DD_OK);
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    // This refusal comes from the context still open, not from a planned failure, which the first
    // GetDC used up.
    EXPECT_NE(back->GetDC(&dc), DD_OK) << "one context at a time";
    EXPECT_EQ(back->ReleaseDC(dc), DD_OK);
    // The context is already given back, so a second release has nothing to match.
    EXPECT_NE(back->ReleaseDC(dc), DD_OK);
    // Device, primary, back buffer and tile. The calls that failed on the way left nothing extra.
    EXPECT_EQ(seam::live_display_objects(), 4);
}

TEST(Display, OnlyTheGamesModeCanBeSet)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    // Each call differs from the accepted mode in one respect only: the size, the depth or the
    // last argument.
    EXPECT_EQ(d.dd->SetDisplayMode(800, 600, 16, 0, 0), DDERR_INVALIDMODE);
    EXPECT_EQ(d.dd->SetDisplayMode(640, 480, 32, 0, 0), DDERR_INVALIDMODE);
    EXPECT_EQ(d.dd->SetDisplayMode(640, 480, 16, 0, 1), DDERR_INVALIDMODE);
    EXPECT_NE(d.dd->SetCooperativeLevel(nullptr, 0x13), DD_OK) << "no window";
    // The refused modes left the surfaces at the size they had.
    EXPECT_EQ(fixture::width(d.primary), 640);
    EXPECT_EQ(fixture::height(d.back), 480);
}

TEST(Display, ReleaseCountsAndTheDeviceLast)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    LPDIRECTDRAWSURFACE7 tile = fixture::offscreen(d.dd, 20, 20);
    EXPECT_EQ(seam::live_display_objects(), 4);
    EXPECT_EQ(tile->Release(), 0u);
    EXPECT_EQ(seam::live_display_objects(), 3);
    // The back buffer has two holders, the primary's chain and the pointer GetAttachedSurface
    // gave. Releasing the pointer leaves one, so the live count stays at 3.
    EXPECT_EQ(d.back->Release(), 1u) << "the chain still holds the back buffer";
    EXPECT_EQ(seam::live_display_objects(), 3);
    EXPECT_EQ(d.primary->Release(), 0u);
    // From 3 to 1: the primary and the back buffer it held went together, leaving the device.
    EXPECT_EQ(seam::live_display_objects(), 1) << "the back buffer went with its primary";
    EXPECT_EQ(d.dd->Release(), 0u);
    EXPECT_EQ(seam::live_display_objects(), 0);
    std::vector<std::string> releases;
    for (const seam::JournalEntry &e : seam::journal())
        if (e.call == "Release")
            releases.push_back(e.line);
    // One line for each Release the test called. The back buffer's end inside its primary's
    // release adds no second line.
    EXPECT_EQ(releases,
              (std::vector<std::string>{
                  "Release offscreen", "Release back", "Release primary", "Release device"}));
    // With everything released, a new device can be made again.
    LPDIRECTDRAW7 again = nullptr;
    EXPECT_EQ(DirectDrawCreateEx(nullptr, (LPVOID *)&again, IID_IDirectDraw7, nullptr), DD_OK);
}

struct BlitCase {
    const char *name;
    // Signed, so that a case can start left of or above the target.
    long x, y;
    RECT src;
    // the part of the 30 x 20 target that must turn red
    RECT expect;
};

// A 10 x 10 red source, its rectangle and position varied, onto a 30 x 20 blue target.
TEST(Display, BltFastCopiesOpaqueAndClipsToBothSurfaces)
{
    // Cutting the source on the left or top moves the place it lands. In the fifth case, 3 columns
    // and 4 rows lie outside the source, so drawing starts at 2 + 3, 2 + 4 = 5, 6 and the full 10
    // by 10 pixels follow, up to 15, 16. In the sixth the target does the cutting: from -4, -6
    // there remain 6 columns and 4 rows.
    const BlitCase cases[] = {
        {"inside", 5, 4, {0, 0, 10, 10}, {5, 4, 15, 14}},
        {"part of the source", 0, 0, {2, 3, 6, 8}, {0, 0, 4, 5}},
        {"past the right and bottom", 25, 15, {0, 0, 10, 10}, {25, 15, 30, 20}},
        {"rectangle larger than the source", 0, 0, {0, 0, 640, 480}, {0, 0, 10, 10}},
        {"starting left of and above the source", 2, 2, {-3, -4, 10, 10}, {5, 6, 15, 16}},
        {"past the left and top", -4, -6, {0, 0, 10, 10}, {0, 0, 6, 4}},
        {"wholly outside", 40, 0, {0, 0, 10, 10}, {0, 0, 0, 0}},
        {"empty rectangle", 0, 0, {5, 5, 5, 9}, {0, 0, 0, 0}},
    };
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    LPDIRECTDRAWSURFACE7 src = fixture::offscreen(d.dd, 10, 10);
    LPDIRECTDRAWSURFACE7 dst = fixture::offscreen(d.dd, 30, 20);
    fixture::fill(src, RECT{0, 0, 10, 10}, RED);
    for (const BlitCase &c : cases) {
        fixture::fill(dst, RECT{0, 0, 30, 20}, BLUE);
        RECT r = c.src;
        // BltFast takes unsigned positions, so -4 arrives as 0xFFFFFFFC and must be read as signed
        // again inside. A copy clipped away entirely still returns DD_OK.
        EXPECT_EQ(dst->BltFast((DWORD)c.x, (DWORD)c.y, src, &r, DDBLTFAST_WAIT), DD_OK) << c.name;
        int wrong = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 30; x++) {
                const bool in = x >= c.expect.left && x < c.expect.right && y >= c.expect.top &&
                                y < c.expect.bottom;
                wrong += fixture::pixel(dst, x, y) != (in ? RED : BLUE);
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
    RECT r{0, 0, 10, 10};
    // Clipping forgives any rectangle here, but a missing source is an error.
    EXPECT_NE(dst->BltFast(0, 0, nullptr, &r, DDBLTFAST_WAIT), DD_OK);
}

TEST(Display, BltFastCopiesEveryPixelValueAsItIs)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    LPDIRECTDRAWSURFACE7 src = fixture::offscreen(d.dd, 4, 1);
    fixture::fill(src, RECT{0, 0, 1, 1}, 0x0000);
    fixture::fill(src, RECT{1, 0, 2, 1}, 0x1234);
    fixture::fill(src, RECT{2, 0, 3, 1}, WHITE);
    fixture::fill(src, RECT{3, 0, 4, 1}, GREEN);
    fixture::fill(d.back, RECT{0, 0, 640, 480}, RED);
    RECT r{0, 0, 4, 1};
    // Four pixels from 636 end exactly at the last column of the last row, so nothing is clipped
    // and the red pixel at 635 marks the left edge.
    d.back->BltFast(636, 479, src, &r, DDBLTFAST_WAIT);
    EXPECT_EQ(fixture::pixel(d.back, 635, 479), RED);
    EXPECT_EQ(fixture::pixel(d.back, 636, 479), 0x0000) << "black is no colour key";
    EXPECT_EQ(fixture::pixel(d.back, 637, 479), 0x1234);
    EXPECT_EQ(fixture::pixel(d.back, 638, 479), WHITE);
    EXPECT_EQ(fixture::pixel(d.back, 639, 479), GREEN);
    EXPECT_EQ(lines_since(0).back(), "BltFast 636 479 offscreen 0 0 4 1 16");
    EXPECT_EQ(seam::journal().back().what, "offscreen");
}

// Every row width the copy treats apart (under 16 bytes, 16 to 64, longer, whole
// rows), and a surface copied onto itself in both directions, pixel by pixel against a model.
TEST(Display, BltFastCopiesRowsOfEveryWidthAndOntoItself)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    // A whole row is 48 pixels or 96 bytes. Widths 1 to 40 give 2 to 80 bytes, which reach all
    // three of the partial-row kinds.
    const int side = 48;
    // Each pixel has its own value, since x stays below 64, and none is 0, so a copied pixel
    // cannot be mistaken for the cleared target.
    auto value = [](int x, int y) { return (uint16_t)(x + 64 * y + 1); };
    LPDIRECTDRAWSURFACE7 src = fixture::offscreen(d.dd, side, side);
    LPDIRECTDRAWSURFACE7 dst = fixture::offscreen(d.dd, side, side);
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
            fixture::fill(src, RECT{x, y, x + 1, y + 1}, value(x, y));

    for (int w = 1; w <= 40; w++) {
        fixture::fill(dst, RECT{0, 0, side, side}, 0);
        // Source 3, 2 goes to target 5, 1, so target x, y must hold source x - 2, y + 1. Even the
        // widest row ends at 45 of 48, so clipping plays no part.
        RECT r{3, 2, 3 + w, 7};
        dst->BltFast(5, 1, src, &r, DDBLTFAST_WAIT);
        int wrong = 0;
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                const bool in = x >= 5 && x < 5 + w && y >= 1 && y < 6;
                wrong += fixture::pixel(dst, x, y) != (in ? value(x - 2, y + 1) : 0);
            }
        EXPECT_EQ(wrong, 0) << "rows of " << w << " pixels";
    }

    // Whole rows of two surfaces of one width: rows 2 to 6 onto rows 1 to 5.
    fixture::fill(dst, RECT{0, 0, side, side}, 0);
    // With full width on both sides the five rows lie in one unbroken run whenever the pitches
    // match, unlike the partial rows above.
    RECT rows{0, 2, side, 7};
    dst->BltFast(0, 1, src, &rows, DDBLTFAST_WAIT);
    int wrong_rows = 0;
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
            wrong_rows += fixture::pixel(dst, x, y) != (y >= 1 && y < 6 ? value(x, y + 1) : 0);
    EXPECT_EQ(wrong_rows, 0) << "whole rows";

    struct Shift {
        int dx, dy;
    };
    // Right and down, left and up, and sideways within the same rows. The block overlaps its
    // target each time, so a copy in the wrong direction would read pixels it had already
    // overwritten.
    for (Shift s : {Shift{3, 2}, Shift{-3, -2}, Shift{7, 0}, Shift{-7, 0}, Shift{0, 5}}) {
        // Painted anew for every shift, as the one before has moved pixels about.
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++)
                fixture::fill(dst, RECT{x, y, x + 1, y + 1}, value(x, y));
        // The block spans 10 to 40, and shifts of at most 7 keep it within 3 to 47, so no edge of
        // the surface cuts it.
        RECT r{10, 10, 40, 40};
        dst->BltFast((DWORD)(10 + s.dx), (DWORD)(10 + s.dy), dst, &r, DDBLTFAST_WAIT);
        int wrong = 0;
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                const int sx = x - s.dx, sy = y - s.dy;
                const bool moved =
                    x >= 10 + s.dx && x < 40 + s.dx && y >= 10 + s.dy && y < 40 + s.dy;
                // Inside the moved block the value is the one the source pixel had before the
                // copy; everywhere else, the part of the old block left uncovered included,
                // nothing changes.
                wrong += fixture::pixel(dst, x, y) != (moved ? value(sx, sy) : value(x, y));
            }
        EXPECT_EQ(wrong, 0) << "onto itself by " << s.dx << ", " << s.dy;
    }
}

TEST(Display, FlipSwapsThePagesAndShowsTheComposedOne)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    // Before the first flip there is no visible page at all, not a black one.
    EXPECT_TRUE(seam::visible_page().empty());
    // The two pages get different colours so that the swap can be seen from both sides.
    fixture::fill(d.back, RECT{0, 0, 640, 480}, RED);
    fixture::fill(d.primary, RECT{0, 0, 640, 480}, BLUE);
    ASSERT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(seam::visible_page().size(), 640u * 480u);
    EXPECT_EQ(seam::visible_pixel(0, 0), RED);
    EXPECT_EQ(seam::visible_pixel(639, 479), RED);
    // The surface pointers keep their roles while the contents change places: primary now reads
    // what was drawn on back.
    EXPECT_EQ(fixture::pixel(d.primary, 10, 10), RED);
    EXPECT_EQ(fixture::pixel(d.back, 10, 10), BLUE)
        << "the old visible page is the new back buffer";
    fixture::fill(d.back, RECT{0, 0, 1, 1}, GREEN);
    EXPECT_EQ(seam::visible_pixel(0, 0), RED) << "drawing after a flip is not seen until the next";
    d.primary->Flip(nullptr, DDFLIP_WAIT);
    // The second flip brings back the page that was blue, with the one green pixel drawn on it
    // since.
    EXPECT_EQ(seam::visible_pixel(0, 0), GREEN);
    EXPECT_EQ(seam::visible_pixel(1, 0), BLUE);
    EXPECT_NE(d.back->Flip(nullptr, DDFLIP_WAIT), DD_OK) << "only the primary flips";
}

// The seam reads the visible page where it lies; what is drawn onto that page
// afterwards, or its release, must not change what was shown.
TEST(Display, TheShownPageOutlivesDrawingOnItAndItsRelease)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    // Small on purpose: it overwrites one corner of the visible page and leaves the rest red.
    LPDIRECTDRAWSURFACE7 green = fixture::offscreen(d.dd, 4, 4);
    fixture::fill(green, RECT{0, 0, 4, 4}, GREEN);
    fixture::fill(d.back, RECT{0, 0, 640, 480}, RED);
    ASSERT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);

    RECT all{0, 0, 4, 4};
    // Draws straight onto the primary, the very page being shown, first with a copy and then with
    // text through a context.
    EXPECT_EQ(d.primary->BltFast(0, 0, green, &all, DDBLTFAST_WAIT), DD_OK);
    HDC dc = nullptr;
    ASSERT_EQ(d.primary->GetDC(&dc), DD_OK);
    EXPECT_TRUE(TextOutA(dc, 100, 100, "W", 1));
    d.primary->ReleaseDC(dc);
    // Without this, a drawing call that did nothing would let the checks on the visible page pass.
    EXPECT_EQ(fixture::pixel(d.primary, 0, 0), GREEN) << "the drawing itself happened";
    EXPECT_EQ(seam::visible_pixel(0, 0), RED);
    EXPECT_EQ(seam::visible_pixel(3, 3), RED);
    const std::vector<uint16_t> drawn_on = seam::visible_page();
    ASSERT_EQ(drawn_on.size(), 640u * 480u);
    // The 8 by 16 pixels from 100, 100 on, where the letter was drawn, must all still be red as
    // they were at the flip.
    for (int y = 100; y < 116; y++)
        for (int x = 100; x < 108; x++)
            ASSERT_EQ(drawn_on[(size_t)y * 640 + x], RED);

    fixture::fill(d.back, RECT{0, 0, 640, 480}, BLUE);
    ASSERT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    // Taken as a copy while the surfaces still exist, to compare with what the seam gives after
    // their release.
    const std::vector<uint16_t> shown = seam::visible_page();
    green->Release();
    d.back->Release();
    d.primary->Release();
    d.dd->Release();
    // Shows that the pages really are gone, so the comparison that follows cannot be reading a
    // surface still alive.
    EXPECT_EQ(seam::live_display_objects(), 0);
    EXPECT_EQ(seam::visible_page(), shown) << "kept after the pages are gone";
    EXPECT_EQ(seam::visible_pixel(639, 479), BLUE);
}

}  // namespace
