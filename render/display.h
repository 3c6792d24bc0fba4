// The display device, its surfaces in either mode, and the images of the seven
// tiles and the background. The objects themselves are in render/state.h.
#ifndef BLOKFALL_RENDER_DISPLAY_H
#define BLOKFALL_RENDER_DISPLAY_H

#include "platform/win32.h"
#include "render/state.h"

// The full screen: device, exclusive level, 640 x 480 x 16, primary with one
// back buffer. 1 on success; 0 with ErrStr set.
int init_ddraw(HWND hWnd);
// The window: device at the normal level, the desktop's primary surface with a
// clipper on hWnd, one 640 x 480 off-screen back surface. 1, or 0 with ErrStr set.
int init_window_display(HWND hWnd);
// A new off-screen surface holding the bitmap file, or null. dims, if not
// null, receives (0, 0, width, height).
LPDIRECTDRAWSURFACE7 bitmap_surface(const char *file_name, RECT *dims);
// The eight bitmaps into their pointers and image_objects, in order. 1 on
// success; 0 with ErrStr set at the first that fails.
int load_images();
// The eight bitmaps copied again into the surfaces they were loaded into, in
// load order, after a restore; a file that cannot be read is left out.
void copy_images_again();
// Releases every display object that exists, images first, the device last;
// does nothing the second time.
void release_display();

#endif
