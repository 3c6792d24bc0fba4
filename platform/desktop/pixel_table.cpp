// The screen's format from SDL's description of it.
#include "platform/desktop/pixel_table.h"

#include <SDL.h>

namespace layer {

namespace {

int expand5(int v)
{
    // The top bits refill the low ones, so full stays full: 31 gives 248 | 7 = 255.
    return (v << 3) | (v >> 2);
}
int expand6(int v)
{
    return (v << 2) | (v >> 4);
}

}  // namespace

bool make_pixel_table(PixelTable *t, uint32_t format)
{
    const int bytes = SDL_BYTESPERPIXEL(format);
    // SDL counts 2 bytes a pixel for YUY2 too, so the size alone would not refuse it.
    if (!SDL_ISPIXELFORMAT_PACKED(format) || (bytes != 2 && bytes != 4))
        return false;
    SDL_PixelFormat *f = SDL_AllocFormat(format);
    if (f == nullptr)
        return false;
    for (uint32_t v = 0; v < 65536; v++)
        t->value[v] = SDL_MapRGB(f,
                                 (Uint8)expand5((int)(v >> 11)),
                                 (Uint8)expand6((int)((v >> 5) & 63)),
                                 (Uint8)expand5((int)(v & 31)));
    // It points into this table's own array: a copied PixelTable would still read the original's.
    t->screen = pixels::ScreenFormat{
        t->value, f->Rshift, f->Rloss, f->Gshift, f->Gloss, f->Bshift, f->Bloss, f->Amask, false};
    SDL_FreeFormat(f);
    // Callers compare this to skip a rebuild; a refused format returns earlier, leaving the old
    // table whole.
    t->format = format;
    return true;
}

}  // namespace layer
