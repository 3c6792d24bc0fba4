#include "bench/game_states.h"

#include "app/startup.h"
#include "game/life_cycle.h"
#include "game/state.h"
#include "platform/testing.h"
#include "render/display.h"
#include "render/frame.h"
#include "scores/number_text.h"
#include "scores/table.h"
#include "tests/support/game_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include <unistd.h>

std::string make_data_dir()
{
    // The tests' own folder maker; the folder lasts until the program ends.
    static std::unique_ptr<TempFolder> folder;
    // A failure becomes an empty path, which start_game turns down before it changes folder.
    try {
        folder = std::make_unique<TempFolder>("bench");
        draw_assets(folder->path());
    } catch (const std::exception &) {
        return "";
    }
    return folder->path().string();
}

bool start_game(const std::string &data_dir)
{
    if (data_dir.empty() || chdir(data_dir.c_str()) != 0)
        return false;
    seam::reset();
    seam::set_journal(false);
    // The test backend's record of the picture is the tests', not the player's: the
    // frame step is timed without it, as without the journal.
    seam::set_picture(false);
    return Init(nullptr, SW_SHOWNORMAL) == 1;
}

const char *screen_name(Screen s)
{
    switch (s) {
    case Screen::Running:
        return "Running";
    case Screen::Idle:
        return "Idle";
    case Screen::Paused:
        return "Paused";
    }
    return "?";
}

static void full_table()
{
    static const char names[10][4] = {
        "ACE", "BOB", "CAT", "DOT", "EVE", "FAY", "GUS", "HAL", "IVY", "JOE"};
    // Scores run 950, 850 down to 50, in falling order; the four bytes copied include each name's
    // ending null.
    for (int i = 0; i < 10; i++) {
        std::memcpy(hiscorenames[i], names[i], 4);
        hiscores[i] = 950 - 100 * i;
        num_to_text(hiscores[i], hiscorestext[i]);
    }
}

// Rows 3 to 17 settled, each with one gap so that none is full.
static void filled_well()
{
    // The gap moves one column a row: in row 3 column 3 is empty, while column 4 gets colour (4 +
    // 3) % 7 = 0.
    for (int x = 0; x < WELL_WIDTH; x++)
        for (int y = 0; y < WELL_HEIGHT; y++)
            grid[x][y] = y < 3 || x == y % WELL_WIDTH ? EMPTY_CELL : (x + y) % 7;
}

void set_screen(Screen s)
{
    full_table();
    enteringhiscore = 0;
    game_over = 0;
    score = 123;
    level = 5;
    // Level 5 gives 60; key_level keeps the same relation by moving next_score 10 a level.
    next_score = 10 * level + 10;
    next_block = 4;
    playing = s == Screen::Idle ? 0 : 1;
    paused = s == Screen::Paused ? 1 : 0;
    filled_well();
    // The T piece in rows 0 and 1: it falls into row 2, above the settled cells.
    current_block.color = 2;
    current_block.rot = 0;
    for (int i = 0; i < 4; i++) {
        current_block.pos[i] = start_block[2][i];
        current_block.pos[i].y -= 1;
    }
}

long frame_pixel_bytes(Screen s)
{
    // The width of a text cell: 40 blank cells on white, then on black, each
    // over the background, differ in exactly the cells' pixels.
    long cell_w = 0;
    {
        seam::set_picture(true);
        std::vector<uint16_t> pages[2];
        for (int k = 0; k < 2; k++) {
            RECT whole = {0, 0, 640, 480};
            lpDDSBack->BltFast(0, 0, image_objects[BACKGROUND_IMAGE].surf, &whole, DDBLTFAST_WAIT);
            HDC hdc;
            if (lpDDSBack->GetDC(&hdc) != DD_OK)
                return 0;
            SetBkColor(hdc, k == 0 ? 0x00FFFFFF : 0);
            TextOutA(hdc, 0, 0, "                                        ", 40);
            lpDDSBack->ReleaseDC(hdc);
            lpDDSPrimary->Flip(nullptr, DDFLIP_WAIT);
            pages[k] = seam::visible_page();
        }
        seam::set_picture(false);
        while (cell_w < 640 && pages[0][cell_w] != pages[1][cell_w])
            cell_w++;
        cell_w /= 40;
    }

    set_screen(s);
    seam::set_journal(true);
    seam::clear_journal();
    render_frame();
    long bytes = 0;
    for (const seam::JournalEntry &e : seam::journal()) {
        if (e.call == "BltFast")
            bytes += e.what == "background.bmp" ? 640L * 480 * 2 : 20L * 20 * 2;
        if (e.call == "TextOutA")
            bytes += e.count * cell_w * 16 * 2;
    }
    seam::set_journal(false);
    seam::clear_journal();
    return bytes;
}
