// write_ico: each image lands where a Windows reader looks for it. The .exe's
// resource test sees the icon's structure through windres; only a fixture with
// known pixels shows rows upside down, channels swapped or a wrong mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/art.h"
#include "tests/assets/art_files.h"

namespace {

// Every pixel different, alpha clear and opaque in a checkerboard.
canvas fixture(int width, int height)
{
    canvas c = make_canvas(width, height, rgb{0, 0, 0});
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint8_t *p = &c.rgba[((size_t)y * width + x) * 4];
            // Steps of 5 and 7 do not repeat within 256 values, so up to 256 pixels a side red
            // tells the column and green the row. Pixel 2, 1 is 11, 9, 6 with alpha 255.
            p[0] = (uint8_t)(x * 5 + 1);
            p[1] = (uint8_t)(y * 7 + 2);
            p[2] = (uint8_t)(x + y + 3);
            p[3] = (x + y) % 2 ? 255 : 0;
        }
    return c;
}

class IcoTest : public AssetsTest {};

TEST_F(IcoTest, SmallImagesAreBottomUpBgraDibsWithTheirMaskAnd256IsThePng)
{
    // 33 wide: the mask's rows then need padding past one 32-bit word.
    const std::vector<canvas> images = {fixture(3, 2), fixture(33, 2), fixture(256, 256)};
    ASSERT_TRUE(write_ico((dir / "a.ico").string(), images));
    // The reference for the 256-pixel image, made from the same canvas.
    ASSERT_TRUE(write_png((dir / "a.png").string(), images[2]));
    const std::vector<uint8_t> b = read_file(dir / "a.ico");

    // A 6-byte header and a 16-byte directory entry per image, 54 bytes for three; le16 and le32
    // do not check bounds themselves.
    ASSERT_GE(b.size(), 6u + 16 * images.size());
    EXPECT_EQ(le16(b, 0), 0);
    EXPECT_EQ(le16(b, 2), 1);
    ASSERT_EQ(le16(b, 4), images.size());
    size_t expected_at = 6 + 16 * images.size();
    for (size_t i = 0; i < images.size(); i++) {
        const canvas &c = images[i];
        SCOPED_TRACE(c.width);
        const size_t e = 6 + 16 * i;
        EXPECT_EQ(b[e], c.width % 256);  // 256 is written as 0
        EXPECT_EQ(b[e + 1], c.height % 256);
        EXPECT_EQ(le16(b, e + 4), 1);
        EXPECT_EQ(le16(b, e + 6), 32);
        const size_t size = le32(b, e + 8), at = le32(b, e + 12);
        ASSERT_EQ(at, expected_at) << "images packed in order after the directory";
        ASSERT_LE(at + size, b.size());
        expected_at = at + size;
        const std::vector<uint8_t> image(b.begin() + (long)at, b.begin() + (long)(at + size));

        // The large image is embedded as a whole PNG file, so none of the bitmap checks below
        // apply to it.
        if (c.width == 256) {
            EXPECT_EQ(image, read_file(dir / "a.png"));
            continue;
        }
        // The mask has one bit per pixel, with rows padded to 32 bits: 3 wide takes 4 bytes a row,
        // 33 wide takes 8.
        const size_t mask_row = ((size_t)c.width + 31) / 32 * 4;
        const size_t pixels = (size_t)c.width * c.height * 4;
        // For 3 by 2 that is 40 header bytes, 24 of pixels and 8 of mask, 72 in all.
        ASSERT_EQ(image.size(), 40 + pixels + mask_row * c.height);
        EXPECT_EQ(le32(image, 0), 40u);
        EXPECT_EQ(le32(image, 4), (uint32_t)c.width);
        // The header's height counts the colour rows and the mask rows together, so an image 2
        // high says 4.
        EXPECT_EQ(le32(image, 8), (uint32_t)c.height * 2);
        EXPECT_EQ(le16(image, 14), 32);
        EXPECT_EQ(le32(image, 16), 0u);
        for (int row = 0; row < c.height; row++) {
            const int y = c.height - 1 - row;  // bottom row first
            for (int x = 0; x < c.width; x++) {
                const uint8_t *want = &c.rgba[((size_t)y * c.width + x) * 4];
                const uint8_t *got = &image[40 + ((size_t)row * c.width + x) * 4];
                EXPECT_EQ(std::vector<uint8_t>(got, got + 4),
                          (std::vector<uint8_t>{want[2], want[1], want[0], want[3]}))
                    << "pixel " << x << ", " << y;
                // The leftmost pixel is the highest bit of its mask byte: x = 32 is bit 7 of byte
                // 4. A set bit means transparent, the opposite sense to alpha.
                const bool clear = image[40 + pixels + row * mask_row + x / 8] >> (7 - x % 8) & 1;
                EXPECT_EQ(clear, want[3] == 0) << "mask at " << x << ", " << y;
            }
            // Starts at the first byte that holds no pixel: bytes 5 to 7 when 33 wide, 1 to 3 when
            // 3 wide.
            for (size_t pad = ((size_t)c.width + 7) / 8; pad < mask_row; pad++)
                EXPECT_EQ(image[40 + pixels + row * mask_row + pad], 0);
        }
    }
    // Nothing may follow the last image.
    EXPECT_EQ(expected_at, b.size());
}

TEST_F(IcoTest, RefusesWhatAnIconCannotHoldAndAFileItCannotWrite)
{
    // The 257 high case puts a valid image first, so checking only the first image would not be
    // enough to refuse it.
    const struct {
        const char *what;
        std::vector<canvas> images;
        fs::path path;
    } cases[] = {
        {"257 wide", {fixture(257, 16)}, dir / "wide.ico"},
        {"257 high", {fixture(16, 16), fixture(16, 257)}, dir / "high.ico"},
        {"empty", {canvas{}}, dir / "empty.ico"},
        {"no such folder", {fixture(16, 16)}, dir / "missing" / "a.ico"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_FALSE(write_ico(k.path.string(), k.images));
        // A refused call must not leave even a partial file.
        EXPECT_FALSE(fs::exists(k.path));
    }
}

}  // namespace
