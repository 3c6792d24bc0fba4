// The display device, its surfaces in either mode, and the images of the seven
// tiles and the background.
#ifndef BLOKFALL_RENDER_DISPLAY_H
#define BLOKFALL_RENDER_DISPLAY_H

#include "platform/win32.h"

struct IMAGE_OBJECTS {
    LPDIRECTDRAWSURFACE7 surf;  // a copy of one of the pointers below; no reference of its own
    int blit_flags;             // always DDBLTFAST_WAIT
    unsigned short width;
    unsigned short height;
};

enum { BACKGROUND_IMAGE = 7 };

// Indexed by cell code; entry 7 is the background, 8 and 9 never filled.
extern IMAGE_OBJECTS image_objects[10];
// Shared source rectangle: written by each load, then by every frame.
extern RECT rct;

extern LPDIRECTDRAW7 lpDD;
extern LPDIRECTDRAWSURFACE7 lpDDSPrimary;
extern LPDIRECTDRAWSURFACE7 lpDDSBack;
// The images' own surfaces; outside render/ only the display tests read them.
extern LPDIRECTDRAWSURFACE7 back_surf;
extern LPDIRECTDRAWSURFACE7 red_surf;
extern LPDIRECTDRAWSURFACE7 orange_surf;
extern LPDIRECTDRAWSURFACE7 yellow_surf;
extern LPDIRECTDRAWSURFACE7 green_surf;
extern LPDIRECTDRAWSURFACE7 blue_surf;
extern LPDIRECTDRAWSURFACE7 indigo_surf;
extern LPDIRECTDRAWSURFACE7 violet_surf;

// The full screen: device, exclusive level, 640 x 480 x 16, primary with one
// back buffer. 1 on success; 0 with ErrStr set.
int init_ddraw(HWND hWnd);
// The window: device at the normal level, the desktop's primary surface with a
// clipper on hWnd, one 640 x 480 off-screen back surface. 1, or 0 with ErrStr set.
int init_window_display(HWND hWnd);
// The result of the latest step of either set-up, or of the surface creation in
// bitmap_surface. Read by the display tests only.
HRESULT latest_display_result();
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
// Every variable of render/ back to its value at program start, the display
// objects forgotten, not released, so that the tests can run the game again in
// the same process.
void reset_render_state();

#endif
