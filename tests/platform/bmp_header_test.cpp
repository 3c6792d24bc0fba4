// The header check holds a file to the pixels its header claims: every row, each
// padded to four bytes, before the loader allocates an image of the claimed size.
#include "platform/layer/bmp_header.h"
#include "tests/support/game_files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The size argument stops at BMP_HEADER_BYTES, and at the end of a shorter file, while the full
// length goes in separately: the check has to judge the pixels by length alone.
bool header_ok(const Bytes &file)
{
    return layer::bmp_header_ok(file.data(),
                                std::min(file.size(), layer::BMP_HEADER_BYTES),
                                static_cast<int64_t>(file.size()));
}

struct Kind {
    const char *what;
    int32_t width, height;
    int bpp, colours;
    // Computed by hand: 21 pixels of 24 bits take 63 bytes, padded to 64; 9 pixels of 4 bits take
    // 36 bits, so 5 bytes, padded to 8.
    size_t row_bytes;  // padded
};

TEST(BmpHeader, EveryRowMustBeInTheFile)
{
    const Kind kinds[] = {
        {"24-bit 20 x 20, rows of 60 bytes", 20, 20, 24, 0, 60},
        {"24-bit 21 x 3, rows padded to 64", 21, 3, 24, 0, 64},
        {"top-down 24-bit 20 x 6", 20, -6, 24, 0, 60},
        {"1-bit 20 x 20, rows padded to 4", 20, 20, 1, 2, 4},
        {"4-bit 9 x 5, rows padded to 8", 9, 5, 4, 16, 8},
        {"8-bit 640 x 480", 640, 480, 8, 256, 640},
        {"32-bit one row of 3", 3, 1, 32, 0, 12},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.what);
        // A negative height marks a top-down picture, so -6 still means 6 rows, here 360 bytes of
        // pixels.
        const size_t rows = static_cast<size_t>(k.height < 0 ? -k.height : k.height);
        const Bytes whole =
            bmp_file(k.width, k.height, k.bpp, 0, k.colours, Bytes(k.row_bytes * rows, 0x5A));
        EXPECT_TRUE(header_ok(whole));
        Bytes more = whole;
        more.push_back(0);
        EXPECT_TRUE(header_ok(more)) << "bytes past the pixels are no harm";
        EXPECT_FALSE(header_ok(Bytes(whole.begin(), whole.end() - 1))) << "a byte short";
        if (rows > 1) {
            // For 24-bit 20 x 20 this leaves 1140 of the 1200 pixel bytes.
            EXPECT_FALSE(header_ok(Bytes(whole.begin(), whole.end() - k.row_bytes)))
                << "one row short";
        }
    }
}

}  // namespace
