// The desktop icon in lines: the layout of draw_icon, as an SVG file that a
// desktop draws at any size. Each tile is drawn as the 256-pixel icon's
// pixels draw it, its rim, its four bevels and its shaded face, so the
// scalable icon and the largest one look alike.
#include "assets/art.h"

#include <cstdio>

static const rgb white = {255, 255, 255};
static const rgb black = {0, 0, 0};
static const int side = 256;

static void colour_attr(FILE *f, const char *name, rgb c)
{
    std::fprintf(f, " %s=\"#%02x%02x%02x\"", name, c.r, c.g, c.b);
}

static void polygon(FILE *f, const char *points, rgb c)
{
    std::fprintf(f, "    <polygon points=\"%s\"", points);
    colour_attr(f, "fill", c);
    std::fprintf(f, "/>\n");
}

static void write_tile(FILE *f, const icon_cell &k, int index)
{
    const rgb colour = tile_colours[k.colour];
    const int cell = side / 4;
    std::fprintf(f, "  <g transform=\"translate(%d %d)\">\n", k.col * cell, k.row * cell);
    std::fprintf(f, "    <rect width=\"%d\" height=\"%d\"", cell, cell);
    colour_attr(f, "fill", scale(colour, 0.32));
    std::fprintf(f, "/>\n");
    // The bevels' colours are the means of the pixels' three rows.
    polygon(f, "1,1 63,1 60,4 4,4", mix(colour, white, 0.42));
    polygon(f, "1,1 4,4 4,60 1,63", mix(colour, white, 0.26));
    polygon(f, "1,63 4,60 60,60 63,63", mix(colour, black, 0.44));
    polygon(f, "63,1 63,63 60,60 60,4", mix(colour, black, 0.31));
    std::fprintf(
        f, "    <linearGradient id=\"face%d\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n", index);
    std::fprintf(f, "      <stop offset=\"0\"");
    colour_attr(f, "stop-color", mix(colour, white, 0.14));
    std::fprintf(f, "/>\n      <stop offset=\"1\"");
    colour_attr(f, "stop-color", mix(colour, black, 0.14));
    std::fprintf(f, "/>\n    </linearGradient>\n");
    std::fprintf(
        f, "    <rect x=\"4\" y=\"4\" width=\"56\" height=\"56\" fill=\"url(#face%d)\"/>\n", index);
    // The glint near the lit corner.
    std::fprintf(f, "    <rect x=\"5\" y=\"5\" width=\"2\" height=\"1\"");
    colour_attr(f, "fill", mix(colour, white, 0.55));
    std::fprintf(f, "/>\n    <rect x=\"5\" y=\"5\" width=\"1\" height=\"2\"");
    colour_attr(f, "fill", mix(colour, white, 0.55));
    std::fprintf(f, "/>\n    <rect x=\"5\" y=\"5\" width=\"1\" height=\"1\"");
    colour_attr(f, "fill", mix(colour, white, 0.75));
    std::fprintf(f, "/>\n  </g>\n");
}

bool write_icon_svg(const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
        return false;
    std::fprintf(f,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"0 0 %d %d\">\n",
                 side,
                 side,
                 side,
                 side);
    std::fprintf(
        f, "  <defs>\n    <linearGradient id=\"plate\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n");
    std::fprintf(f, "      <stop offset=\"0\"");
    colour_attr(f, "stop-color", icon_plate_top);
    std::fprintf(f, "/>\n      <stop offset=\"1\"");
    colour_attr(f, "stop-color", icon_plate_bottom);
    std::fprintf(f, "/>\n    </linearGradient>\n");
    // The corner tiles stay inside the plate's rounded corners.
    std::fprintf(
        f,
        "    <clipPath id=\"corners\"><rect width=\"%d\" height=\"%d\" rx=\"%d\"/></clipPath>\n"
        "  </defs>\n",
        side,
        side,
        side / 8);
    std::fprintf(f,
                 "  <rect width=\"%d\" height=\"%d\" rx=\"%d\" fill=\"url(#plate)\"/>\n"
                 "  <g clip-path=\"url(#corners)\">\n",
                 side,
                 side,
                 side / 8);
    for (int i = 0; i < ICON_CELL_COUNT; i++)
        write_tile(f, icon_cells[i], i);
    std::fprintf(f, "  </g>\n</svg>\n");
    const bool written = std::ferror(f) == 0;
    return std::fclose(f) == 0 && written;
}
