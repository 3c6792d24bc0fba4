// Surfaces taken away, as Windows does on a switch to another program or a change of
// level on one device. Nothing takes a surface away on Linux, so this lives in the
// seam, answered at the boundary before a call reaches the layer.
#ifndef BLOKFALL_PLATFORM_SEAM_LOST_SURFACES_H
#define BLOKFALL_PLATFORM_SEAM_LOST_SURFACES_H

#include "platform/layer/win32_extra.h"
#include "platform/win32.h"

#include <cstdint>

namespace layer::lost {

// Every surface that exists is lost.
void lose_all();
// The surface is lost; with_back: a primary's back buffer counts as the primary.
bool is_lost(IDirectDrawSurface7 *surface, bool with_back);
// Made at the device's level of now (a primary's back buffer with it); released.
void made(IDirectDrawSurface7 *surface);
void released();
// The device's level before a SetCooperativeLevel, and after it succeeded: on a change,
// everything is lost.
void level_set(DWORD before, DWORD after);
// Whether a restore can bring every lost surface back (DDERR_WRONGMODE if one was made
// at the other level); once the layer's own restore succeeded, the memory comes back
// holding garbage.
bool restorable();
void restored();

// The garbage a restored surface holds: no colour the game draws a whole area in,
// never black.
uint16_t garbage_pixel(int x, int y);

}  // namespace layer::lost

#endif
