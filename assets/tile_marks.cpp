// The mark each tile carries, so that a piece is known by its shape as well as
// by its colour. Bold two-pixel shapes, each far from the others pixel for
// pixel, cut into the face: a dark groove with a lit lower-right lip, as the
// block itself is lit from the top left.
#include "assets/art.h"

namespace {

enum { MARK_SIZE = 10, MARK_AT = 5 };  // the mark's square, inside the 12-pixel face

// In cell code order, '#' for the groove.
const char *const marks[TILE_COUNT][MARK_SIZE] = {
    {"##......##",
     "###....###",
     ".###..###.",
     "..######..",
     "...####...",  // red: a cross
     "...####...",
     "..######..",
     ".###..###.",
     "###....###",
     "##......##"},
    {"..######..",
     ".########.",
     "###....###",
     "##......##",
     "##......##",  // orange: a ring
     "##......##",
     "##......##",
     "###....###",
     ".########.",
     "..######.."},
    {"....##....",
     "....##....",
     "...####...",
     "...#..#...",
     "..##..##..",  // yellow: a triangle
     "..#....#..",
     ".##....##.",
     ".#......#.",
     "##########",
     "##########"},
    {"..........",
     "..........",
     "...####...",
     "..######..",
     "..######..",  // green: a dot
     "..######..",
     "..######..",
     "...####...",
     "..........",
     ".........."},
    {"....##....",
     "....##....",
     "....##....",
     "....##....",
     "##########",  // blue: a plus
     "##########",
     "....##....",
     "....##....",
     "....##....",
     "....##...."},
    {".##....##.",
     ".##....##.",
     ".##....##.",
     ".##....##.",
     ".##....##.",  // indigo: two bars
     ".##....##.",
     ".##....##.",
     ".##....##.",
     ".##....##.",
     ".##....##."},
    {"....##....",
     "...####...",
     "..##..##..",
     ".##....##.",
     "##......##",  // violet: a diamond
     "##......##",
     ".##....##.",
     "..##..##..",
     "...####...",
     "....##...."},
};

bool in_groove(const char *const mark[MARK_SIZE], int mx, int my)
{
    return mx >= 0 && my >= 0 && mx < MARK_SIZE && my < MARK_SIZE && mark[my][mx] == '#';
}

}  // namespace

void engrave_tile_mark(canvas &c, int colour_index)
{
    const char *const *mark = marks[colour_index];
    // One beyond the square on the right and below, for the lip.
    for (int my = 0; my <= MARK_SIZE; my++) {
        for (int mx = 0; mx <= MARK_SIZE; mx++) {
            int x = MARK_AT + mx, y = MARK_AT + my;
            if (in_groove(mark, mx, my))
                put_pixel(c, x, y, mix(pixel_at(c, x, y), rgb{0, 0, 0}, 0.80));
            else if (in_groove(mark, mx - 1, my - 1))
                put_pixel(c, x, y, mix(pixel_at(c, x, y), rgb{255, 255, 255}, 0.60));
        }
    }
}
