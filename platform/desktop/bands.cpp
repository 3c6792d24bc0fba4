// Bands of rows, top to bottom, each drawn into the buffer the sink gives.
#include "platform/desktop/bands.h"

#include <algorithm>

namespace layer {

namespace {

// Bounds the quotient before it is narrowed to int.
constexpr int MOST_ROWS = 16384;

}  // namespace

int band_rows(int w, int bytes, size_t buffer_bytes)
{
    const size_t pitch = (size_t)pixels::band_pitch(w, bytes);
    // Rounds down: 4096 bytes at a pitch of 400 give 10 rows, and less than one pitch gives 0.
    return pitch == 0 ? 0 : (int)std::min(buffer_bytes / pitch, (size_t)MOST_ROWS);
}

void scale_in_bands(const BandSink &to, pixels::Rect d, pixels::Rect part, const pixels::Image *src,
                    pixels::Rect s, const pixels::ScreenFormat *format)
{
    pixels::Rect p;
    if (!pixels::intersect(&part, &d, &p))
        return;
    const int rows = band_rows(p.w, to.bytes, to.band_bytes);
    // With 0 rows the loop below would never advance.
    if (rows < 1)
        return;
    for (int y = p.y; y < p.y + p.h; y += rows) {
        // The last band takes what is left: 25 rows by 10 go as 10, 10 and 5.
        const pixels::Rect band{p.x, y, p.w, std::min(rows, p.y + p.h - y)};
        // Asked for anew each time, as the last band may still be being read.
        uint8_t *pixels = to.buffer(to.context);
        const pixels::Target at{
            pixels, pixels::band_pitch(band.w, to.bytes), to.bytes, band.x, band.y};
        // Takes the whole of d, not the band, so the scaling stays the same across bands.
        pixels::scale(at, d, band, src, s, format);
        to.put(to.context, pixels, band);
    }
}

}  // namespace layer
