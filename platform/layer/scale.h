// Scaling RGB565 pixels onto a surface, and finding what changed between two pages:
// what the present and the window's stretched Blt share.
#ifndef BLOKFALL_PLATFORM_LAYER_SCALE_H
#define BLOKFALL_PLATFORM_LAYER_SCALE_H

#include "platform/pixels.h"
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace layer {

// Every RGB565 value in another pixel format (2 or 4 bytes a pixel): one lookup a pixel.
struct PixelTable {
    uint32_t format = 0;
    uint32_t value[65536];
};
// Fills the table for `format`; false for a format it cannot write.
bool make_pixel_table(PixelTable *t, uint32_t format);

// The destination pixels of rectangle d (dst's coordinates) that show any of the source
// pixels `changed` when src rectangle s is scaled onto d.
pixels::Rect shown_at(pixels::Rect d, pixels::Rect s, pixels::Rect changed);

// The part `part` of d (clipped to dst) drawn from src's rectangle s scaled onto d.
// Enlarging samples the nearest pixel at each destination pixel's centre, so whole
// multiples are exact and every edge stays sharp; shrinking averages the area each
// destination pixel covers, so thin strokes of text fade instead of vanishing.
// src is RGB565; dst is RGB565 (table null) or the table's format.
void scale_rect(const pixels::Image *dst, pixels::Rect d, pixels::Rect part,
                const pixels::Image *src, pixels::Rect s, const PixelTable *table);

// Drawing a part of d in bands of rows through a small buffer, in place of a surface
// the size of the window: the same pixels as scale_rect, band by band.
// The bytes from one row of a band of w pixels to the next (a multiple of 4, as X wants).
int band_pitch(int w, int bytes);
// How many rows of w pixels fit in buffer_bytes.
int band_rows(int w, int bytes, size_t buffer_bytes);
// Rectangle `band` (within d) drawn into `pixels`, packed at band_pitch, `bytes` a pixel
// (2: RGB565 when table is null; 2 or 4 in the table's format).
void scale_band(void *pixels, int bytes, pixels::Rect d, pixels::Rect band,
                const pixels::Image *src, pixels::Rect s, const PixelTable *table);
// Where the bands go: `buffer` gives room for band_bytes that nothing reads any more,
// `put` takes a band drawn into it.
struct BandSink {
    uint8_t *(*buffer)(void *context);
    void (*put)(void *context, uint8_t *pixels, pixels::Rect band);
    void *context;
    int bytes;          // a pixel
    size_t band_bytes;  // at most, a band
};
// Part `part` of d (clipped to d) drawn as scale_rect would, in bands of whole rows,
// top to bottom, each pixel in one band.
void scale_in_bands(const BandSink &to, pixels::Rect d, pixels::Rect part, const pixels::Image *src,
                    pixels::Rect s, const PixelTable *table);

// Rectangles of `now` that differ from `kept` (same size, RGB565, `kept` packed rows),
// in bands of changed rows; kept takes the new pixels. At most `most` rectangles:
// past that the last one grows. Returns how many.
int changed_rects(const pixels::Image *now, uint16_t *kept, pixels::Rect *out, int most);

}  // namespace layer

#endif
