// Sideways moves and turns. Both end by lifting the piece one row, because the
// frame step that follows every key command drops it one row again.
#include "game/moves.h"

#include "game/state.h"

enum { ANY_ROT = -1 };

struct TURN {
    int color;
    int from_rot;       // ANY_ROT: every orientation
    COORDS offsets[4];  // per cell, in the entry shape's cell order
    int to_rot;         // ANY_ROT: unchanged
};

// Every orientation change of every piece: a fixed offset per cell.
static const TURN turn_table[] = {
    {0, ANY_ROT, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, ANY_ROT},
    {1, 0, {{2, -3}, {1, -2}, {0, -1}, {-1, 0}}, 1},
    {1, 1, {{-2, 3}, {-1, 2}, {0, 1}, {1, 0}}, 0},
    {2, 0, {{1, 0}, {0, -1}, {-1, 0}, {-2, 1}}, 1},
    {2, 1, {{0, 1}, {1, 0}, {0, -1}, {-1, -2}}, 2},
    {2, 2, {{-1, 0}, {0, 1}, {1, 0}, {2, -1}}, 3},
    {2, 3, {{0, -1}, {-1, 0}, {0, 1}, {1, 2}}, 0},
    {3, 0, {{-1, 0}, {0, -1}, {1, 0}, {2, 1}}, 1},
    {3, 1, {{0, 1}, {-1, 0}, {0, -1}, {1, -2}}, 2},
    {3, 2, {{1, 0}, {0, 1}, {-1, 0}, {-2, -1}}, 3},
    {3, 3, {{0, -1}, {1, 0}, {0, 1}, {-1, 2}}, 0},
    {4, 0, {{1, -1}, {0, 0}, {1, 1}, {-1, 1}}, 1},
    {4, 1, {{1, 1}, {0, 0}, {-1, 1}, {-1, -1}}, 2},
    {4, 2, {{-1, 1}, {0, 0}, {-1, -1}, {1, -1}}, 3},
    {4, 3, {{-1, -1}, {0, 0}, {1, -1}, {1, 1}}, 0},
    {5, 0, {{0, -2}, {-1, -1}, {0, 0}, {-1, 1}}, 1},
    {5, 1, {{0, 2}, {1, 1}, {0, 0}, {1, -1}}, 0},
    {6, 0, {{1, 1}, {0, 0}, {1, -1}, {0, -2}}, 1},
    {6, 1, {{-1, -1}, {0, 0}, {-1, 1}, {0, 2}}, 0},
};

// An orientation with no row turns like the square: not at all.
static const TURN no_turn = {0, ANY_ROT, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, ANY_ROT};

static const TURN *find_turn(int color, int rot)
{
    for (const TURN &turn : turn_table)
        if (turn.color == color && (turn.from_rot == ANY_ROT || turn.from_rot == rot))
            return &turn;
    return &no_turn;
}

// Deliberately untested against the well: while paused, or with no game, no
// fall follows to undo it, so a piece can be lifted onto settled cells.
void lift_current_block()
{
    for (int i = 0; i < 4; i++)
        current_block.pos[i].y -= 1;
}

// Deliberately acts whether a game runs or not: the arrows then move the
// hidden last piece, as they always have.
void move_block(int dir)
{
    const COORDS sideways[4] = {{dir, 0}, {dir, 0}, {dir, 0}, {dir, 0}};
    if (collides(sideways) == 0)
        for (int i = 0; i < 4; i++)
            current_block.pos[i].x += dir;
    lift_current_block();
}

void rot_block()
{
    const TURN *turn = find_turn(current_block.color, current_block.rot);
    // The same test twice, as designed: once for the orientation, once for the
    // cells; nothing between them moves a cell, so the two always agree.
    if (collides(turn->offsets) == 0 && turn->to_rot != ANY_ROT)
        current_block.rot = turn->to_rot;
    if (collides(turn->offsets) == 0) {
        for (int i = 0; i < 4; i++) {
            current_block.pos[i].x += turn->offsets[i].x;
            current_block.pos[i].y += turn->offsets[i].y;
        }
    }
    lift_current_block();
}
