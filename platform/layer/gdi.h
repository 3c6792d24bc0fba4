// The layer's GDI objects: device contexts and loaded bitmaps, in fixed pools.
#ifndef BLOKFALL_PLATFORM_LAYER_GDI_H
#define BLOKFALL_PLATFORM_LAYER_GDI_H

#include "platform/layer/surface.h"
#include "platform/pixels.h"

namespace layer {

struct Bitmap {
    bool used;
    pixels::Image *pixels;  // RGB565, converted once at loading
    HDC selected_in;
};

struct Dc {
    bool used;
    Surface *surface;  // a surface's context, or null for a memory context
    Bitmap *bitmap;    // what a memory context holds
    COLORREF text_color;
    COLORREF bk_color;
};

// The context behind a handle, or null.
Dc *dc_of(HDC hdc);
// Where drawing on a context lands, or null.
pixels::Image *dc_pixels(const Dc *dc);
// A surface's context, from GetDC; null when the pool is used up.
HDC open_surface_dc(Surface *s);
void close_surface_dc(HDC hdc);

// The layer's stop: the loaded bitmaps' pixels freed.
void gdi_free();
// Loaded bitmaps and memory device contexts not yet deleted.
int live_gdi_objects();

}  // namespace layer

#endif
