// The normal cooperative level: the window's display, its clipper, and switching levels.
#include "tests/platform/layer_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Describes a primary surface with `backs` back buffers. With 0, the count flag and the flip and
// complex caps stay out, giving the plain primary the normal level accepts; with 1, all three are
// set, giving the flipping chain it refuses.
DDSURFACEDESC2 primary_desc(DWORD backs)
{
    DDSURFACEDESC2 ddsd;
    // Clearing first leaves every field not set below at zero; dwSize then tells DirectDraw which
    // version of the structure it has been given.
    memset(&ddsd, 0, sizeof ddsd);
    ddsd.dwSize = sizeof ddsd;
    ddsd.dwFlags = DDSD_CAPS | (backs > 0 ? DDSD_BACKBUFFERCOUNT : 0);
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | (backs > 0 ? DDSCAPS_FLIP | DDSCAPS_COMPLEX : 0);
    ddsd.dwBackBufferCount = backs;
    return ddsd;
}

TEST(NormalLevel, TheWindowsDisplayIsSetUpAndReleasedInOrder)
{
    HWND h = fixture::open_window();
    fixture::border_window(h, 192, 113, 640, 480);
    // Drops the lines from opening the window, so the comparison below covers the display set-up
    // alone; as it compares the whole list, an extra call fails it as much as a missing or
    // misplaced one.
    seam::clear_journal();
    fixture::Display d = fixture::open_window_display(h);
    EXPECT_EQ(lines_since(0),
              (std::vector<std::string>{"DirectDrawCreateEx",
                                        "SetCooperativeLevel 0x8",
                                        "CreateClipper",
                                        "SetHWnd 0",
                                        "CreateSurface primary 0",
                                        "SetClipper primary clipper",
                                        "CreateSurface offscreen 640 480"}));
    EXPECT_FALSE(seam::window_shape().fullscreen);
    // The device, the clipper, the primary and the off-screen back surface.
    EXPECT_EQ(seam::live_display_objects(), 4);
    // Release returns the references left: the caller's goes, and the one taken by SetClipper
    // keeps the clipper alive, so the count of objects stays at 4.
    EXPECT_EQ(d.clipper->Release(), 1u) << "the primary holds the clipper";
    EXPECT_EQ(seam::live_display_objects(), 4);
    EXPECT_EQ(d.back->Release(), 0u);
    EXPECT_EQ(d.primary->Release(), 0u);
    // Back surface, primary and clipper are gone, 4 - 3 = 1, which leaves the device.
    EXPECT_EQ(seam::live_display_objects(), 1) << "the clipper went with the primary";
    EXPECT_EQ(d.dd->Release(), 0u);
    EXPECT_EQ(seam::live_display_objects(), 0);
    EXPECT_EQ(lines_since(0).back(), "Release device");
}

