// Bitmap files that claim more than a game could need: the loader turns them
// down before SDL allocates what they claim, and still loads large honest ones.
#include "tests/support/harness.h"

#include <gtest/gtest.h>

namespace {

Bytes plain_1bit(int32_t width, int32_t height)
{
    const size_t row_bytes = (static_cast<size_t>(width) + 31) / 32 * 4;
    return bmp_file(width, height, 1, 0, 2, Bytes(row_bytes * static_cast<size_t>(height), 0x55));
}

struct Case {
    const char *what;
    Bytes file;
    bool loads;
};

}  // namespace

TEST(BitmapBounds, ClaimsBeyondTheBoundAreRefusedHonestFilesLoad)
{
    // A run-length file of a few bytes: one run of 8 pixels, end of bitmap.
    const Bytes rle = {8, 1, 0, 1};
    const Case cases[] = {
        {"a 20-byte RLE8 file claiming 8192 x 8192", bmp_file(8192, 8192, 8, 1, 256, rle), false},
        {"a 2 MiB 1-bit file of 4096 x 4096, every row there", plain_1bit(4096, 4096), false},
        {"a 1-bit file of 8192 x 600, every row there", plain_1bit(8192, 600), false},
        {"a 1-bit file of 2048 x 2048", plain_1bit(2048, 2048), true},
        {"a 1-bit file of 8192 x 512", plain_1bit(8192, 512), true},
        {"an RLE8 file of 640 x 480", bmp_file(640, 480, 8, 1, 256, rle), true},
    };

    TempFolder folder("bounds");
    InFolder in(folder.path());
    seam::reset();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write_file("claim.bmp", c.file);
        HANDLE bitmap =
            LoadImageA(nullptr, "claim.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
        EXPECT_EQ(bitmap != nullptr, c.loads);
        if (bitmap != nullptr) {
            BITMAP size = {};
            ASSERT_NE(GetObjectA(bitmap, sizeof size, &size), 0);
            int32_t claimed_w =
                static_cast<int32_t>(c.file[18] | c.file[19] << 8 | c.file[20] << 16);
            EXPECT_EQ(size.bmWidth, claimed_w);
            DeleteObject(bitmap);
        }
    }
}
