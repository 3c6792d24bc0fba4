// The frame step: one whole frame, drawn from nothing, then flipped.
#include "render/frame.h"

#include <cstring>

#include "game/life_cycle.h"
#include "game/state.h"
#include "render/display.h"
#include "render/display_modes.h"
#include "render/restore.h"
#include "scores/number_text.h"
#include "scores/table.h"

struct FRAME_TEXT {
    int x;
    int y;
    const char *text;  // drawn with all its blanks, trailing ones included
};

static const FRAME_TEXT help_texts[5] = {
    {10, 50, "Instructions"},
    {10, 66, "Up    - Rotate"},
    {10, 82, "Down  - Drop  "},
    {10, 98, "Left  - Left  "},
    {10, 114, "Right - Right "},
};

static const FRAME_TEXT idle_help_texts[3] = {
    {10, 130, "+/-   - Level "},
    {10, 146, "Delete - clear scores"},
    {250, 100, "High Score Table"},
};

static const FRAME_TEXT congratulation_texts[2] = {
    {250, 276, "Congratulations."},
    {250, 292, "You have a high score"},
};

static const COLORREF text_color = 0x00FF7F00;  // red 0, green 127, blue 255

// The source rectangles: the whole background, and one tile.
static const RECT background_rect = {0, 0, 640, 480};
static const RECT tile_rect = {0, 0, 20, 20};

// Each drawing step answers 1 when a call of it found the surfaces lost.
static int says_lost(HRESULT result)
{
    return result == DDERR_SURFACELOST;
}

static void draw_text(HDC hdc, const FRAME_TEXT &text)
{
    TextOutA(hdc, text.x, text.y, text.text, (int)strlen(text.text));
}

static int draw_tile(int drawcolor, int screenx, int screeny)
{
    RECT source = tile_rect;
    return says_lost(lpDDSBack->BltFast((DWORD)screenx,
                                        (DWORD)screeny,
                                        image_objects[drawcolor].surf,
                                        &source,
                                        (DWORD)image_objects[drawcolor].blit_flags));
}

static void build_counter_texts()
{
    char score_text[4];
    char level_text[4];
    strcpy(score_line_text, "Lines - ");
    strcpy(level_line_text, "Level - ");
    num_to_text(score, score_text);
    strcat(score_line_text, score_text);
    num_to_text(level, level_text);
    strcat(level_line_text, level_text);
}

static int draw_settled_cells()
{
    int lost = 0;
    for (int x = 0; x < WELL_WIDTH; x++) {
        for (int y = FIRST_VISIBLE_ROW; y < WELL_HEIGHT; y++) {
            int drawcolor = grid[x][y];
            if (drawcolor != EMPTY_CELL && paused == 0)
                lost |= draw_tile(drawcolor, 220 + 20 * x, 40 + 20 * y);
        }
    }
    return lost;
}

static void draw_hiscore_table(HDC hdc, int h)
{
    const int textx = 250;
    char tablenum[3];
    char temptablenum[2];
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        int texty = 116 + h * i;
        if (i < 9) {
            temptablenum[0] = (char)('1' + i);
            temptablenum[1] = 0;
            tablenum[0] = ' ';
            tablenum[1] = temptablenum[0];
            tablenum[2] = 0;
        } else {
            strcpy(tablenum, "10");
        }
        TextOutA(hdc, textx, texty, tablenum, 2);
        TextOutA(hdc, textx + 32, texty, hiscorenames[i], 3);
        TextOutA(hdc, textx + 100, texty, hiscorestext[i], 3);
    }
}

static int draw_texts()
{
    HDC hdc;
    HRESULT result = lpDDSBack->GetDC(&hdc);
    if (result != DD_OK)
        return says_lost(result);

    SetTextColor(hdc, text_color);
    SetBkColor(hdc, 0);
    const int h = 16;

    for (const FRAME_TEXT &text : help_texts)
        draw_text(hdc, text);
    if (paused == 1)
        TextOutA(hdc, 295, 220, "Paused", 6);
    if (playing == 0) {
        if (game_over == 1) {
            TextOutA(hdc, 275, 220, "GAME OVER", 9);
        } else {
            for (const FRAME_TEXT &text : idle_help_texts)
                draw_text(hdc, text);
            write_hiscore_char();
            draw_hiscore_table(hdc, h);
            if (enteringhiscore == 1) {
                for (const FRAME_TEXT &text : congratulation_texts)
                    draw_text(hdc, text);
            }
        }
    }
    TextOutA(hdc, 520, 50, score_line_text, 11);
    TextOutA(hdc, 520, 66, level_line_text, 11);
    TextOutA(hdc, 500, 294, "Preview", 7);
    if (enteringhiscore == 0 && playing == 0)
        TextOutA(hdc, 235, 440, "Press Enter to Start a New Game", 31);

    lpDDSBack->ReleaseDC(hdc);
    return 0;
}

static int draw_piece_and_preview()
{
    int lost = 0;
    for (int i = 0; i < 4; i++) {
        const COORDS &cell = current_block.pos[i];
        if (cell.y >= FIRST_VISIBLE_ROW)
            lost |= draw_tile(current_block.color, 220 + 20 * cell.x, 40 + 20 * cell.y);
    }
    for (int i = 0; i < 4; i++) {
        const COORDS &cell = start_block[next_block][i];
        lost |= draw_tile(next_block, 450 + 20 * cell.x, 330 + 20 * cell.y);
    }
    return lost;
}

static int draw_background()
{
    RECT source = background_rect;
    return says_lost(lpDDSBack->BltFast(0,
                                        0,
                                        image_objects[BACKGROUND_IMAGE].surf,
                                        &source,
                                        (DWORD)image_objects[BACKGROUND_IMAGE].blit_flags));
}

// The phases after the advance, the present included; 1 when any found the
// surfaces lost.
static int draw_after_advance()
{
    int lost = draw_settled_cells();
    lost |= draw_texts();
    if (playing == 1 && paused == 0)
        lost |= draw_piece_and_preview();
    lost |= present_says_lost(present_frame());
    return lost;
}

void draw_frame()
{
    draw_background();
    draw_after_advance();
}

void render_frame()
{
    // No display: both modes failed at a switch. The game goes on; each step
    // tries to set the display up once.
    if (lpDDSBack == NULL && !set_up_display_again(display_window)) {
        build_counter_texts();
        advance_phase();
        return;
    }

    int lost = draw_background();
    build_counter_texts();
    advance_phase();
    lost |= draw_after_advance();

    // Deliberate: the design never restored, so the screen stayed black after
    // the player came back. One try per step, no loop, no message box; drawn
    // again without a second advance, so the step still moves the game once.
    if (lost && restore_display())
        draw_frame();
}
