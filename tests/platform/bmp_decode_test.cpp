// Our BMP reader held to what SDL's loader and its conversion to RGB565 gave, on a
// table of generated bitmaps of every kind the game's folder or a test holds: the
// same pixels, byte for byte, or both turn the file down.
#include "platform/layer/bmp_decode.h"
#include "tests/support/folders.h"
#include "tests/support/game_files.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using layer::BI_BITFIELDS;
using layer::BI_RGB;
using layer::BI_RLE4;
using layer::BI_RLE8;

// What bmp() needs to write one file. The defaults describe an uncompressed bitmap under the
// 40-byte header, so a recipe names just what differs. Designated initialisers have to follow the
// order of the fields here.
struct BmpRecipe {
    const char *what;
    int width, height;  // a negative height: rows from the top down
    int bpp;
    uint32_t compression = BI_RGB;
    uint32_t info_size = 40;
    uint32_t colours = 0;      // the header's count of palette entries
    // Kept apart from the header's count, so that a file can hold fewer entries than its header
    // implies.
    int palette_entries = -1;  // in the file; -1: the count's, or all
    // Set above the number of entries, it makes pixels that point past the palette on purpose.
    int index_limit = 0;       // pixels' indices stay below; 0: the entries'
    // How many are written depends on info_size: three after a 40-byte header with BI_BITFIELDS,
    // three inside a 52-byte one, four from 56 bytes on, and none under the 12-byte header.
    uint32_t masks[4] = {};    // red, green, blue, alpha
    Bytes coded = {};          // a run-length file's pixels
    // Taken off last, so the headers still claim the full size.
    size_t cut = 0;            // bytes left off the end
};

// Appends the n lowest bytes of v, lowest first; higher bytes are dropped, so a value must fit in
// n.
void put(Bytes &out, uint32_t v, int n)
{
    for (int i = 0; i < n; i++)
        out.push_back((unsigned char)(v >> (8 * i)));
}

// Bytes that look random and come out the same in every run.
struct Noise {
    uint32_t state;
    unsigned char next()
    {
        // Unsigned arithmetic wraps at 32 bits, which this kind of generator relies on.
        state = state * 1103515245u + 12345u;
        // Bits 16 to 23 are used because the lowest bits of such a generator repeat after a few
        // steps.
        return (unsigned char)(state >> 16);
    }
};

// The number of entries the file really holds, on which both the pixels' offset and the palette
// loop in bmp() depend. An 8-bit recipe with colours = 200 gives 200; with no count it gives 1 <<
// 8 = 256.
int entries_of(const BmpRecipe &s)
{
    if (s.bpp > 8)
        return 0;
    if (s.palette_entries >= 0)
        return s.palette_entries;
    return s.colours != 0 ? (int)s.colours : 1 << s.bpp;
}

