// Every variable of render/: the display objects, the display mode and the
// frame's counter texts.
#ifndef BLOKFALL_RENDER_STATE_H
#define BLOKFALL_RENDER_STATE_H

#include "platform/win32.h"

struct IMAGE_OBJECTS {
    LPDIRECTDRAWSURFACE7 surf;  // a copy of one of the image pointers; no reference of its own
    int blit_flags;             // always DDBLTFAST_WAIT
    unsigned short width;
    unsigned short height;
};

enum { BACKGROUND_IMAGE = 7, COUNTER_LINE_BYTES = 12 };

// Every variable of render/, once: type, name, dimensions, value at program
// start. The declarations below, the definitions, reset_render_state and the
// reset test are all made from this list, so none can be left out of one.
#define RENDER_STATE(X)                                                         \
    /* Indexed by cell code; entry 7 is the background, 8 and 9 never      */   \
    /* filled. Written by load_images.                                      */  \
    X(IMAGE_OBJECTS, image_objects, [10], {})                                   \
    /* The display objects, made by the set-ups in display.cpp and released */  \
    /* by release_display.                                                   */ \
    X(LPDIRECTDRAW7, lpDD, , NULL)                                              \
    X(LPDIRECTDRAWSURFACE7, lpDDSPrimary, , NULL)                               \
    X(LPDIRECTDRAWSURFACE7, lpDDSBack, , NULL)                                  \
    /* Only in the window: clips the back surface's Blt to the client area. */  \
    X(LPDIRECTDRAWCLIPPER, lpClipper, , NULL)                                   \
    /* The images' own surfaces; outside render/ only the display tests     */  \
    /* read them.                                                            */ \
    X(LPDIRECTDRAWSURFACE7, back_surf, , NULL)                                  \
    X(LPDIRECTDRAWSURFACE7, red_surf, , NULL)                                   \
    X(LPDIRECTDRAWSURFACE7, orange_surf, , NULL)                                \
    X(LPDIRECTDRAWSURFACE7, yellow_surf, , NULL)                                \
    X(LPDIRECTDRAWSURFACE7, green_surf, , NULL)                                 \
    X(LPDIRECTDRAWSURFACE7, blue_surf, , NULL)                                  \
    X(LPDIRECTDRAWSURFACE7, indigo_surf, , NULL)                                \
    X(LPDIRECTDRAWSURFACE7, violet_surf, , NULL)                                \
    /* 0: the full screen (exclusive, 640 x 480 x 16, page flipping), the   */  \
    /* default. 1: a window (normal level, no mode change, one 640 x 480    */  \
    /* back surface). Written only by choose_display_mode.                   */ \
    X(int, windowed, , 0)                                                       \
    /* The window the display was last set up for; the window's present     */  \
    /* needs it. Written only by init_display.                               */ \
    X(HWND, display_window, , NULL)                                             \
    /* "Lines - " and "Level - " with their counts, built by the frame step */  \
    /* before its advance phase, so a frame shows the counters as the step  */  \
    /* found them; draw_frame shows them again as they are. Written only by */  \
    /* frame.cpp.                                                            */ \
    X(char, score_line_text, [COUNTER_LINE_BYTES], {})                          \
    X(char, level_line_text, [COUNTER_LINE_BYTES], {})

#define DECLARE_RENDER_VARIABLE(type, name, dims, start) extern type name dims;
RENDER_STATE(DECLARE_RENDER_VARIABLE)
#undef DECLARE_RENDER_VARIABLE

// Every variable of the list back to its value at program start, the display
// objects forgotten, not released, so that the tests can run the game again in
// the same process.
void reset_render_state();

#endif
