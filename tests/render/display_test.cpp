// The display device, the loading sequence and the release sequence.
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "assets/art.h"
#include "errors/messages.h"
#include "game/state.h"
#include "render/display.h"
#include "render/frame.h"
#include "tests/render/render_fixture.h"
#include "tests/support/game_files.h"

namespace {

// Position in loading order to index in image_objects. The background is loaded first but sits in
// entry 7, after the seven cell codes, so position 1 (red.bmp) belongs to entry 0 and position 7
// (violet.bmp) to entry 6.
const int image_entries[8] = {7, 0, 1, 2, 3, 4, 5, 6};
// The same loading order as bitmap_names and image_entries, so one index i names a file, its
// global pointer and its table entry. The tests below break if the three lists stop running in
// step.
LPDIRECTDRAWSURFACE7 *const image_pointers[8] = {&back_surf,
                                                 &red_surf,
                                                 &orange_surf,
                                                 &yellow_surf,
                                                 &green_surf,
                                                 &blue_surf,
                                                 &indigo_surf,
                                                 &violet_surf};

// What the journal's Release entries name, in call order. It covers everything since the journal
// was last cleared, so a test clears it just before the release sequence it wants to look at.
std::vector<std::string> released()
{
    return whats_of("Release");
}

// The files passed to LoadImageA in call order, including one whose load failed, which is how a
// test sees where the sequence stopped.
std::vector<std::string> loaded()
{
    return whats_of("LoadImageA");
}

// The display device on its own; the display modes' whole-program tests are DisplayTest.
using DisplayDevice = RenderTest;

TEST_F(DisplayDevice, InitDdrawMakesDeviceAndFlippingChain)
{
    ASSERT_NO_FATAL_FAILURE(open_display());
    EXPECT_NE(lpDD, nullptr);
    EXPECT_NE(lpDDSPrimary, nullptr);
    EXPECT_NE(lpDDSBack, nullptr);
    EXPECT_EQ(ErrStr, nullptr);
}

// One step of init_ddraw made to fail. The message is held as the address of the Err_ variable, so
// the test can check that ErrStr is that very pointer and then, through text, that its wording is
// right.
struct DdrawFailure {
    const char *name;
    seam::Call call;
    const char *const *message;
    const char *text;
    std::vector<std::string> released;  // by the release sequence afterwards
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of dumping its bytes.
void PrintTo(const DdrawFailure &f, std::ostream *os)
{
    *os << f.name;
}

class InitDdrawFailure : public RenderTest, public ::testing::WithParamInterface<DdrawFailure> {};

// init_ddraw does not undo its earlier steps when a later one fails. It returns 0 with ErrStr set,
// and release_display has to cope with whatever part of the chain exists by then.
TEST_P(InitDdrawFailure, StopsWithItsMessageAndKeepsWhatWasMade)
{
    const DdrawFailure &f = GetParam();
    ASSERT_NO_FATAL_FAILURE(create_window());

    seam::fail(f.call);
    EXPECT_EQ(init_ddraw(window), 0);
    ASSERT_EQ(ErrStr, *f.message);
    EXPECT_STREQ(ErrStr, f.text);
    // Fetching the back buffer is the last of the steps, so it is null whichever step failed.
    EXPECT_EQ(lpDDSBack, nullptr);

    // Cleared so that released() shows what release_display let go, without anything init_ddraw
    // may have recorded.
    seam::clear_journal();
    release_display();
    EXPECT_EQ(released(), f.released);
    EXPECT_EQ(lpDD, nullptr);
    EXPECT_EQ(lpDDSPrimary, nullptr);
    EXPECT_EQ(seam::live_display_objects(), 0);
}

// The release lists follow the order of creation: nothing exists when DirectDrawCreate fails, the
// device alone up to the primary surface, and both when the back buffer cannot be fetched. The
// primary surface goes before the device that made it.
INSTANTIATE_TEST_SUITE_P(EachStep, InitDdrawFailure,
                         ::testing::Values(DdrawFailure{"DirectDrawCreate",
                                                        seam::Call::DirectDrawCreate,
                                                        &Err_DirectDrawCreate,
                                                        "DirectDrawCreate FAILED",
                                                        {}},
                                           DdrawFailure{"SetCooperativeLevel",
                                                        seam::Call::SetCooperativeLevel,
                                                        &Err_Coop,
                                                        "SetCooperativeLevel FAILED",
                                                        {"device"}},
                                           DdrawFailure{"SetDisplayMode",
                                                        seam::Call::SetDisplayMode,
                                                        &Err_DispMode,
                                                        "Error Setting Display Mode",
                                                        {"device"}},
                                           DdrawFailure{"CreatePrimarySurface",
                                                        seam::Call::CreatePrimarySurface,
                                                        &Err_CreateSurf,
                                                        "CreateSurface FAILED",
                                                        {"device"}},
                                           DdrawFailure{"GetAttachedSurface",
                                                        seam::Call::GetAttachedSurface,
                                                        &Err_GetBack,
                                                        "Error Retrieving Back Buffer",
                                                        {"primary", "device"}}),
                         [](const ::testing::TestParamInfo<DdrawFailure> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(DisplayDevice, EachCellCodeShowsItsOwnBitmap)
{
    // A flat colour of its own in each file, so that each cell shows where its pixels came from.
    write_flat_assets(".");
    ASSERT_NO_FATAL_FAILURE(open_start_screen());
    for (int code = 0; code < 7; code++)
        grid[code][17] = code;

    draw_frame();  // no advance: idle, that would empty the well

    // The background comes first, then row 17 from left to right. A cell lies at 220 + 20 *
    // column, 40 + 20 * row, so code 3 in column 3 lands at 280, 380. The name index is code + 1
    // because bitmap_names starts with the background.
    std::vector<std::string> expected = {"BltFast 0 0 background.bmp 0 0 640 480 16"};
    for (int code = 0; code < 7; code++)
        expected.push_back("BltFast " + std::to_string(220 + 20 * code) + " 380 " +
                           bitmap_names[code + 1] + " 0 0 20 20 16");
    EXPECT_EQ(lines_of("BltFast"), expected);
    for (int code = 0; code < 7; code++) {
        SCOPED_TRACE(bitmap_names[code + 1]);
        // The first and last pixel of the 20 x 20 cell: for code 0 these are 220, 380 and 239,
        // 399. A tile that is shifted or cut short misses one of them.
        EXPECT_EQ(seam::visible_pixel(220 + 20 * code, 380), rgb565(tile_rgb[code]));
        EXPECT_EQ(seam::visible_pixel(239 + 20 * code, 399), rgb565(tile_rgb[code]));
    }
    // Beside the row, and below every text: the background.
    EXPECT_EQ(seam::visible_pixel(360, 390), rgb565(background_rgb));
    EXPECT_EQ(seam::visible_pixel(630, 470), rgb565(background_rgb));
}

class LoadImagesFailure : public RenderTest, public ::testing::WithParamInterface<int> {};

// The parameter is a position in bitmap_names. With 2 (orange.bmp), the background and red are
// loaded, orange is tried and refused, and the remaining five are not attempted.
TEST_P(LoadImagesFailure, StopsAtTheFirstBitmapThatFails)
{
    const int failing = GetParam();
    ASSERT_NO_FATAL_FAILURE(open_display());
    // Armed after the display is open, and by file name, so the loads before this bitmap succeed
    // as usual.
    seam::fail_load_image(bitmap_names[failing]);
    seam::clear_journal();

    EXPECT_EQ(load_images(), 0);
    EXPECT_EQ(ErrStr, Err_LoadImage);
    EXPECT_STREQ(ErrStr, "Error Loading Image");
    // The ones after it are never opened.
    EXPECT_EQ(loaded(), std::vector<std::string>(bitmap_names, bitmap_names + failing + 1));
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(bitmap_names[i]);
        // The global pointer and the table entry are checked together: both hold the same surface
        // for a loaded bitmap, and both stay null from the failing one on.
        const IMAGE_OBJECTS &image = image_objects[image_entries[i]];
        if (i < failing) {
            EXPECT_NE(*image_pointers[i], nullptr);
            EXPECT_EQ(image.surf, *image_pointers[i]);
        } else {
            EXPECT_EQ(*image_pointers[i], nullptr);
            EXPECT_EQ(image.surf, nullptr);
        }
    }

    seam::clear_journal();
    release_display();
    // Just the surfaces that were made, in loading order, then the flipping chain and the device.
    // When the first bitmap fails, the image part is empty.
    std::vector<std::string> expected(bitmap_names, bitmap_names + failing);
    expected.insert(expected.end(), {"back", "primary", "device"});
    EXPECT_EQ(released(), expected);
    EXPECT_EQ(seam::live_display_objects(), 0);
}

// Range leaves out its upper end, so this gives 0 to 7. The extension is cut off because
// GoogleTest does not accept a dot in a parameter's name.
INSTANTIATE_TEST_SUITE_P(EachBitmap, LoadImagesFailure, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int> &info) {
                             std::string name = bitmap_names[info.param];
                             return name.substr(0, name.find('.'));
                         });

TEST_F(DisplayDevice, BitmapSurfaceIsTheBitmapAtItsOwnSize)
{
    // Left half red, right half blue, 30 x 10: an odd size, neither tile nor background.
    canvas c = make_canvas(30, 10, rgb{0, 0, 255});
    fill_rect(c, 0, 0, 15, 10, rgb{255, 0, 0});
    ASSERT_TRUE(write_bmp24("odd.bmp", c));
    // Larger than the 640 x 480 background, so a surface clamped to the screen would show up in
    // the dimensions.
    ASSERT_NO_FATAL_FAILURE(write_bitmap("big.bmp", 700, 500, 0, 255, 0));
    ASSERT_NO_FATAL_FAILURE(open_display());

    // Filled with sevens so that the zeros expected in left and top must have been written by
    // bitmap_surface.
    RECT dims = {7, 7, 7, 7};
    LPDIRECTDRAWSURFACE7 big = bitmap_surface("big.bmp", &dims);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(dims.left, 0);
    EXPECT_EQ(dims.top, 0);
    EXPECT_EQ(dims.right, 700);
    EXPECT_EQ(dims.bottom, 500);
    big->Release();

    // The rectangle is optional: with a null pointer the surface is still made and no size is
    // reported.
    LPDIRECTDRAWSURFACE7 odd = bitmap_surface("odd.bmp", nullptr);
    ASSERT_NE(odd, nullptr);

    // The pixels were copied in: blit the whole bitmap and look at the page.
    RECT whole = {0, 0, 30, 10};
    lpDDSBack->BltFast(100, 200, odd, &whole, DDBLTFAST_WAIT);
    // The blit went to the back buffer, and visible_pixel looks at the page on show, so the flip
    // has to come first.
    lpDDSPrimary->Flip(nullptr, DDFLIP_WAIT);
    // In 5-6-5 format 0xF800 is full red and 0x001F full blue. Blitted to x = 100, the red half
    // covers 100 to 114 and the blue half 115 to 129, so these four points pin both sides of the
    // seam and the far corner.
    EXPECT_EQ(seam::visible_pixel(100, 200), 0xF800);
    EXPECT_EQ(seam::visible_pixel(114, 209), 0xF800);
    EXPECT_EQ(seam::visible_pixel(115, 200), 0x001F);
    EXPECT_EQ(seam::visible_pixel(129, 209), 0x001F);
    odd->Release();
    // The loaded bitmaps and the memory contexts went again, none refused.
    EXPECT_EQ(lines_of("DeleteObject"),
              (std::vector<std::string>{"DeleteObject big.bmp", "DeleteObject odd.bmp"}));
    EXPECT_EQ(lines_of("DeleteDC"), (std::vector<std::string>{"DeleteDC", "DeleteDC"}));
}

TEST_F(DisplayDevice, BitmapSurfaceFailsWithNothingHeld)
{
    ASSERT_NO_FATAL_FAILURE(open_display());
    // The open display already holds objects, so the leak check compares with this count and not
    // with zero.
    const int live_before = seam::live_display_objects();
    RECT dims = {7, 7, 7, 7};

    // Three ways to fail, each at a different point: no file, a file that is no bitmap, and a good
    // bitmap for which no surface can be made.
    EXPECT_EQ(bitmap_surface("missing.bmp", &dims), nullptr);
    {
        FILE *f = fopen("junk.bmp", "wb");
        ASSERT_NE(f, nullptr);
        fputs("not a bitmap at all", f);
        fclose(f);
    }
    EXPECT_EQ(bitmap_surface("junk.bmp", &dims), nullptr);
    seam::fail(seam::Call::CreateOffscreenSurface);
    EXPECT_EQ(bitmap_surface("red.bmp", &dims), nullptr);

    // A failed call leaves the caller's rectangle as it was, here still at its sevens.
    EXPECT_EQ(dims.right, 7);
    EXPECT_EQ(seam::live_display_objects(), live_before);
    // Only the bitmap that loaded was held, and it was freed.
    EXPECT_EQ(lines_of("DeleteObject"), std::vector<std::string>{"DeleteObject red.bmp"});
    EXPECT_EQ(ErrStr, nullptr);  // the loading sequence names the failure, not bitmap_surface
}

// A surface that cannot be created is reported by load_images like a file that cannot be read. The
// file itself was opened, so the background appears in the journal, and the sequence ends there.
TEST_F(DisplayDevice, FailedSurfaceCreationFailsTheLoad)
{
    ASSERT_NO_FATAL_FAILURE(open_display());
    seam::fail(seam::Call::CreateOffscreenSurface);
    seam::clear_journal();
    EXPECT_EQ(load_images(), 0);
    EXPECT_EQ(ErrStr, Err_LoadImage);
    EXPECT_EQ(loaded(), std::vector<std::string>{"background.bmp"});
    EXPECT_EQ(back_surf, nullptr);
}

TEST_F(DisplayDevice, ReleaseGoesImagesFirstDeviceLastAndOnlyOnce)
{
    ASSERT_NO_FATAL_FAILURE(open_display());
    ASSERT_EQ(load_images(), 1);
    IMAGE_OBJECTS before[10];
    // A bytewise copy, so that the comparison after the release looks at the pointer values
    // without following pointers to surfaces that are gone.
    memcpy(before, image_objects, sizeof(before));
    seam::clear_journal();

    release_display();
    std::vector<std::string> expected(bitmap_names, bitmap_names + 8);
    expected.insert(expected.end(), {"back", "primary", "device"});
    EXPECT_EQ(released(), expected);
    for (LPDIRECTDRAWSURFACE7 *p : image_pointers)
        EXPECT_EQ(*p, nullptr);
    EXPECT_EQ(lpDDSBack, nullptr);
    EXPECT_EQ(lpDDSPrimary, nullptr);
    EXPECT_EQ(lpDD, nullptr);
    EXPECT_EQ(seam::live_display_objects(), 0);
    // The table keeps its old pointers: nothing may be drawn from here on.
    EXPECT_EQ(memcmp(before, image_objects, sizeof(before)), 0);

    // A second call must find the globals null and release nothing. Without that reset it would
    // call Release on surfaces that no longer exist.
    seam::clear_journal();
    release_display();
    EXPECT_TRUE(released().empty());
}

}  // namespace
