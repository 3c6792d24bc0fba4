// The game's art: the eight bitmaps, the desktop icon and a fresh score file,
// drawn by a program of ours (blokfall_assets) at build time.
#ifndef BLOKFALL_ASSETS_ART_H
#define BLOKFALL_ASSETS_ART_H

#include <cstdint>
#include <string>
#include <vector>

struct rgb {
    int r;
    int g;
    int b;
};

// RGBA, row by row from the top.
struct canvas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

canvas make_canvas(int width, int height, rgb fill);
void put_pixel(canvas &c, int x, int y, rgb colour, int alpha = 255);
void fill_rect(canvas &c, int x0, int y0, int x1, int y1, rgb colour);  // x1, y1 exclusive
rgb pixel_at(const canvas &c, int x, int y);
rgb mix(rgb a, rgb b, double t);  // t = 0 gives a, 1 gives b
rgb scale(rgb a, double factor);

// 24-bit uncompressed Windows bitmap, bottom-up. False if the file cannot be written.
bool write_bmp24(const std::string &path, const canvas &c);
// 8-bit RGBA PNG, unfiltered rows deflated by zlib.
bool write_png(const std::string &path, const canvas &c);
// A Windows icon file holding each image, in the order given, at 32 bits with
// alpha; sides of 1 to 256 pixels. False if a side is out of range or the file
// cannot be written.
bool write_ico(const std::string &path, const std::vector<canvas> &images);
// A C++ source of a square image's pixels, which the SDL layer compiles in as its
// window's icon. False if the image is not square or the file cannot be written.
bool write_icon_source(const std::string &path, const canvas &c);

enum { TILE_SIZE = 20, TILE_COUNT = 7 };
// Cell code order: red, orange, yellow, green, blue, indigo, violet.
extern const rgb tile_colours[TILE_COUNT];
extern const char *const tile_file_names[TILE_COUNT];

// A shaded block of side `size` with its top-left at (x, y).
void draw_tile(canvas &c, int x, int y, int size, rgb colour);
canvas draw_tile_image(int colour_index);  // the bitmap: the block and its mark
// Cuts the tile's own mark into the face of a 20 x 20 block at the canvas origin.
void engrave_tile_mark(canvas &c, int colour_index);
canvas draw_background();
canvas draw_icon(int size);  // size x size pixels, 16 or more
// The icon's layout, shared by the pixels and the drawing in lines: its cells
// on a 4 x 4 grid, and the plate's colour at its top and bottom edges.
struct icon_cell {
    int col;
    int row;
    int colour;
};
enum { ICON_CELL_COUNT = 10 };
extern const icon_cell icon_cells[ICON_CELL_COUNT];
extern const rgb icon_plate_top;
extern const rgb icon_plate_bottom;
// The same icon in lines, as an SVG file for the desktop's scalable size.
// False if the file cannot be written.
bool write_icon_svg(const std::string &path);

// The eight bitmaps into dir (created if missing), and a fresh "hiscores.txt"
// only where none exists. False, with a line on standard error, on failure.
bool write_data_dir(const std::string &dir);
// Ten blank names (32, 32, 32, 0) and forty zero bytes.
bool write_fresh_hiscores(const std::string &path);

#endif
