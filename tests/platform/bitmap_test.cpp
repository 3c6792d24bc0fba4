// Bitmap files through LoadImageA and the copy into a surface, on real BMP variants
// made with ImageMagick here, and on damaged ones.
#include "tests/platform/layer_fixture.h"
#include "tests/support/folders.h"
#include "tests/support/journal.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// In RGB565 red has the top 5 bits, green the middle 6 and blue the low 5, so these full-strength
// colours come through the conversion exactly.
constexpr uint16_t RED = 0xF800, LIME = 0x07E0, BLUE = 0x001F, BLACK = 0x0000, WHITE = 0xFFFF;

// Made once for the suite and shared by its tests, which read the files and leave them as they
// are.
std::unique_ptr<TempFolder> folder;
// Has no slash at its end; path() adds it.
std::string dir;

std::string path(const std::string &name)
{
    return dir + "/" + name;
}

// The folder's files as strings, which the damaged variants are cut from.
// A player's file may have as long a name as the system allows, in a folder of a long name.
const std::string long_name = std::string(120, 'f') + "/" + std::string(200, 'n') + ".bmp";

// A file that cannot be opened reads as an empty string, which the size check in make_variants
// then catches.
std::string read_named(const std::string &name)
{
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read right after.
void write_named(const std::string &name, const std::string &bytes)
{
    std::ofstream(path(name), std::ios::binary) << bytes;
}

// Overwrites four bytes in place, lowest first, as BMP headers store numbers. The string must
// already reach at + 4. A negative value goes in as two's complement: -6 becomes FA FF FF FF.
void put32(std::string &b, size_t at, int32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = (char)((uint32_t)v >> (8 * i));
}

class Bitmaps : public testing::Test {
protected:
    // base.png: 20 x 6, a lime top row over red (x < 6) and blue; many.png adds a
    // row of 20 greys below, so that its palette needs 8 bits; bw.png: black x < 6, white.
    static void SetUpTestSuite()
    {
        folder = std::make_unique<TempFolder>("bmp");
        dir = folder->path().string();
        const std::string d = dir + "/";
        const std::string base = d + "base.png", many = d + "many.png", bw = d + "bw.png";
        const std::string commands[] = {
            "convert -size 20x6 xc:blue -fill red -draw 'rectangle 0,0 5,5' -fill lime -draw 'line "
            "0,0 19,0' " +
                base,
            "convert " + base + " \\( -size 20x1 gradient:black-white \\) -append " + many,
            "convert -size 20x6 xc:white -fill black -draw 'rectangle 0,0 5,5' " + bw,
            "convert " + base + " -type TrueColor BMP3:" + d + "rgb24.bmp",
            "convert " + base + " -type Palette BMP3:" + d + "pal4.bmp",
            "convert " + many + " -type Palette -compress None BMP3:" + d + "pal8.bmp",
            "convert " + many + " -type Palette -compress RLE BMP3:" + d + "rle8.bmp",
            "convert " + bw + " -type Bilevel BMP3:" + d + "mono1.bmp",
            "convert " + base + " -type TrueColor -define bmp:subtype=RGB565 " + d + "rgb565.bmp",
            "convert " + base + " -type TrueColor -define bmp:subtype=RGB555 " + d + "rgb555.bmp",
            "convert " + base + " -type TrueColorAlpha " + d + "argb32.bmp",
        };
        // Stops at the first command that fails, so make_variants runs only when all the files it
        // may read were written. The tool's error text is sent to standard output.
        for (const std::string &c : commands)
            ASSERT_EQ(std::system((c + " 2>&1").c_str()), 0) << c;
        make_variants();
    }

    static void TearDownTestSuite()
    {
        // Drops the folder when the suite ends and not during the program's static destruction.
        folder.reset();
    }

    // Top-down from the 24-bit file; the damaged ones from it too.
    static void make_variants()
    {
        const std::string good = read_named("rgb24.bmp");
        // 14 bytes of file header, 40 of info header and 6 rows of 20 * 3 = 60 bytes, which need
        // no padding: 414 in all. The offsets below hold only for this layout.
        ASSERT_EQ(good.size(), 54u + 6 * 60);
        std::string top_down = good.substr(0, 54);
        // The good file stores its bottom row first, so taking rows 5 down to 0 puts the top row
        // first.
        for (int row = 5; row >= 0; row--)
            top_down += good.substr(54 + row * 60, 60);
        // The height is at byte 22, and a negative one means rows from the top down. With the rows
        // reversed as well, the picture is the same as rgb24.bmp.
        put32(top_down, 22, -6);
        write_named("topdown24.bmp", top_down);

        // A copy of the good file with one header number changed: the pixels' offset is at byte
        // 10, the width at 18, the height at 22.
        auto with = [&](size_t at, int32_t v) {
            std::string b = good;
            put32(b, at, v);
            return b;
        };
        // Ends inside the info header, after two of the width's four bytes.
        write_named("short_header.bmp", good.substr(0, 20));
        // Leaves off half of the last stored row, which is the top of the picture.
        write_named("short_pixels.bmp", good.substr(0, good.size() - 30));
        write_named("empty.bmp", "");
        write_named("zero_width.bmp", with(18, 0));
        write_named("zero_height.bmp", with(22, 0));
        write_named("negative_width.bmp", with(18, -20));
        // Each call to with() starts from the good file, so a second field is set by cutting its
        // four bytes out of another copy and putting them in at the same place.
        write_named("huge.bmp", with(22, 100000).replace(18, 4, with(18, 100000).substr(18, 4)));
        // One row of this width would take 60000 bytes, and the file has 360 bytes of pixels.
        write_named("wide.bmp", with(18, 20000));
        // Claims 24000 * 8000 = 192,000,000 bytes of pixels over the same 360.
        write_named("big_within_bound.bmp",
                    with(18, 8000).replace(22, 4, with(22, 8000).substr(22, 4)));
        write_named("offset_past_end.bmp", with(10, 100000));
        std::string magic = good;
        magic[0] = 'X';
        write_named("wrong_magic.bmp", magic);
        std::string png = read_named("base.png");
        // A sound picture of another format under a .bmp name, so the loader has to judge by
        // content and not by extension.
        write_named("png_named.bmp", png);
        // The long name includes a folder, which must exist before the file can be written into
        // it.
        ASSERT_EQ(mkdir(path(long_name.substr(0, long_name.find('/'))).c_str(), 0700), 0);
        write_named(long_name, good);
    }

    // A new window and display for each test, unlike the files, which the suite shares.
    void SetUp() override
    {
        HWND h = fixture::open_window();
        d = fixture::open_display(h);
    }

    // The game's way in: load, size, surface of that size, copy through contexts.
    LPDIRECTDRAWSURFACE7 load(const std::string &name, int *w = nullptr, int *h = nullptr)
    {
        HBITMAP bit = (HBITMAP)LoadImageA(
            nullptr, path(name).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
        // Leaves w and h untouched on failure, so a caller has to check the surface before it
        // reads them.
        if (bit == nullptr)
            return nullptr;
        BITMAP bm;
        memset(&bm, 0, sizeof bm);
        // The number of bytes asked for comes back as the number written.
        EXPECT_EQ(GetObjectA(bit, 24, &bm), 24);
        if (w != nullptr)
            *w = bm.bmWidth;
        if (h != nullptr)
            *h = bm.bmHeight;
        // Sized from the bitmap, so the copy below is one to one.
        LPDIRECTDRAWSURFACE7 s = fixture::offscreen(d.dd, (DWORD)bm.bmWidth, (DWORD)bm.bmHeight);
        HDC hdc = nullptr;
        EXPECT_EQ(s->GetDC(&hdc), DD_OK);
        HDC mem = CreateCompatibleDC(hdc);
        // BitBlt reads its source through a context, so the bitmap has to be selected into one
        // first.
        SelectObject(mem, bit);
        EXPECT_TRUE(BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY));
        s->ReleaseDC(hdc);
        // The context goes before the bitmap: an object still selected cannot be deleted, as
        // ContextAndObjectRules shows.
        EXPECT_TRUE(DeleteDC(mem));
        EXPECT_TRUE(DeleteObject(bit));
        // Counts live objects everywhere, so a test that holds a bitmap or context of its own must
        // not call load() meanwhile.
        EXPECT_EQ(seam::live_gdi_objects(), 0);
        return s;
    }

    fixture::Display d;
};

// Every pixel as SDL's loader and its conversion to RGB565 gave it, which the layer
// used before it read bitmaps itself.
void expect_sdls_pixels(LPDIRECTDRAWSURFACE7 s, const char *file)
{
    SDL_Surface *loaded = SDL_LoadBMP(path(file).c_str());
    ASSERT_NE(loaded, nullptr) << file;
    SDL_Surface *sdls = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(sdls, nullptr) << file;
    // Mismatches are added up, so a wrong picture gives one failure with a count and not one for
    // each pixel.
    int differ = 0;
    // Goes by the size of SDL's image; the caller has compared the surface's size with the table
    // already.
    for (int y = 0; y < sdls->h; y++)
        for (int x = 0; x < sdls->w; x++)
            differ += fixture::pixel(s, x, y) !=
                      ((const uint16_t *)((const uint8_t *)sdls->pixels + y * sdls->pitch))[x];
    EXPECT_EQ(differ, 0) << file;
    SDL_FreeSurface(sdls);
}

// The colours expected in the top row's two corners and on either side of the edge between x = 5
// and x = 6.
struct Variant {
    const char *file;
    int rows;
    uint16_t top_left, top_right, left, right;
};

// The pal8 and rle8 files are made from many.png, whose added row of greys makes them 7 high. The
// points checked lie in the rows both pictures share.
TEST_F(Bitmaps, EveryVariantLoadsAtItsOwnSizeWithItsColours)
{
    const Variant variants[] = {
        {"rgb24.bmp", 6, LIME, LIME, RED, BLUE},
        {"topdown24.bmp", 6, LIME, LIME, RED, BLUE},
        {"pal4.bmp", 6, LIME, LIME, RED, BLUE},
        {"pal8.bmp", 7, LIME, LIME, RED, BLUE},
        {"rle8.bmp", 7, LIME, LIME, RED, BLUE},
        {"rgb565.bmp", 6, LIME, LIME, RED, BLUE},
        {"rgb555.bmp", 6, LIME, LIME, RED, BLUE},
        {"argb32.bmp", 6, LIME, LIME, RED, BLUE},
        {"mono1.bmp", 6, BLACK, WHITE, BLACK, WHITE},
    };
    for (const Variant &v : variants) {
        int w = 0, h = 0;
        LPDIRECTDRAWSURFACE7 s = load(v.file, &w, &h);
        ASSERT_NE(s, nullptr) << v.file;
        EXPECT_EQ(w, 20) << v.file;
        EXPECT_EQ(h, v.rows) << v.file;
        EXPECT_EQ(fixture::pixel(s, 0, 0), v.top_left) << v.file;
        EXPECT_EQ(fixture::pixel(s, 19, 0), v.top_right) << v.file;
        EXPECT_EQ(fixture::pixel(s, 0, 5), v.left) << v.file;
        // The rectangle is drawn with both corners included, so column 5 is its last and column 6
        // the first of the other colour. A picture shifted by one pixel fails here.
        EXPECT_EQ(fixture::pixel(s, 5, 3), v.left) << v.file;
        EXPECT_EQ(fixture::pixel(s, 6, 3), v.right) << v.file;
        EXPECT_EQ(fixture::pixel(s, 19, 5), v.right) << v.file;
        // The points above show that the file holds the intended picture; this then compares the
        // rest of it with SDL's reading.
        expect_sdls_pixels(s, v.file);
        s->Release();
    }
}

// That nothing is allocated for what a header only claims, bmp_decode_test holds.
TEST_F(Bitmaps, DamagedFilesGiveNull)
{
    const char *damaged[] = {
        "short_header.bmp",
        "short_pixels.bmp",
        "empty.bmp",
        "zero_width.bmp",
        "zero_height.bmp",
        "negative_width.bmp",
        "huge.bmp",
        "wide.bmp",
        "big_within_bound.bmp",
        "offset_past_end.bmp",
        "wrong_magic.bmp",
        "png_named.bmp",
        "not_there.bmp",
    };
    for (const char *f : damaged) {
        EXPECT_EQ(
            LoadImageA(
                nullptr, path(f).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE),
            nullptr)
            << f;
    }
    // A load that fails must not leave a bitmap behind either.
    EXPECT_EQ(seam::live_gdi_objects(), 0);
}

// The layer supports one way of loading, a bitmap from a file at its own size, and answers null to
// other requests. A failure set by the test concerns one path.
TEST_F(Bitmaps, OnlyFilesAtTheirOwnSizeAndFailuresOnDemand)
{
    const std::string f = path("rgb24.bmp");
    EXPECT_EQ(LoadImageA(nullptr, f.c_str(), IMAGE_BITMAP, 0, 0, 0), nullptr) << "not from a file";
    EXPECT_EQ(LoadImageA(nullptr, f.c_str(), 1, 0, 0, LR_LOADFROMFILE), nullptr) << "not a bitmap";
    EXPECT_EQ(LoadImageA(nullptr, f.c_str(), IMAGE_BITMAP, 40, 40, LR_LOADFROMFILE), nullptr)
        << "stretched";
    seam::fail_load_image(f);
    // 0x50 is LR_LOADFROMFILE (0x10) with LR_DEFAULTSIZE (0x40), a request that loads this file in
    // other tests, so the null comes from the failure asked for.
    EXPECT_EQ(LoadImageA(nullptr, f.c_str(), IMAGE_BITMAP, 0, 0, 0x50), nullptr);
    EXPECT_EQ(lines_since(0).back(), "LoadImageA " + f + " failed");
    EXPECT_EQ(seam::journal().back().what, f);
    EXPECT_NE(load("pal4.bmp"), nullptr) << "other files still load";
}

// Loaded whatever the length of its name, and the journal names the surface after it whole.
TEST_F(Bitmaps, TheCopiedSurfaceIsNamedAfterItsFileHoweverLong)
{
    for (const std::string &name : {std::string("rgb24.bmp"), long_name}) {
        // Black first, so that the red found below can come only from this round's copy.
        fixture::fill(d.back, RECT{0, 0, 640, 480}, BLACK);
        LPDIRECTDRAWSURFACE7 s = load(name);
        ASSERT_NE(s, nullptr) << name;
        RECT r{0, 0, 20, 6};
        d.back->BltFast(30, 40, s, &r, DDBLTFAST_WAIT);
        // The line holds the target position, the surface's name, the source rectangle and the
        // flags, where DDBLTFAST_WAIT is 16.
        EXPECT_EQ(lines_since(0).back(), "BltFast 30 40 " + path(name) + " 0 0 20 6 16");
        // The copy starts at (30, 40), so this is the picture's pixel (0, 5), the lower left
        // corner of the red block.
        EXPECT_EQ(fixture::pixel(d.back, 30, 45), RED);
        s->Release();
        // The name has to last until the surface is gone, since the release is journalled under
        // it.
        EXPECT_EQ(lines_since(0).back(), "Release " + path(name));
    }
}

TEST_F(Bitmaps, ContextAndObjectRules)
{
    HBITMAP bit = (HBITMAP)LoadImageA(nullptr, path("rgb24.bmp").c_str(), IMAGE_BITMAP, 0, 0, 0x50);
    ASSERT_NE(bit, nullptr);
    BITMAP bm;
    // Without a buffer the call answers with the size one would need.
    EXPECT_EQ(GetObjectA(bit, 0, nullptr), (int)sizeof(BITMAP));
    EXPECT_EQ(GetObjectA(nullptr, 24, &bm), 0);
    HDC mem = CreateCompatibleDC(nullptr);
    // Returns the object that was in the context before, which is needed later to free the bitmap
    // from it.
    HGDIOBJ old = SelectObject(mem, bit);
    EXPECT_NE(old, nullptr);
    EXPECT_FALSE(DeleteObject(bit)) << "still selected";
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, bit), nullptr) << "in one context at a time";
    // The bitmap and the two contexts. The object a new context starts with is not counted.
    EXPECT_EQ(seam::live_gdi_objects(), 3);
    // Putting the old object back releases the bitmap, and only then can it be deleted.
    EXPECT_EQ(SelectObject(mem, old), (HGDIOBJ)bit);
    EXPECT_TRUE(DeleteObject(bit));
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_TRUE(DeleteDC(other));
    // The second deletion is refused, and the count below stays at 0 and does not drop under it.
    EXPECT_FALSE(DeleteDC(mem));
    EXPECT_EQ(seam::live_gdi_objects(), 0);
    // Deleting a stock object reports success, as in Windows, where programs need not tell such
    // objects from their own.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
}

}  // namespace
