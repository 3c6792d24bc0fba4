// Scaling through a small buffer, band by band, as the X11 present sends a rectangle:
// every pixel of the part comes in exactly one band, none outside it, and each band
// holds what scaling the whole part onto a window-sized surface gives there.
#include "platform/desktop/bands.h"
#include "platform/desktop/pixel_table.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The cases below scale this page: 288 x 216 is 4.5 times its size, 192 x 144 exactly 3 times, 41
// x 31 a shrink, and 100 x 30 stretches the width while it shrinks the height. A change here
// changes which kind of scaling a case exercises.
constexpr int SRC_W = 64, SRC_H = 48;

// The context pointer that sink_buffer and sink_put share. It borrows the surface in out, which
// the test frees, and gathers what the checks after the scaling read.
struct Sink {
    SDL_Surface *out;        // the window as the bands draw it
    // Indexed by y * out->w + x, in whole window pixels, not in bytes or by the surface's pitch.
    std::vector<int> times;  // how often each pixel of it was put
    std::vector<uint8_t> buffer;
    int bands = 0;
    // The row just below the last band, so the next band may start exactly here.
    int last_bottom = -1;  // bands come top to bottom
    bool in_order = true;
};

// Returns the same storage on each call, so a band has to be copied out by sink_put before the
// next call overwrites it.
uint8_t *sink_buffer(void *context)
{
    Sink *k = (Sink *)context;
    // What the last band left must not show through.
    memset(k->buffer.data(), 0xA5, k->buffer.size());
    return k->buffer.data();
}

// Copies one band to its place in the window and keeps the tallies. The band's position is in
// window coordinates, while its pixels start at the buffer's first byte.
void sink_put(void *context, uint8_t *pixels, pixels::Rect band)
{
    Sink *k = (Sink *)context;
    const int bytes = k->out->format->BytesPerPixel;
    // A row in the buffer can be longer than its pixels, as with 41 pixels of 2 bytes, so rows are
    // found by this pitch and not by width times bytes.
    const int pitch = pixels::band_pitch(band.w, bytes);
    EXPECT_LE((size_t)pitch * (size_t)band.h, k->buffer.size());
    // Bands that touch pass, since the bottom is exclusive. A gap between bands passes here too,
    // but shows up as pixels put zero times.
    if (band.y < k->last_bottom)
        k->in_order = false;
    k->last_bottom = band.y + band.h;
    k->bands++;
    for (int y = 0; y < band.h; y++) {
        // Takes width times bytes from each row, so that a row's padding never lands on the pixel
        // to the right of the band.
        memcpy((uint8_t *)k->out->pixels + (ptrdiff_t)(band.y + y) * k->out->pitch + band.x * bytes,
               pixels + (ptrdiff_t)y * pitch,
               (size_t)band.w * bytes);
        for (int x = 0; x < band.w; x++)
            k->times[(size_t)(band.y + y) * k->out->w + band.x + x]++;
    }
}

// Wraps the surface without copying: the image points at the surface's own pixels, so it must not
// outlive it, and scaling into the image writes the surface.
pixels::Image view(const SDL_Surface *s)
{
    return pixels::Image{s->w, s->h, s->pitch, s->pixels, s->format->BytesPerPixel};
}

// Random values make neighbouring pixels differ, so a band that starts one source row or column
// off gives a visible mismatch. The caller frees the surface.
SDL_Surface *noise_page()
{
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, SRC_W, SRC_H, 16, SDL_PIXELFORMAT_RGB565);
    // A fixed seed, so that a failure comes back with the same page.
    srand(19);
    for (int y = 0; y < SRC_H; y++)
        for (int x = 0; x < SRC_W; x++)
            ((uint16_t *)((uint8_t *)s->pixels + y * s->pitch))[x] = (uint16_t)(rand() & 0xFFFF);
    return s;
}

