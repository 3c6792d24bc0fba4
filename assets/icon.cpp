// The 64 x 64 desktop icon: a piece dropping onto a small stack.
#include "assets/art.h"

canvas draw_icon()
{
    canvas c = make_canvas(64, 64, rgb{0, 0, 0});
    // Clear corners, a dark rounded plate.
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            int cx = x < 8 ? 8 - x : (x > 55 ? x - 55 : 0);
            int cy = y < 8 ? 8 - y : (y > 55 ? y - 55 : 0);
            bool outside = cx * cx + cy * cy > 64;
            put_pixel(c, x, y, mix(rgb{34, 30, 66}, rgb{10, 10, 24}, y / 63.0), outside ? 0 : 255);
        }
    }
    struct cell {
        int col, row, colour;
    };
    static const cell cells[] = {
        {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {1, 1, 4},  // the blue piece, falling
        {0, 2, 6}, {3, 2, 3},                        // the stack
        {0, 3, 1}, {1, 3, 1}, {2, 3, 0}, {3, 3, 3},
    };
    for (const cell &k : cells)
        draw_tile(c, k.col * 16, k.row * 16, 16, tile_colours[k.colour]);
    // Keep the rounded corners clear of the corner tiles.
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            int cx = x < 8 ? 8 - x : (x > 55 ? x - 55 : 0);
            int cy = y < 8 ? 8 - y : (y > 55 ? y - 55 : 0);
            if (cx * cx + cy * cy > 64)
                c.rgba[((size_t)y * 64 + (size_t)x) * 4 + 3] = 0;
        }
    }
    return c;
}
