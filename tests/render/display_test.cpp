// The display device, the loading sequence and the release sequence.
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "assets/art.h"
#include "errors/messages.h"
#include "render/display.h"
#include "tests/render/render_fixture.h"

namespace {

const char *const image_files[8] = {"background.bmp", "red.bmp",  "orange.bmp", "yellow.bmp",
                                    "green.bmp",      "blue.bmp", "indigo.bmp", "violet.bmp"};
const int image_entries[8] = {7, 0, 1, 2, 3, 4, 5, 6};
LPDIRECTDRAWSURFACE7 *const image_pointers[8] = {&back_surf,  &red_surf,  &orange_surf,
                                                 &yellow_surf, &green_surf, &blue_surf,
                                                 &indigo_surf, &violet_surf};

std::vector<std::string> released()
{
    std::vector<std::string> out;
    for (const seam::JournalEntry &e : calls_named("Release"))
        out.push_back(e.what);
    return out;
}

std::vector<std::string> loaded()
{
    std::vector<std::string> out;
    for (const seam::JournalEntry &e : calls_named("LoadImageA"))
        out.push_back(e.what);
    return out;
}

using DisplayTest = RenderTest;

TEST_F(DisplayTest, InitDdrawMakesDeviceAndFlippingChain)
{
    ASSERT_NO_FATAL_FAILURE(open_display());
    EXPECT_NE(lpDD, nullptr);
    EXPECT_NE(lpDDSPrimary, nullptr);
    EXPECT_NE(lpDDSBack, nullptr);
    EXPECT_EQ(latest_display_result(), DD_OK);
    EXPECT_EQ(ErrStr, nullptr);
}

struct DdrawFailure {
    const char *name;
    seam::Call call;
    const char *const *message;
    const char *text;
    std::vector<std::string> released;  // by the release sequence afterwards
};

void PrintTo(const DdrawFailure &f, std::ostream *os)
{
    *os << f.name;
}

class InitDdrawFailure : public RenderTest, public ::testing::WithParamInterface<DdrawFailure> {};

TEST_P(InitDdrawFailure, StopsWithItsMessageAndKeepsWhatWasMade)
{
    const DdrawFailure &f = GetParam();
    ASSERT_NO_FATAL_FAILURE(create_window());

    seam::fail(f.call);
    EXPECT_EQ(init_ddraw(window), 0);
    EXPECT_NE(latest_display_result(), DD_OK);
    ASSERT_EQ(ErrStr, *f.message);
    EXPECT_STREQ(ErrStr, f.text);
    EXPECT_EQ(lpDDSBack, nullptr);

    seam::clear_journal();
    release_display();
    EXPECT_EQ(released(), f.released);
    EXPECT_EQ(lpDD, nullptr);
    EXPECT_EQ(lpDDSPrimary, nullptr);
    EXPECT_EQ(seam::live_display_objects(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, InitDdrawFailure,
    ::testing::Values(
        DdrawFailure{"DirectDrawCreate", seam::Call::DirectDrawCreate, &Err_DirectDrawCreate, "DirectDrawCreate FAILED",
                     {}},
        DdrawFailure{"SetCooperativeLevel", seam::Call::SetCooperativeLevel, &Err_Coop, "SetCooperativeLevel FAILED",
                     {"device"}},
        DdrawFailure{"SetDisplayMode", seam::Call::SetDisplayMode, &Err_DispMode, "Error Setting Display Mode",
                     {"device"}},
        DdrawFailure{"CreatePrimarySurface", seam::Call::CreatePrimarySurface, &Err_CreateSurf, "CreateSurface FAILED",
                     {"device"}},
        DdrawFailure{"GetAttachedSurface", seam::Call::GetAttachedSurface, &Err_GetBack, "Error Retrieving Back Buffer",
                     {"primary", "device"}}),
    [](const ::testing::TestParamInfo<DdrawFailure> &info) { return std::string(info.param.name); });

TEST_F(DisplayTest, LoadImagesFillsEachEntryFromItsOwnBitmap)
{
    // Sizes of their own, so that each entry shows where its width and height came from.
    for (int i = 1; i < 8; i++)
        ASSERT_NO_FATAL_FAILURE(write_bitmap(image_files[i], 20 + i, 30 + 2 * i, 200, 10 * i, 0));
    ASSERT_NO_FATAL_FAILURE(open_display());
    seam::clear_journal();

    ASSERT_EQ(load_images(), 1);
    EXPECT_EQ(ErrStr, nullptr);
    EXPECT_EQ(loaded(), std::vector<std::string>(image_files, image_files + 8));
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(image_files[i]);
        const IMAGE_OBJECTS &image = image_objects[image_entries[i]];
        ASSERT_NE(*image_pointers[i], nullptr);
        EXPECT_EQ(image.surf, *image_pointers[i]);
        EXPECT_EQ(image.blit_flags, 16);
        EXPECT_EQ(image.width, i == 0 ? 640 : 20 + i);
        EXPECT_EQ(image.height, i == 0 ? 480 : 30 + 2 * i);
    }
    for (int unused : {8, 9}) {
        EXPECT_EQ(image_objects[unused].surf, nullptr);
        EXPECT_EQ(image_objects[unused].blit_flags, 0);
        EXPECT_EQ(image_objects[unused].width, 0);
        EXPECT_EQ(image_objects[unused].height, 0);
    }
    // rct is left with the last bitmap's rectangle.
    EXPECT_EQ(rct.left, 0);
    EXPECT_EQ(rct.top, 0);
    EXPECT_EQ(rct.right, 27);
    EXPECT_EQ(rct.bottom, 44);
}

class LoadImagesFailure : public RenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoadImagesFailure, StopsAtTheFirstBitmapThatFails)
{
    const int failing = GetParam();
    ASSERT_NO_FATAL_FAILURE(open_display());
    seam::fail_load_image(image_files[failing]);
    seam::clear_journal();

