// The desktop icon: a piece dropping onto a small stack, on a dark rounded
// plate. Drawn at any size from one layout on a 4 x 4 grid of cells, so that
// every size is sharp rather than scaled from another.
#include "assets/art.h"

#include <algorithm>
#include <cmath>

const rgb icon_plate_top = {34, 30, 66};
const rgb icon_plate_bottom = {10, 10, 24};

// True where (x, y) lies outside the rounded corners of a size x size plate.
static bool outside_corner(int x, int y, int size, int radius)
{
    const int last = size - 1;
    int cx = x < radius ? radius - x : (x > last - radius ? x - (last - radius) : 0);
    int cy = y < radius ? radius - y : (y > last - radius ? y - (last - radius) : 0);
    return cx * cx + cy * cy > radius * radius;
}

const icon_cell icon_cells[ICON_CELL_COUNT] = {
    {0, 0, 4},
    {1, 0, 4},
    {2, 0, 4},
    {1, 1, 4},  // the blue piece, falling
    {0, 2, 6},
    {3, 2, 3},  // the stack
    {0, 3, 1},
    {1, 3, 1},
    {2, 3, 0},
    {3, 3, 3},
};

canvas draw_icon(int size)
{
    canvas c = make_canvas(size, size, rgb{0, 0, 0});
    const int radius = std::max(1, (int)std::lround(size / 8.0));
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            put_pixel(c,
                      x,
                      y,
                      mix(icon_plate_top, icon_plate_bottom, y / (double)(size - 1)),
                      outside_corner(x, y, size, radius) ? 0 : 255);
    for (const icon_cell &k : icon_cells) {
        // Cell edges at whole pixels, so the tiles meet without gaps at any size.
        int x0 = k.col * size / 4, x1 = (k.col + 1) * size / 4;
        int y0 = k.row * size / 4;
        draw_tile(c, x0, y0, x1 - x0, tile_colours[k.colour]);
    }
    // Keep the rounded corners clear of the corner tiles.
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            if (outside_corner(x, y, size, radius))
                c.rgba[((size_t)y * (size_t)size + (size_t)x) * 4 + 3] = 0;
    return c;
}