// Rows of pixels: indices below the limit, 16-bit values counting up (all 65536 in
// a 256 x 256 bitmap), other bytes at random, padding included.
Bytes rows_of(const BmpRecipe &s, Noise &noise)
{
    const int rows = std::abs(s.height);
    // Rows are rounded up to a multiple of 4 bytes: 37 pixels of 24 bits are 888 bits, (888 + 31)
    // / 32 = 28 words, so 112 bytes, of which one is padding.
    const int row_bytes = (s.width * s.bpp + 31) / 32 * 4;
    // Comes out as 0 above 8 bits a pixel, where no index is drawn and the remainder below is not
    // taken.
    const int limit = s.index_limit != 0 ? s.index_limit : entries_of(s);
    Bytes out;
    for (int y = 0; y < rows; y++) {
        Bytes row(row_bytes);
        for (unsigned char &b : row)
            b = noise.next();
        if (s.bpp <= 8) {
            for (int x = 0; x < s.width; x++) {
                // The leftmost pixel sits in a byte's highest bits. At 4 bits x = 0 gives a shift
                // of 4 and x = 1 a shift of 0; at 1 bit x = 0 gives 7.
                const int per_byte = 8 / s.bpp, shift = 8 - s.bpp * (x % per_byte + 1);
                unsigned char &b = row[x / per_byte];
                const int index = noise.next() % limit;
                // Clears just this pixel's bits and puts the index there, so its neighbours in the
                // byte and the random padding bits stay.
                b = (unsigned char)((b & ~(((1 << s.bpp) - 1) << shift)) | index << shift);
            }
        } else if (s.bpp == 16) {
            for (int x = 0; x < s.width; x++) {
                // Row by row without a gap, so that in a 256 x 256 bitmap the last pixel is 255 *
                // 256 + 255 = 65535 and no 16-bit value is left out.
                const uint32_t v = (uint32_t)(y * s.width + x) & 0xFFFF;
                row[2 * x] = (unsigned char)v;
                row[2 * x + 1] = (unsigned char)(v >> 8);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Writes the parts in the order a BMP has them: 14 bytes of file header, the info header, masks if
// they follow it, the palette, the pixels. The offset is worked out beforehand and has to agree
// with what is then written.
Bytes bmp(const BmpRecipe &s)
{
    // Seeded from the size and depth, so a recipe gives the same bytes in each run whichever tests
    // ran before.
    Noise noise{(uint32_t)(s.width * 7919 + s.height * 104729 + s.bpp)};
    // Longer headers have room for the masks inside; the 40-byte one is followed by three of them,
    // 12 bytes that count in the offset.
    const bool masks_after = s.compression == BI_BITFIELDS && s.info_size == 40;
    const int entries = entries_of(s);
    // For 8 bits and 200 entries this is 14 + 40 + 200 * 4 = 854. Under the 12-byte header an
    // entry has 3 bytes, so 256 of them give 14 + 12 + 768 = 794.
    const uint32_t offset =
        14 + s.info_size + (masks_after ? 12 : 0) + entries * (s.info_size == 12 ? 3 : 4);
    // Made before the palette from the same noise, so swapping the two steps would change the
    // bytes of the generated files.
    const Bytes pixels = s.coded.empty() ? rows_of(s, noise) : s.coded;
    Bytes out = {'B', 'M'};
    put(out, offset + (uint32_t)pixels.size(), 4);
    put(out, 0, 4);
    put(out, offset, 4);
    put(out, s.info_size, 4);
    // This header has 16-bit sizes and no fields for compression, a palette count or masks, so a
    // recipe's values for those do not reach its file, though the count still sets how many
    // entries are written.
    if (s.info_size == 12) {
        put(out, (uint32_t)s.width, 2);
        put(out, (uint32_t)s.height, 2);
        put(out, 1, 2);
        put(out, (uint32_t)s.bpp, 2);
    } else {
        put(out, (uint32_t)s.width, 4);
        // A negative height keeps its sign as two's complement, which marks rows from the top
        // down.
        put(out, (uint32_t)s.height, 4);
        put(out, 1, 2);
        put(out, (uint32_t)s.bpp, 2);
        put(out, s.compression, 4);
        put(out, (uint32_t)pixels.size(), 4);
        put(out, 2835, 4);
        put(out, 2835, 4);
        put(out, s.colours, 4);
        put(out, 0, 4);
        // Mask i starts at byte 40 + 4 * i of the header, so 40 bytes hold none, 52 hold the first
        // three (at 40, 44 and 48) and 56 all four.
        for (int i = 0; i < 4 && 40 + 4 * (uint32_t)i < s.info_size; i++)
            put(out, s.masks[i], 4);
        // Fills a longer header with zeros up to its stated size: with 124 bytes the palette or
        // pixels start at 138. With 40 bytes nothing changes.
        out.resize(14 + s.info_size);
        for (int i = 0; masks_after && i < 3; i++)
            put(out, s.masks[i], 4);
    }
    // Colours are random, the fourth byte of an entry is 0, and the 12-byte header's entries have
    // no fourth byte.
    for (int i = 0; i < entries; i++)
        for (int k = 0; k < (s.info_size == 12 ? 3 : 4); k++)
            out.push_back(k < 3 ? noise.next() : 0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    out.resize(out.size() - s.cut);
    return out;
}

// Reads the file from memory. Null means that the decoder turned it down or that the stream could
// not be opened; otherwise the caller frees the image.
pixels::Image *ours(const Bytes &file)
{
    // The const_cast is sound because the stream is opened for reading and does not write to the
    // buffer.
    std::FILE *f = fmemopen(const_cast<unsigned char *>(file.data()), file.size(), "rb");
    if (f == nullptr)
        return nullptr;
    pixels::Image *image = layer::decode_bmp(f);
    std::fclose(f);
    return image;
}

// The reference reading, in two steps as SDL offers them. The caller frees the result; null means
// that loading or converting failed.
SDL_Surface *sdls(const Bytes &file)
{
    // The final 1 makes SDL close the stream itself, whether the load succeeds or not.
    SDL_Surface *loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), (int)file.size()), 1);
    if (loaded == nullptr)
        return nullptr;
    SDL_Surface *converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

// Where the two differ first, or "" when they agree.
std::string difference(const Bytes &file)
{
    // Both readers get the same bytes. From here to the end there is no early return, so both
    // results reach the calls that free them.
    pixels::Image *mine = ours(file);
    SDL_Surface *theirs = sdls(file);
    std::string out;
    // Two nulls count as agreement and give an empty string, so a test that needs the file to load
    // has to check that separately.
    if ((mine == nullptr) != (theirs == nullptr)) {
        out = mine == nullptr ? "only SDL loads it" : "only ours loads it";
    } else if (mine != nullptr && (mine->w != theirs->w || mine->h != theirs->h)) {
        out = "sizes differ";
    } else if (mine != nullptr) {
        // Both loops also stop once out has text, so the message names the first differing pixel
        // from the top left.
        for (int y = 0; y < mine->h && out.empty(); y++) {
            const auto *a = pixels::row(*mine, y);
            // The pitch counts bytes, hence the step through a byte pointer before the row is read
            // as 16-bit pixels.
            const auto *b = (const uint16_t *)((const uint8_t *)theirs->pixels + y * theirs->pitch);
            for (int x = 0; x < mine->w && out.empty(); x++)
                if (a[x] != b[x])
                    out = "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                          std::to_string(a[x]) + " for SDL's " + std::to_string(b[x]);
        }
    }
    pixels::free_image(mine);
    SDL_FreeSurface(theirs);
    return out;
}

// Loaded by both, with every pixel the same.
void expect_sdls_pixels(const BmpRecipe &s)
{
    SCOPED_TRACE(s.what);
    const Bytes file = bmp(s);
    pixels::Image *image = ours(file);
    // Needed because difference() is also empty when both readers refuse the file.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, s.width);
    // The sign of the height tells the order of the rows and must not reach the image.
    EXPECT_EQ(image->h, std::abs(s.height));
    pixels::free_image(image);
    EXPECT_EQ(difference(file), "");
}

// The recipes vary header size, depth, row order, padding, palette and masks. In the one with 16
// entries the header's count is 0, which stands for 256, yet the pixels start at byte 14 + 40 + 16
// * 4 = 118, inside the space a full palette would take.
TEST(BmpDecode, UncompressedKindsGiveSdlsPixels)
{
    const BmpRecipe recipes[] = {
        {.what = "24-bit as the art program writes it", .width = 40, .height = 30, .bpp = 24},
        {.what = "24-bit, odd width, rows padded", .width = 37, .height = 13, .bpp = 24},
        {.what = "24-bit top-down", .width = 21, .height = -9, .bpp = 24},
        {.what = "24-bit under the oldest header",
         .width = 19,
         .height = 5,
         .bpp = 24,
         .info_size = 12},
        {.what = "24-bit under a 124-byte header",
         .width = 19,
         .height = 5,
         .bpp = 24,
         .info_size = 124},
        {.what = "8-bit, all 256 entries", .width = 64, .height = 48, .bpp = 8},
        {.what = "8-bit, odd width, top-down", .width = 7, .height = -11, .bpp = 8},
        {.what = "8-bit, 200 entries", .width = 33, .height = 9, .bpp = 8, .colours = 200},
        {.what = "8-bit under the oldest header",
         .width = 15,
         .height = 4,
         .bpp = 8,
         .info_size = 12},
        {.what = "8-bit, no count, 16 entries, then pixels read as the rest of the palette",
         .width = 9,
         .height = 6,
         .bpp = 8,
         .palette_entries = 16,
         .index_limit = 256},
        {.what = "4-bit, odd width", .width = 9, .height = 5, .bpp = 4},
        {.what = "4-bit, 5 entries", .width = 11, .height = 3, .bpp = 4, .colours = 5},
        {.what = "1-bit, odd width", .width = 13, .height = 7, .bpp = 1},
        {.what = "1-bit top-down, two entries counted",
         .width = 20,
         .height = -6,
         .bpp = 1,
         .colours = 2},
        {.what = "16-bit plain, every value", .width = 256, .height = 256, .bpp = 16},
        {.what = "16-bit, 5-6-5 masks after the header",
         .width = 256,
         .height = 256,
         .bpp = 16,
         .compression = BI_BITFIELDS,
         .masks = {0xF800, 0x07E0, 0x001F}},
        {.what = "16-bit, 5-6-5 in a 124-byte header, odd width",
         .width = 31,
         .height = 3,
         .bpp = 16,
         .compression = BI_BITFIELDS,
         .info_size = 124,
         .masks = {0xF800, 0x07E0, 0x001F}},
        {.what = "16-bit, 1-5-5-5 with alpha",
         .width = 256,
         .height = 256,
         .bpp = 16,
         .compression = BI_BITFIELDS,
         .info_size = 56,
         .masks = {0x7C00, 0x03E0, 0x001F, 0x8000}},
        {.what = "16-bit, 4-4-4-4",
         .width = 256,
         .height = 256,
         .bpp = 16,
         .compression = BI_BITFIELDS,
         .info_size = 108,
         .masks = {0x0F00, 0x00F0, 0x000F, 0xF000}},
        {.what = "32-bit plain", .width = 64, .height = 64, .bpp = 32},
        {.what = "32-bit top-down in a 124-byte header",
         .width = 17,
         .height = -5,
         .bpp = 32,
         .info_size = 124},
        {.what = "32-bit, masks with alpha",
         .width = 64,
         .height = 64,
         .bpp = 32,
         .compression = BI_BITFIELDS,
         .info_size = 124,
         .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
        {.what = "32-bit, masks after the header",
         .width = 23,
         .height = 7,
         .bpp = 32,
         .compression = BI_BITFIELDS,
         .masks = {0x00FF0000, 0x0000FF00, 0x000000FF}},
        {.what = "32-bit, blue and red swapped, with alpha",
         .width = 64,
         .height = 64,
         .bpp = 32,
         .compression = BI_BITFIELDS,
         .info_size = 108,
         .masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}},
        {.what = "16-bit, 5-5-5 masks after the header",
         .width = 256,
         .height = 256,
         .bpp = 16,
         .compression = BI_BITFIELDS,
         .masks = {0x7C00, 0x03E0, 0x001F}},
        {.what = "32-bit, blue and red swapped",
         .width = 64,
         .height = 64,
         .bpp = 32,
         .compression = BI_BITFIELDS,
         .info_size = 56,
         .masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0}},
    };
    for (const BmpRecipe &s : recipes)
        expect_sdls_pixels(s);
}

// The eight bitmaps as the art program draws them for a player's folder.
TEST(BmpDecode, TheGamesBitmapsGiveSdlsPixels)
{
    TempFolder folder("art");
    // Draws the files into a folder of the test's own, so no installed game is needed.
    draw_assets(folder.path());
    for (const char *name : bitmap_names) {
        SCOPED_TRACE(name);
        const Bytes file = read_file(folder.path() / name);
        pixels::Image *image = ours(file);
        // As above, an empty difference alone would also pass a file that neither reader takes.
        ASSERT_NE(image, nullptr);
        pixels::free_image(image);
        EXPECT_EQ(difference(file), "");
    }
}

// Runs, pixels as they are with and without their padding byte, jumps, rows ended
// early, and runs that go on past a row's end or land outside the bitmap.
TEST(BmpDecode, RunLengthPixelsGiveSdlsPixels)
{
    // In the first recipe 3,1 is a run of three; 0,3 brings three pixels as they are and a padding
    // byte; 0,0 ends the row; 0,2,2,1 jumps two right and one row on; 12,2 starts at x = 2 of 7,
    // so seven of its twelve pixels go past the edge; 0,1 ends the bitmap. At 4 bits a run
    // alternates two indices: 5,0x12 gives 1 2 1 2 1. Three pixels fill two bytes and need no
    // padding, five fill three and do.
    const BmpRecipe recipes[] = {
        {.what = "8-bit runs, pixels as they are, a jump, a run past the row's end",
         .width = 7,
         .height = 4,
         .bpp = 8,
         .compression = BI_RLE8,
         .colours = 4,
         .coded = {3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 2, 1, 12, 2, 0, 0, 0, 4, 0, 1, 2, 3, 0, 1}},
        {.what = "8-bit, a run past the bottom row's end and a jump past the top",
         .width = 5,
         .height = 2,
         .bpp = 8,
         .compression = BI_RLE8,
         .colours = 4,
         .coded = {12, 3, 0, 2, 1, 5, 2, 1, 0, 1}},
        {.what = "8-bit, one run in a 640 x 480 bitmap",
         .width = 640,
         .height = 480,
         .bpp = 8,
         .compression = BI_RLE8,
         .coded = {8, 1, 0, 1}},
        {.what = "4-bit runs and pixels as they are, an odd count padded",
         .width = 9,
         .height = 3,
         .bpp = 4,
         .compression = BI_RLE4,
         .colours = 16,
         .coded = {5,    0x12, 0,    3, 0x34, 0x50, 0,  0,    0, 5,
                   0xAB, 0xCD, 0xE0, 0, 0,    0,    14, 0x9F, 0, 1}},
    };
    for (const BmpRecipe &s : recipes)
        expect_sdls_pixels(s);
}

// What both turn down: pixels the file does not hold, indices past the palette,
// masks of no known format.
TEST(BmpDecode, DamagedFilesAreTurnedDownAsBySdl)
{
    // Headers stay as they would be for a whole file. A cut of 60 is one row of 20 * 3 bytes. For
    // indices past the palette, index_limit is raised to the full range of the depth, while the
    // file and its count keep to 200 or 5 entries.
    const BmpRecipe recipes[] = {
        {.what = "a row short", .width = 20, .height = 6, .bpp = 24, .cut = 60},
        {.what = "a byte short", .width = 20, .height = 6, .bpp = 24, .cut = 1},
        {.what = "an 8-bit index past the 200 entries",
         .width = 33,
         .height = 9,
         .bpp = 8,
         .colours = 200,
         .index_limit = 256},
        {.what = "a 4-bit index past the 5 entries",
         .width = 11,
         .height = 3,
         .bpp = 4,
         .colours = 5,
         .index_limit = 16},
        {.what = "runs without the bitmap's end",
         .width = 7,
         .height = 4,
         .bpp = 8,
         .compression = BI_RLE8,
         .coded = {3, 1, 0, 0, 3, 2}},
        {.what = "a run's value missing",
         .width = 7,
         .height = 4,
         .bpp = 8,
         .compression = BI_RLE8,
         .coded = {3}},
        {.what = "32-bit pixels in 5-6-5 masks",
         .width = 8,
         .height = 8,
         .bpp = 32,
         .compression = BI_BITFIELDS,
         .masks = {0xF800, 0x07E0, 0x001F}},
        {.what = "4-4-4 masks without alpha in 16 bits",
         .width = 8,
         .height = 8,
         .bpp = 16,
         .compression = BI_BITFIELDS,
         .info_size = 52,
         .masks = {0x0F00, 0x00F0, 0x000F}},
    };
    for (const BmpRecipe &s : recipes) {
        SCOPED_TRACE(s.what);
        const Bytes file = bmp(s);
        // Both lines are needed: this one shows that ours refuses, and the empty difference then
        // means that SDL refuses too. The difference alone would pass a file that both load alike.
        EXPECT_EQ(ours(file), nullptr);
        EXPECT_EQ(difference(file), "");
    }
}

// Kinds no game folder holds and no editor saves a bitmap in by choice: turned down
// with the failure of a damaged file, though SDL's loader took them.
TEST(BmpDecode, KindsNoGameShipsAreTurnedDown)
{
    // The files are complete, so no bytes are missing; it is the kind of header, the masks or the
    // index in a run that has to be refused.
    const BmpRecipe recipes[] = {
        {.what = "the 64-byte header of another system's 2.x",
         .width = 8,
         .height = 8,
         .bpp = 24,
         .info_size = 64},
        {.what = "32-bit, 10 bits a channel",
         .width = 8,
         .height = 8,
         .bpp = 32,
         .compression = BI_BITFIELDS,
         .info_size = 56,
         .masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}},
        {.what = "16-bit, masks all zero",
         .width = 8,
         .height = 8,
         .bpp = 16,
         .compression = BI_BITFIELDS},
        {.what = "a run of an index past the 4 entries",
         .width = 7,
         .height = 4,
         .bpp = 8,
         .compression = BI_RLE8,
         .colours = 4,
         .coded = {3, 9, 0, 1}},
    };
    for (const BmpRecipe &s : recipes) {
        SCOPED_TRACE(s.what);
        // There is no comparison with SDL here, since the two readers are meant to disagree.
        EXPECT_EQ(ours(bmp(s)), nullptr);
    }
}

// The image's size as asked of the allocator: nothing for a file turned down by
// its header, whatever it claims; exactly the header's size for one that loads.
int64_t pixels_asked = 0;
// Handed to decode_bmp in place of its usual allocator: adds up the pixels asked for, then
// allocates as usual. It sums and does not just store, so a second request for the same file would
// show. The product is taken in 64 bits, which holds any two int sizes.
pixels::Image *recorded_image(int w, int h)
{
    pixels_asked += (int64_t)w * h;
    return pixels::new_image(w, h);
}

TEST(BmpDecode, NoImageIsAllocatedBeforeTheHeaderHolds)
{
    struct Case {
        const char *what;
        Bytes file;
        // Pixels, not bytes; 0 also means that the file must be turned down.
        int64_t asked;
    };
    // A sound 4 x 4 run-length file, whose header is changed below. Run-length data has no fixed
    // size, so the file's length alone does not contradict a huge claim as it would for plain
    // rows.
    Bytes huge_claim = bmp({.what = "",
                            .width = 4,
                            .height = 4,
                            .bpp = 8,
                            .compression = BI_RLE8,
                            .coded = {8, 1, 0, 1}});
    // Writes 8192, bytes 00 20 00 00, over the width at 18 and the height at 22.
    for (int i = 0; i < 4; i++) {
        huge_claim[18 + i] = (unsigned char)(8192u >> (8 * i));
        huge_claim[22 + i] = (unsigned char)(8192u >> (8 * i));
    }
    const Bytes whole = bmp({.what = "", .width = 20, .height = 6, .bpp = 24});
    Bytes wrong_magic = whole;
    wrong_magic[0] = 'X';
    // The 54 bytes of the header alone are 14 + 40, with no pixel after them. The two whole files
    // show that the recorder is really called, without which the zeros would prove nothing.
    const Case cases[] = {
        {"a run-length file of a few bytes claiming 8192 x 8192", huge_claim, 0},
        {"a row short", bmp({.what = "", .width = 20, .height = 6, .bpp = 24, .cut = 60}), 0},
        {"not a bitmap", wrong_magic, 0},
        {"the header alone", Bytes(whole.begin(), whole.begin() + 54), 0},
        {"a whole 20 x 6", whole, 20 * 6},
        {"a whole 640 x 480", bmp({.what = "", .width = 640, .height = 480, .bpp = 24}), 640 * 480},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The count is global and adds up, so it starts afresh for each file.
        pixels_asked = 0;
        std::FILE *f = fmemopen(const_cast<unsigned char *>(c.file.data()), c.file.size(), "rb");
        ASSERT_NE(f, nullptr);
        pixels::Image *image = layer::decode_bmp(f, recorded_image);
        std::fclose(f);
        // Ties the two results together: a file loads exactly when pixels are expected to be asked
        // for.
        EXPECT_EQ(image != nullptr, c.asked != 0);
        // For the 20 x 6 file this is 120: one request of the header's size, with no extra image
        // on the way.
        EXPECT_EQ(pixels_asked, c.asked);
        pixels::free_image(image);
    }
}

}  // namespace
