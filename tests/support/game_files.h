// The files a game folder holds, made to order: bitmaps, score tables, and the
// whole folder as players get it. No GoogleTest here either.
#ifndef BLOKFALL_TESTS_SUPPORT_GAME_FILES_H
#define BLOKFALL_TESTS_SUPPORT_GAME_FILES_H

#include "tests/support/folders.h"

#include <array>
#include <cstdint>

// n bytes of v, least significant first.
void put_le(Bytes &out, uint32_t v, int n);
// A Windows bitmap with a 40-byte header, a palette of `colours` greys and the
// pixel bytes as given; the header claims what the arguments say.
Bytes bmp_file(int32_t width, int32_t height, int bpp, uint32_t compression, int colours,
               const Bytes &pixels);

// Flat colours, 0 or 255 per channel, so that they survive the page's RGB565.
struct Rgb {
    unsigned char r, g, b;
};
extern const Rgb background_rgb;
extern const Rgb tile_rgb[7];  // red.bmp ... violet.bmp
uint16_t rgb565(Rgb c);
// An uncompressed 24-bit bitmap of one colour.
Bytes flat_bmp(int width, int height, Rgb c);

extern const char *const bitmap_names[8];  // in load order, background first

// The 80-byte image of a table: names of up to three characters (then zero
// bytes), counts least significant byte first.
Bytes table_file(const std::array<const char *, 10> &names, const std::array<int, 10> &counts);
// Ten times 32 32 32 0, then forty zero bytes.
Bytes fresh_table_bytes();
// Names "AAA", "BBB", ... and counts 90, 80, ... 0: a table every byte of which shows.
Bytes sample_table_bytes();

// A game folder whose every pixel a test can foresee: the eight bitmaps in the
// flat colours above, and a fresh hiscores.txt.
void write_flat_assets(const fs::path &dir);
// A game folder as players get it: the eight bitmaps and a fresh hiscores.txt
// drawn by the project's assets program. Throws when the program fails.
void draw_assets(const fs::path &dir);

#endif
