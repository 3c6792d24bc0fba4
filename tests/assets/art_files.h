// What the art tests share: running blokfall_assets into a folder of their own,
// reading back the bitmaps it leaves, and the little-endian fields of its files.
#ifndef BLOKFALL_TESTS_ASSETS_ART_FILES_H
#define BLOKFALL_TESTS_ASSETS_ART_FILES_H

#include <gtest/gtest.h>

#include "tests/support/folders.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

inline uint32_t le32(const std::vector<uint8_t> &b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

inline uint16_t le16(const std::vector<uint8_t> &b, size_t at)
{
    return (uint16_t)(b[at] | b[at + 1] << 8);
}

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top row first

    int max_channel(int x, int y) const
    {
        const uint8_t *p = &rgb[((size_t)y * width + x) * 3];
        return std::max({p[0], p[1], p[2]});
    }
};

// Reads the only kind the program writes: 24-bit, uncompressed, bottom-up.
inline Bitmap read_bmp(const fs::path &p)
{
    std::vector<uint8_t> b = read_file(p);
    Bitmap bmp;
    EXPECT_GE(b.size(), 54u);
    if (b.size() < 54)
        return bmp;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 2), b.size());
    EXPECT_EQ(le32(b, 14), 40u);
    EXPECT_EQ(le16(b, 26), 1);   // planes
    EXPECT_EQ(le16(b, 28), 24);  // bits per pixel
    EXPECT_EQ(le32(b, 30), 0u);  // no compression
    bmp.width = (int)le32(b, 18);
    bmp.height = (int)le32(b, 22);
    size_t offset = le32(b, 10);
    size_t row = ((size_t)bmp.width * 3 + 3) & ~(size_t)3;
    EXPECT_EQ(b.size(), offset + row * bmp.height);
    if (b.size() != offset + row * bmp.height)
        return bmp;
    for (int y = bmp.height - 1; y >= 0; y--)
        for (int x = 0; x < bmp.width; x++) {
            const uint8_t *px = &b[offset + row * y + 3 * x];
            bmp.rgb.insert(bmp.rgb.end(), {px[2], px[1], px[0]});
        }
    return bmp;
}

inline int run_program(const std::string &args)
{
    std::string cmd = std::string(BLOKFALL_ASSETS_PROGRAM) + " " + args + " 2>/dev/null";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In cell code order.
inline const char *const tiles[7] = {
    "red.bmp", "orange.bmp", "yellow.bmp", "green.bmp", "blue.bmp", "indigo.bmp", "violet.bmp"};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<TempFolder>("assets");
        dir = folder_->path();
    }
    void TearDown() override
    {
        folder_.reset();
    }

    fs::path dir;

private:
    std::unique_ptr<TempFolder> folder_;
};

#endif