// What only the screen to itself allows is refused at the normal level.
TEST(NormalLevel, FlippingAndTheDisplayModeNeedTheExclusiveLevel)
{
    HWND h = fixture::open_window();
    fixture::border_window(h, 192, 113, 640, 480);
    fixture::Display d = fixture::open_window_display(h);
    EXPECT_EQ(d.dd->SetDisplayMode(640, 480, 16, 0, 0), DDERR_NOEXCLUSIVEMODE);
    // Must go before the next request: with a primary still in place, the refusal could come from
    // the one-primary rule instead of the level.
    d.primary->Release();
    DDSURFACEDESC2 flipping = primary_desc(1);
    LPDIRECTDRAWSURFACE7 s = nullptr;
    EXPECT_EQ(d.dd->CreateSurface(&flipping, &s, nullptr), DDERR_NOEXCLUSIVEMODE);
    DDSURFACEDESC2 plain = primary_desc(0);
    ASSERT_EQ(d.dd->CreateSurface(&plain, &s, nullptr), DD_OK);
    // The same s is passed again and used below, so the refused call has to leave it pointing at
    // the first primary.
    EXPECT_NE(d.dd->CreateSurface(&plain, &s, nullptr), DD_OK) << "one primary at a time";
    EXPECT_NE(s->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    RECT r{0, 0, 20, 20};
    EXPECT_NE(s->BltFast(0, 0, d.back, &r, DDBLTFAST_WAIT), DD_OK) << "BltFast does not clip";
    EXPECT_EQ(d.dd->SetCooperativeLevel(h, DDSCL_NORMAL | DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
    EXPECT_EQ(d.dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK) << "no window needed";
    // Unlike DDSCL_NORMAL just above, this level is refused without a window; with one, the last
    // test sees it turn the window full screen.
    EXPECT_NE(d.dd->SetCooperativeLevel(nullptr, 0x13), DD_OK);
}

TEST(NormalLevel, ClipperStepsFailOnDemandAndThenWork)
{
    HWND h = fixture::open_window();
    LPDIRECTDRAW7 dd = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, (LPVOID *)&dd, IID_IDirectDraw7, nullptr), DD_OK);
    ASSERT_EQ(dd->SetCooperativeLevel(h, DDSCL_NORMAL), DD_OK);
    LPDIRECTDRAWCLIPPER clipper = nullptr;
    // Without a second argument the failure hits one call only, so the same step repeated below
    // succeeds.
    seam::fail(seam::Call::CreateClipper);
    EXPECT_NE(dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    EXPECT_EQ(clipper, nullptr);
    EXPECT_EQ(lines_since(0).back(), "CreateClipper failed");
    ASSERT_EQ(dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    seam::fail(seam::Call::SetHWnd);
    EXPECT_NE(clipper->SetHWnd(0, h), DD_OK);
    EXPECT_EQ(lines_since(0).back(), "SetHWnd 0 failed");
    EXPECT_EQ(clipper->SetHWnd(0, h), DD_OK);
    EXPECT_NE(clipper->SetHWnd(0, nullptr), DD_OK) << "no window";
    DDSURFACEDESC2 plain = primary_desc(0);
    LPDIRECTDRAWSURFACE7 primary = nullptr;
    ASSERT_EQ(dd->CreateSurface(&plain, &primary, nullptr), DD_OK);
    seam::fail(seam::Call::SetClipper);
    EXPECT_NE(primary->SetClipper(clipper), DD_OK);
    EXPECT_EQ(lines_since(0).back(), "SetClipper primary clipper failed");
    // CreateClipper's reference was the only one; had the failed call kept one, this would return
    // 1.
    EXPECT_EQ(clipper->Release(), 0u) << "a failed SetClipper takes no reference";
    // The device and the primary.
    EXPECT_EQ(seam::live_display_objects(), 2);
}

// One device, the level changed under existing surfaces: they are lost for good.
TEST(NormalLevel, ChangingTheLevelOfOneDeviceLosesItsSurfaces)
{
    HWND h = fixture::open_window();
    fixture::Display d = fixture::open_display(h);
    LPDIRECTDRAWSURFACE7 tile = fixture::offscreen(d.dd, 20, 20);
    fixture::border_window(h, 192, 113, 640, 480);
    ASSERT_EQ(d.dd->SetCooperativeLevel(h, DDSCL_NORMAL), DD_OK);
    EXPECT_FALSE(seam::window_shape().fullscreen);
    EXPECT_TRUE(seam::window_shape().bordered);
    EXPECT_EQ(d.primary->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(tile->IsLost(), DDERR_SURFACELOST);
    // Restoring cannot bring back surfaces made under the other level, so they are released and a
    // new primary is created.
    EXPECT_EQ(d.dd->RestoreAllSurfaces(), DDERR_WRONGMODE);
    tile->Release();
    d.back->Release();
    d.primary->Release();
    DDSURFACEDESC2 plain = primary_desc(0);
    LPDIRECTDRAWSURFACE7 window_primary = nullptr;
    ASSERT_EQ(d.dd->CreateSurface(&plain, &window_primary, nullptr), DD_OK);
    EXPECT_EQ(window_primary->IsLost(), DD_OK);
    EXPECT_EQ(fixture::width(window_primary), 640);

    ASSERT_EQ(d.dd->SetCooperativeLevel(h, 0x13), DD_OK);
    EXPECT_TRUE(seam::window_shape().fullscreen);
    // The change in the other direction loses surfaces just the same.
    EXPECT_EQ(window_primary->IsLost(), DDERR_SURFACELOST);
    // Asking again for the level already set is accepted, even with a lost primary still held.
    EXPECT_EQ(d.dd->SetCooperativeLevel(h, 0x13), DD_OK);
}

}  // namespace
