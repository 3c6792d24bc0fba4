// Scaling RGB565 pixels onto a picture: what the Windows part's stretched Blt and every
// backend's present share, below both. Nothing here allocates or knows a platform.
#ifndef BLOKFALL_PLATFORM_SCALE_H
#define BLOKFALL_PLATFORM_SCALE_H

#include "platform/pixels.h"

#include <cstdint>

namespace pixels {

// A screen's pixels (2 or 4 bytes each) as the backend found them: each RGB565 value's
// pixel, looked up, and how a colour of 8-bit channels packs, for a shrink's averages.
struct ScreenFormat {
    const uint32_t *value;  // 65536 pixels, by RGB565 value
    int r_shift, r_loss, g_shift, g_loss, b_shift, b_loss;
    uint32_t alpha;  // set in every packed pixel
    // A shrink's averages rounded to RGB565 first, then looked up: as the layer's own
    // stretch onto an RGB565 surface shows them.
    bool mix_in_565;
};

// Where the drawing goes: pixel (x, y) of the picture lies at pixels + (y - y0) pitch +
// (x - x0) bytes, so a band of a window's rows is drawn as the window would be.
struct Target {
    void *pixels;
    int pitch;
    int bytes;  // a pixel: 2 (RGB565 when the format is null) or 4
    int x0, y0;
};

// The largest 4:3 rectangle in w x h, centred: where Flip shows the page. SDL's logical
// size would give the same.
Rect letterbox(int w, int h);

// The destination pixels of rectangle d that show any of the source pixels `changed`
// when rectangle s is scaled onto d.
Rect shown_at(Rect d, Rect s, Rect changed);

// The part `part` of d (clipped to d; the caller keeps it within the target) drawn from
// src's rectangle s scaled onto d. Enlarging samples the nearest pixel at each
// destination pixel's centre, so whole multiples are exact and every edge stays sharp;
// shrinking averages the area each destination pixel covers, so thin strokes of text
// fade instead of vanishing. src is RGB565; the target RGB565 (format null) or the
// format's.
void scale(const Target &to, Rect d, Rect part, const Image *src, Rect s,
           const ScreenFormat *format);
// The same onto a whole image, the part clipped to it as well.
void scale_rect(const Image *dst, Rect d, Rect part, const Image *src, Rect s,
                const ScreenFormat *format);

// The bytes from one row of w pixels to the next in a packed buffer (a multiple of 4,
// as X wants).
int band_pitch(int w, int bytes);

}  // namespace pixels

#endif
