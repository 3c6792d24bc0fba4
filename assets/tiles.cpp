// The seven tiles: a dark rim, a bevel and a lit face, so that settled cells
// read as separate blocks, each with a mark of its own (tile_marks.cpp).
#include "assets/art.h"

// Spread in lightness as well as in hue, so that no two read alike in grey or
// to a dichromat: a deep blue and indigo, a light violet.
const rgb tile_colours[TILE_COUNT] = {
    {214, 40, 40},   // red
    {243, 138, 34},  // orange
    {236, 208, 36},  // yellow
    {66, 186, 74},   // green
    {26, 80, 165},   // blue
    {56, 34, 142},   // indigo
    {177, 87, 211},  // violet
};

const char *const tile_file_names[TILE_COUNT] = {
    "red.bmp",
    "orange.bmp",
    "yellow.bmp",
    "green.bmp",
    "blue.bmp",
    "indigo.bmp",
    "violet.bmp",
};

static const rgb white = {255, 255, 255};
static const rgb black = {0, 0, 0};

// Too small for a rim: just a lit and a shaded edge.
static void draw_small_tile(canvas &c, int x, int y, int size, rgb colour)
{
    const int last = size - 1;
    for (int dy = 0; dy < size; dy++) {
        for (int dx = 0; dx < size; dx++) {
            rgb p = colour;
            if (dy == 0 || dx == 0)
                p = mix(colour, white, 0.40);
            else if (dy == last || dx == last)
                p = scale(colour, 0.55);
            put_pixel(c, x + dx, y + dy, p);
        }
    }
}

// The block without its glint, where a mark goes instead.
static void draw_block(canvas &c, int x, int y, int size, rgb colour)
{
    const int bevel = size >= 16 ? 3 : 1;
    const int last = size - 1;
    for (int dy = 0; dy < size; dy++) {
        for (int dx = 0; dx < size; dx++) {
            rgb p;
            if (dx == 0 || dy == 0 || dx == last || dy == last) {
                p = scale(colour, 0.32);
            } else if (dy <= bevel && dx < last - dy + 1) {
                p = mix(colour, white, 0.50 - 0.08 * (dy - 1));  // top edge, the lit side
            } else if (dx <= bevel && dy < last - dx + 1) {
                p = mix(colour, white, 0.32 - 0.06 * (dx - 1));  // left edge
            } else if (dy >= last - bevel) {
                p = mix(colour, black, 0.50 - 0.06 * (last - 1 - dy));  // bottom edge, in shade
            } else if (dx >= last - bevel) {
                p = mix(colour, black, 0.36 - 0.05 * (last - 1 - dx));  // right edge
            } else {
                // The face: lighter at the top, a touch darker at the bottom.
                double t = (double)(dy - bevel) / (double)(size - 2 * bevel - 2);
                p = t < 0.5 ? mix(colour, white, 0.14 * (1 - 2 * t))
                            : mix(colour, black, 0.14 * (2 * t - 1));
            }
            put_pixel(c, x + dx, y + dy, p);
        }
    }
}

void draw_tile(canvas &c, int x, int y, int size, rgb colour)
{
    if (size < 8) {
        draw_small_tile(c, x, y, size, colour);
        return;
    }
    draw_block(c, x, y, size, colour);
    if (size >= 16) {
        // A small glint near the lit corner.
        const int g = 5;  // two pixels inside the bevel
        put_pixel(c, x + g, y + g, mix(colour, white, 0.75));
        put_pixel(c, x + g + 1, y + g, mix(colour, white, 0.55));
        put_pixel(c, x + g, y + g + 1, mix(colour, white, 0.55));
    }
}

canvas draw_tile_image(int colour_index)
{
    canvas c = make_canvas(TILE_SIZE, TILE_SIZE, black);
    draw_block(c, 0, 0, TILE_SIZE, tile_colours[colour_index]);
    engrave_tile_mark(c, colour_index);
    return c;
}
