// The files of a game folder, made to order.
#include "tests/support/game_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// Byte i is v shifted right by 8 * i and cut to eight bits, so 2835 in four bytes goes out as 13
// 0B 00 00 in hex. n must be at most 4: shifting a 32-bit value by 32 or more is undefined.
void put_le(Bytes &out, uint32_t v, int n)
{
    for (int i = 0; i < n; i++)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

Bytes bmp_file(int32_t width, int32_t height, int bpp, uint32_t compression, int colours,
               const Bytes &pixels)
{
    // The pixels start after the 14-byte file header, the 40-byte header and four bytes for each
    // palette entry: 54 with no palette, 118 with 16 colours.
    const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(colours);
    Bytes out = {'B', 'M'};
    // The sizes come from the pixel bytes really given, not from width and height, so a test can
    // make a header that disagrees with its pixels.
    put_le(out, offset + static_cast<uint32_t>(pixels.size()), 4);
    put_le(out, 0, 4);
    put_le(out, offset, 4);
    put_le(out, 40, 4);
    put_le(out, static_cast<uint32_t>(width), 4);
    // The cast keeps the bits of a negative height, which in a bitmap means rows stored top first.
    put_le(out, static_cast<uint32_t>(height), 4);
    put_le(out, 1, 2);
    put_le(out, static_cast<uint32_t>(bpp), 2);
    put_le(out, compression, 4);
    put_le(out, static_cast<uint32_t>(pixels.size()), 4);
    put_le(out, 2835, 4);
    put_le(out, 2835, 4);
    put_le(out, static_cast<uint32_t>(colours), 4);
    put_le(out, 0, 4);
    // Multiplying by 0x010101 puts one grey level in three channels and leaves the fourth byte
    // zero. Levels run from 0 to 255: 16 colours step by 17. A single colour divides by 1 instead
    // of 0 and comes out black.
    for (int i = 0; i < colours; i++)
        put_le(
            out, 0x010101u * static_cast<uint32_t>(i * 255 / (colours > 1 ? colours - 1 : 1)), 4);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

const Rgb background_rgb = {255, 255, 255};
const Rgb tile_rgb[7] = {
    {255, 0, 0},    // red
    {255, 0, 255},  // orange
    {255, 255, 0},  // yellow
    {0, 255, 0},    // green
    {0, 0, 255},    // blue
    {0, 255, 255},  // indigo
    {0, 0, 0},      // violet
};

uint16_t rgb565(Rgb c)
{
    // Keeps the top five, six and five bits, so {255, 0, 255} becomes 0xF81F.
    return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

Bytes flat_bmp(int width, int height, Rgb c)
{
    // Bitmap rows are padded to a multiple of four bytes: 20 pixels take 60 bytes as they are, 21
    // take 63 and become 64.
    const size_t row_bytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    Bytes pixels;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++)
            pixels.insert(pixels.end(), {c.b, c.g, c.r});
        pixels.resize(row_bytes * static_cast<size_t>(y + 1), 0);
    }
    return bmp_file(width, height, 24, 0, 0, pixels);
}

const char *const bitmap_names[8] = {"background.bmp",
                                     "red.bmp",
                                     "orange.bmp",
                                     "yellow.bmp",
                                     "green.bmp",
                                     "blue.bmp",
                                     "indigo.bmp",
                                     "violet.bmp"};

Bytes table_file(const std::array<const char *, 10> &names, const std::array<int, 10> &counts)
{
    Bytes out(80, 0);
    // At most three characters are copied into each four-byte slot, so its last byte stays zero.
    for (int i = 0; i < 10; i++)
        std::memcpy(out.data() + 4 * i, names[i], std::min<size_t>(3, std::strlen(names[i])));
    for (int i = 0; i < 10; i++)
        for (int b = 0; b < 4; b++)
            out[40 + 4 * i + b] =
                static_cast<unsigned char>(static_cast<uint32_t>(counts[i]) >> (8 * b));
    return out;
}

Bytes fresh_table_bytes()
{
    std::array<const char *, 10> blanks;
    blanks.fill("   ");
    return table_file(blanks, {});
}

Bytes sample_table_bytes()
{
    return table_file({"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III", "JJJ"},
                      {90, 80, 70, 60, 50, 40, 30, 20, 10, 0});
}

void write_flat_assets(const fs::path &dir)
{
    write_file(dir / bitmap_names[0], flat_bmp(640, 480, background_rgb));
    for (int i = 0; i < 7; i++)
        write_file(dir / bitmap_names[i + 1], flat_bmp(20, 20, tile_rgb[i]));
    write_file(dir / "hiscores.txt", fresh_table_bytes());
}

void draw_assets(const fs::path &dir)
{
    std::string cmd =
        std::string("'") + BLOKFALL_ASSETS_PROGRAM + "' '" + dir.string() + "' >/dev/null";
    // Any result but 0 counts as failure, including a shell that could not be started.
    if (std::system(cmd.c_str()) != 0)
        throw std::runtime_error("the assets program failed");
}