    EXPECT_EQ(load_images(), 0);
    EXPECT_EQ(ErrStr, Err_LoadImage);
    EXPECT_STREQ(ErrStr, "Error Loading Image");
    // The ones after it are never opened.
    EXPECT_EQ(loaded(), std::vector<std::string>(image_files, image_files + failing + 1));
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(image_files[i]);
        const IMAGE_OBJECTS &image = image_objects[image_entries[i]];
        if (i < failing) {
            EXPECT_NE(*image_pointers[i], nullptr);
            EXPECT_EQ(image.surf, *image_pointers[i]);
        } else {
            EXPECT_EQ(*image_pointers[i], nullptr);
            EXPECT_EQ(image.surf, nullptr);
            EXPECT_EQ(image.blit_flags, 0);
            EXPECT_EQ(image.width, 0);
        }
    }

    seam::clear_journal();
    release_display();
    std::vector<std::string> expected(image_files, image_files + failing);
    expected.insert(expected.end(), {"back", "primary", "device"});
    EXPECT_EQ(released(), expected);
    EXPECT_EQ(seam::live_display_objects(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachBitmap, LoadImagesFailure, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int> &info) {
                             std::string name = image_files[info.param];
                             return name.substr(0, name.find('.'));
                         });

TEST_F(DisplayTest, BitmapSurfaceIsTheBitmapAtItsOwnSize)
{
    // Left half red, right half blue, 30 x 10: an odd size, neither tile nor background.
    canvas c = make_canvas(30, 10, rgb{0, 0, 255});
    fill_rect(c, 0, 0, 15, 10, rgb{255, 0, 0});
    ASSERT_TRUE(write_bmp24("odd.bmp", c));
    ASSERT_NO_FATAL_FAILURE(write_bitmap("big.bmp", 700, 500, 0, 255, 0));
    ASSERT_NO_FATAL_FAILURE(open_display());

    RECT dims = {7, 7, 7, 7};
    LPDIRECTDRAWSURFACE7 big = bitmap_surface("big.bmp", &dims);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(dims.left, 0);
    EXPECT_EQ(dims.top, 0);
    EXPECT_EQ(dims.right, 700);
    EXPECT_EQ(dims.bottom, 500);
    big->Release();

    rct = RECT{1, 2, 3, 4};
    LPDIRECTDRAWSURFACE7 odd = bitmap_surface("odd.bmp", nullptr);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(rct.left, 1);  // a null dims writes no rectangle anywhere
    EXPECT_EQ(rct.bottom, 4);

    // The pixels were copied in: blit the whole bitmap and look at the page.
    RECT whole = {0, 0, 30, 10};
    lpDDSBack->BltFast(100, 200, odd, &whole, DDBLTFAST_WAIT);
    lpDDSPrimary->Flip(nullptr, DDFLIP_WAIT);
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

TEST_F(DisplayTest, BitmapSurfaceFailsWithNothingHeld)
{
    ASSERT_NO_FATAL_FAILURE(open_display());
    const int live_before = seam::live_display_objects();
    RECT dims = {7, 7, 7, 7};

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
    EXPECT_NE(latest_display_result(), DD_OK);

    EXPECT_EQ(dims.right, 7);
    EXPECT_EQ(seam::live_display_objects(), live_before);
    // Only the bitmap that loaded was held, and it was freed.
    EXPECT_EQ(lines_of("DeleteObject"), std::vector<std::string>{"DeleteObject red.bmp"});
    EXPECT_EQ(ErrStr, nullptr);  // the loading sequence names the failure, not bitmap_surface
}

TEST_F(DisplayTest, FailedSurfaceCreationFailsTheLoad)
{
    ASSERT_NO_FATAL_FAILURE(open_display());
    seam::fail(seam::Call::CreateOffscreenSurface);
    seam::clear_journal();
    EXPECT_EQ(load_images(), 0);
    EXPECT_EQ(ErrStr, Err_LoadImage);
    EXPECT_EQ(loaded(), std::vector<std::string>{"background.bmp"});
    EXPECT_EQ(back_surf, nullptr);
}

TEST_F(DisplayTest, ReleaseGoesImagesFirstDeviceLastAndOnlyOnce)
{
    ASSERT_NO_FATAL_FAILURE(open_display());
    ASSERT_EQ(load_images(), 1);
    IMAGE_OBJECTS before[10];
    memcpy(before, image_objects, sizeof(before));
    seam::clear_journal();

    release_display();
    std::vector<std::string> expected(image_files, image_files + 8);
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

    seam::clear_journal();
    release_display();
    EXPECT_TRUE(released().empty());
}

}  // namespace