TEST(Bands, EachPixelOnceAndAsTheWholeScaledPart)
{
    struct Case {
        const char *what;
        int out_w, out_h;
        // Here d is where the whole page would land and part is the area to draw. The part may
        // stick out of d; what counts then is their intersection.
        pixels::Rect d, part;
        uint32_t format;  // RGB565 draws without a table
        // The buffer's exact size, which sets how many rows a band can have.
        size_t band_bytes;
    } cases[] = {
        {"4.5 times, a band of 3 rows",
         300,
         220,
         {6, 2, 288, 216},
         {6, 2, 288, 216},
         SDL_PIXELFORMAT_RGB888,
         288 * 4 * 3},
        {"4.5 times, a part across d's edge, bands of 7 rows and a bit",
         300,
         220,
         {6, 2, 288, 216},
         {0, 50, 100, 101},
         SDL_PIXELFORMAT_RGB888,
         100 * 4 * 7 + 5},
        {"whole multiple, one row a band",
         192,
         144,
         {0, 0, 192, 144},
         {30, 40, 17, 9},
         SDL_PIXELFORMAT_ARGB8888,
         17 * 4},
        {"shrunk by area, odd width in 2-byte pixels (rows padded)",
         50,
         40,
         {3, 2, 41, 31},
         {3, 2, 41, 31},
         SDL_PIXELFORMAT_RGB565,
         44 * 4},
        {"shrunk by area, 4-byte pixels, band taller than the part",
         50,
         40,
         {3, 2, 41, 31},
         {10, 10, 20, 5},
         SDL_PIXELFORMAT_BGR888,
         1 << 16},
        {"stretched one way, shrunk the other",
         100,
         30,
         {0, 0, 100, 30},
         {0, 0, 100, 30},
         SDL_PIXELFORMAT_RGB888,
         100 * 4 * 4},
    };
    SDL_Surface *page = noise_page();
    ASSERT_NE(page, nullptr);
    const pixels::Image page_image = view(page);
    // Refilled by each case that needs a table, and t points into it, so it holds good for one
    // case at a time.
    static layer::PixelTable table;
    const pixels::Rect whole_page{0, 0, SRC_W, SRC_H};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool plain = c.format == SDL_PIXELFORMAT_RGB565;
        ASSERT_TRUE(plain || layer::make_pixel_table(&table, c.format));
        const pixels::ScreenFormat *t = plain ? nullptr : &table.screen;
        // The bytes of a pixel follow from the format and not from the depth given: the RGB565
        // case has 2-byte pixels, and the sink is told so through BytesPerPixel.
        SDL_Surface *want = SDL_CreateRGBSurfaceWithFormat(0, c.out_w, c.out_h, 32, c.format);
        SDL_Surface *got = SDL_CreateRGBSurfaceWithFormat(0, c.out_w, c.out_h, 32, c.format);
        ASSERT_TRUE(want != nullptr && got != nullptr);
        // Both start out equal, so pixels outside the part compare equal unless one of the two
        // scalings writes there.
        SDL_FillRect(want, nullptr, 0);
        SDL_FillRect(got, nullptr, 0);
        const pixels::Image want_image = view(want);
        // The reference: the same d, part and table, but drawn in one call straight onto the
        // window-sized surface.
        pixels::scale_rect(&want_image, c.d, c.part, &page_image, whole_page, t);

        Sink k{got,
               std::vector<int>((size_t)c.out_w * c.out_h, 0),
               std::vector<uint8_t>(c.band_bytes)};
        const layer::BandSink to{
            sink_buffer, sink_put, &k, got->format->BytesPerPixel, c.band_bytes};
        layer::scale_in_bands(to, c.d, c.part, &page_image, whole_page, t);

        pixels::Rect inside;
        // In the second case d starts at x = 6 and the part at 0 with width 100, which leaves 94
        // columns and all 101 rows.
        ASSERT_TRUE(pixels::intersect(&c.part, &c.d, &inside));
        const int rows = layer::band_rows(inside.w, got->format->BytesPerPixel, c.band_bytes);
        // Rows divided by the band's height, rounded up: 216 rows in bands of 3 make 72, and 101
        // rows in bands of 7 make (101 + 6) / 7 = 15, the last of them 3 rows high.
        EXPECT_EQ(k.bands, (inside.h + rows - 1) / rows);
        EXPECT_TRUE(k.in_order);
        int wrong_times = 0, wrong_pixels = 0;
        for (int y = 0; y < c.out_h; y++)
            for (int x = 0; x < c.out_w; x++) {
                const bool in = x >= inside.x && x < inside.x + inside.w && y >= inside.y &&
                                y < inside.y + inside.h;
                const int expected = in ? 1 : 0;
                if (k.times[(size_t)y * c.out_w + x] != expected)
                    wrong_times++;
                const int bytes = got->format->BytesPerPixel;
                // Whole pixels are compared, so in the 4-byte formats without alpha the unused
                // byte has to match as well.
                if (memcmp((uint8_t *)got->pixels + y * got->pitch + x * bytes,
                           (uint8_t *)want->pixels + y * want->pitch + x * bytes,
                           bytes) != 0)
                    wrong_pixels++;
            }
        EXPECT_EQ(wrong_times, 0) << "pixels put other than once within the part, or outside it";
        EXPECT_EQ(wrong_pixels, 0) << "pixels that differ from the part scaled whole";
        SDL_FreeSurface(want);
        SDL_FreeSurface(got);
    }
    SDL_FreeSurface(page);
}

// A band buffer that cannot hold one row draws nothing rather than past its end.
TEST(Bands, ABufferShorterThanARowDrawsNothing)
{
    SDL_Surface *page = noise_page();
    ASSERT_NE(page, nullptr);
    const pixels::Image page_image = view(page);
    struct Small {
        uint8_t bytes[16];
        int puts;
    } small{};
    // A row of 128 pixels at 2 bytes needs 256 bytes and the buffer has 16, so not even one row
    // fits.
    const layer::BandSink to{[](void *c) { return ((Small *)c)->bytes; },
                             [](void *c, uint8_t *, pixels::Rect) { ((Small *)c)->puts++; },
                             &small,
                             2,
                             sizeof small.bytes};
    layer::scale_in_bands(to,
                          pixels::Rect{0, 0, 128, 96},
                          pixels::Rect{0, 0, 128, 96},
                          &page_image,
                          pixels::Rect{0, 0, SRC_W, SRC_H},
                          nullptr);
    EXPECT_EQ(small.puts, 0);
    SDL_FreeSurface(page);
}

}  // namespace
