// The 640 x 480 background: a dark backdrop, the framed well, the preview box
// and dark panels under the texts, so the texts' black cells sit well on them.
#include <cmath>

#include "assets/art.h"

namespace {

const rgb backdrop_top = {30, 28, 58};
const rgb backdrop_bottom = {10, 10, 24};
const rgb panel_face = {5, 5, 12};
const rgb frame_light = {132, 140, 188};
const rgb frame_mid = {70, 76, 116};
const rgb frame_dark = {26, 28, 48};
const rgb well_face = {5, 6, 12};
const rgb well_lines = {14, 15, 28};

void draw_backdrop(canvas &c)
{
    for (int y = 0; y < c.height; y++) {
        rgb row = mix(backdrop_top, backdrop_bottom, (double)y / (c.height - 1));
        for (int x = 0; x < c.width; x++) {
            // A soft glow behind the well, and fine diagonal pinstripes.
            double dx = (x - 320) / 260.0, dy = (y - 240) / 240.0;
            double glow = std::exp(-(dx * dx + dy * dy) * 1.6);
            rgb p = mix(row, rgb{48, 42, 96}, 0.55 * glow);
            if ((x + y) % 10 == 0)
                p = mix(p, rgb{64, 60, 110}, 0.35);
            put_pixel(c, x, y, p);
        }
    }
}

// A bevelled frame `width` pixels wide around the interior (x0, y0)-(x1, y1), exclusive ends.
void draw_frame(canvas &c, int x0, int y0, int x1, int y1, int width)
{
    for (int i = 1; i <= width; i++) {
        double t = (double)(i - 1) / (width > 1 ? width - 1 : 1);
        rgb light = mix(frame_light, frame_mid, t * 0.6);
        rgb dark = mix(frame_dark, frame_mid, t * 0.5);
        if (i == 1 || i == width) {
            light = scale(light, 0.75);
            dark = scale(dark, 0.8);
        }
        for (int x = x0 - i; x < x1 + i; x++) {
            put_pixel(c, x, y0 - i, light);
            put_pixel(c, x, y1 + i - 1, dark);
        }
        for (int y = y0 - i; y < y1 + i; y++) {
            put_pixel(c, x0 - i, y, light);
            put_pixel(c, x1 + i - 1, y, dark);
        }
    }
    // A dark inner line sets the interior back from its frame.
    for (int x = x0 - 1; x < x1 + 1; x++) {
        put_pixel(c, x, y0 - 1, frame_dark);
        put_pixel(c, x, y1, scale(frame_light, 0.6));
    }
    for (int y = y0 - 1; y < y1 + 1; y++) {
        put_pixel(c, x0 - 1, y, frame_dark);
        put_pixel(c, x1, y, scale(frame_light, 0.6));
    }
}

void draw_panel(canvas &c, int x0, int y0, int x1, int y1)
{
    draw_frame(c, x0, y0, x1, y1, 4);
    fill_rect(c, x0, y0, x1, y1, panel_face);
}

void draw_well(canvas &c)
{
    draw_frame(c, 220, 80, 420, 400, 10);
    for (int y = 80; y < 400; y++) {
        for (int x = 220; x < 420; x++) {
            bool line = (x - 220) % 20 == 0 || (y - 80) % 20 == 0;
            put_pixel(c, x, y, line ? well_lines : well_face);
        }
    }
}

// Faint outlines of settled pieces on the backdrop, in the tile colours.
void draw_ghost_cells(canvas &c)
{
    struct ghost {
        int x, y, colour;
    };
    static const ghost ghosts[] = {
        // bottom left: a little stack
        {30, 440, 1},
        {50, 440, 1},
        {70, 440, 1},
        {90, 440, 1},
        {110, 440, 3},
        {130, 440, 3},
        {130, 420, 3},
        {150, 420, 3},
        {30, 420, 5},
        {50, 420, 5},
        {50, 400, 5},
        {70, 400, 5},
        {170, 440, 0},
        {190, 440, 0},
        {170, 420, 0},
        {190, 420, 0},
        {30, 400, 2},
        {30, 380, 2},
        {30, 360, 2},
        {50, 360, 2},
        // right: a piece on its way down
        {560, 150, 4},
        {580, 150, 4},
        {600, 150, 4},
        {580, 170, 4},
        {540, 220, 6},
        {560, 220, 6},
        {560, 240, 6},
        {580, 240, 6},
        {560, 440, 2},
        {580, 440, 2},
        {600, 440, 2},
        {600, 420, 2},
        {520, 440, 0},
        {540, 440, 0},
        {520, 420, 0},
        {540, 420, 0},
    };
    for (const ghost &g : ghosts) {
        rgb edge = tile_colours[g.colour];
        for (int d = 1; d < 19; d++) {
            for (int s = 1; s < 19; s++) {
                bool border = d == 1 || d == 18 || s == 1 || s == 18;
                rgb under = pixel_at(c, g.x + s, g.y + d);
                put_pixel(c, g.x + s, g.y + d, mix(under, edge, border ? 0.30 : 0.08));
            }
        }
    }
}

// "BLOKFALL" in 5 x 7 letters of small blocks, one tile colour per letter.
void draw_title(canvas &c)
{
    static const char *const letters[6][7] = {
        {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."},  // B
        {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"},  // L
        {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."},  // O
        {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"},  // K
        {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."},  // F
        {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"},  // A
    };
    static const int word[8] = {0, 1, 2, 3, 4, 5, 1, 1};
    const int block = 5, x_start = 320 - (8 * 6 * block - block) / 2, y_start = 20;
    // Shadows first, so that no shadow falls on a neighbouring block.
    for (int pass = 0; pass < 2; pass++) {
        for (int n = 0; n < 8; n++) {
            for (int row = 0; row < 7; row++) {
                for (int col = 0; col < 5; col++) {
                    if (letters[word[n]][row][col] != 'X')
                        continue;
                    int x = x_start + (n * 6 + col) * block, y = y_start + row * block;
                    if (pass == 0)
                        fill_rect(c, x + 2, y + 2, x + block + 2, y + block + 2, rgb{4, 4, 10});
                    else
                        draw_tile(c, x, y, block, tile_colours[n % TILE_COUNT]);
                }
            }
        }
    }
}

}  // namespace

canvas draw_background()
{
    canvas c = make_canvas(640, 480, backdrop_bottom);
    draw_backdrop(c);
    draw_ghost_cells(c);
    draw_title(c);
    draw_well(c);
    draw_panel(c, 6, 44, 200, 168);     // help block
    draw_panel(c, 512, 44, 630, 88);    // the two counters
    draw_panel(c, 490, 286, 610, 404);  // "Preview" and the next piece
    draw_frame(c, 504, 344, 596, 396, 2);
    fill_rect(c, 504, 344, 596, 396, well_face);
    draw_panel(c, 226, 432, 494, 462);  // "Press Enter to Start a New Game"
    return c;
}
