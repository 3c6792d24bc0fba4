// Drawing a part of the window in bands of rows through a small buffer, in place of a
// surface the size of the window: the same pixels as pixels::scale, band by band. The
// X11 present sends its rectangles this way.
#ifndef BLOKFALL_PLATFORM_DESKTOP_BANDS_H
#define BLOKFALL_PLATFORM_DESKTOP_BANDS_H

#include "platform/pixels/scale.h"

#include <cstddef>
#include <cstdint>

namespace layer {

// How many rows of w pixels fit in buffer_bytes.
int band_rows(int w, int bytes, size_t buffer_bytes);
// Where the bands go: `buffer` gives room for band_bytes that nothing reads any more,
// `put` takes a band drawn into it, packed at pixels::band_pitch.
struct BandSink {
    uint8_t *(*buffer)(void *context);
    void (*put)(void *context, uint8_t *pixels, pixels::Rect band);
    void *context;
    int bytes;          // a pixel
    size_t band_bytes;  // at most, a band
};
// Part `part` of d (clipped to d) drawn as pixels::scale would, in bands of whole rows,
// top to bottom, each pixel in one band.
void scale_in_bands(const BandSink &to, pixels::Rect d, pixels::Rect part, const pixels::Image *src,
                    pixels::Rect s, const pixels::ScreenFormat *format);

}  // namespace layer

#endif
