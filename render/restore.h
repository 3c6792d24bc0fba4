// Lost surfaces come back: Windows takes them away when the player switches
// away from the full screen, or another program changes the display mode.
#ifndef BLOKFALL_RENDER_RESTORE_H
#define BLOKFALL_RENDER_RESTORE_H

#include "platform/win32.h"

// Whether the present's result says the display is lost; a present that
// fails in another way asks the primary surface.
int present_says_lost(HRESULT result);
// RestoreAllSurfaces, then the eight bitmaps copied again into their own
// surfaces. 0 while the display cannot be had back (the game still in the
// background): the frame step then does nothing more and tries at the next one.
// In the window, surfaces of a desktop mode gone are replaced by new ones.
int restore_display();

#endif
