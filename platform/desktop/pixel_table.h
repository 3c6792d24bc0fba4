// The screen's pixel format, as SDL names it, made into the table the present draws
// through: each RGB565 value's pixel in one lookup.
#ifndef BLOKFALL_PLATFORM_DESKTOP_PIXEL_TABLE_H
#define BLOKFALL_PLATFORM_DESKTOP_PIXEL_TABLE_H

#include "platform/pixels/scale.h"

#include <cstdint>

namespace layer {

struct PixelTable {
    uint32_t format = 0;  // SDL's
    uint32_t value[65536];
    pixels::ScreenFormat screen;  // over `value`
};
// Fills the table for an SDL pixel format; false for a format it cannot write (not
// packed, or not 2 or 4 bytes a pixel).
bool make_pixel_table(PixelTable *t, uint32_t format);

}  // namespace layer

#endif
