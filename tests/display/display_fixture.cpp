/*
 * Turns the game's globals into text and scripts the key presses that bring a run to a chosen
 * state. The steps are queued before run_winmain plays them, so tests call reach first and take
 * snapshots with seen_now inside act, while the game is live. Two snapshots compare equal only if
 * the same seed and keys led to both.
 */
#include "display_fixture.h"

#include "game/state.h"
#include "scores/table.h"

#include <cstdlib>
#include <sstream>

std::string game_state()
{
    std::ostringstream out;
    for (int y = 0; y < WELL_HEIGHT; y++) {
        // An empty cell prints as a dot, any other as '0' plus its value, so 3 prints as "3".
        for (int x = 0; x < WELL_WIDTH; x++)
            out << (grid[x][y] == EMPTY_CELL ? '.' : static_cast<char>('0' + grid[x][y]));
        out << '\n';
    }
    out << "piece " << current_block.color << " rot " << current_block.rot;
    for (const COORDS &c : current_block.pos)
        out << " (" << c.x << "," << c.y << ")";
    out << "\nnext " << next_block << " playing " << playing << " paused " << paused
        << " game_over " << game_over << " score " << score << " level " << level << " next_score "
        << next_score << "\ntable";
    // Exactly three characters are taken from each name, so no terminator is needed.
    for (int i = 0; i < HISCORE_ENTRIES; i++)
        out << " [" << std::string(hiscorenames[i], 3) << " " << hiscores[i] << "]";
    out << "\nentering " << enteringhiscore << " position " << newposition << " char "
        << hiscorecharnum << " " << static_cast<int>(hiscorechar) << "\n";
    return out.str();
}

Seen seen_now()
{
    return Seen{game_state(), seam::visible_page(), seam::window_shape()};
}

const char *state_name(GameState s)
{
    switch (s) {
    case GameState::Idle:
        return "idle";
    case GameState::Running:
        return "running";
    case GameState::Paused:
        return "paused";
    case GameState::GameOver:
        return "game over";
    case GameState::NameEntry:
        return "name entry";
    }
    return "?";
}

void DisplayTest::TearDown()
{
    // The variable outlives a test within the process; left set, it would carry windowed mode into
    // the next one.
    unsetenv("BLOKFALL_WINDOWED");
    SquaresGame::TearDown();
}

void DisplayTest::reach(GameState s)
{
    switch (s) {
    case GameState::Idle:
        key(VK_ADD);  // a level other than the start's, to be kept too
        break;
    case GameState::Running:
        seed(seed_for_pieces({2, 5, 3}));
        keys({VK_RETURN, VK_DOWN, VK_LEFT, VK_UP, VK_DOWN});
        break;
    case GameState::Paused:
        // Queues the whole Running script first, so the paused game holds the same seeded pieces.
        reach(GameState::Running);
        key(VK_PAUSE);
        break;
    case GameState::GameOver:
    case GameState::NameEntry:
        // Two lines beat the fresh table, so the lost game enters it.
        open_with_five_squares();
        // Down is repeated until game_over reads 1, so no press count is fixed here.
        until([] { return game_over == 1; }, [] { seam::press_key(VK_DOWN); });
        if (s == GameState::NameEntry) {
            // After the wait, two of a name's three characters are typed, leaving the entry
            // unfinished.
            idle_ms(3800);
            keys({'K', 'A'});
        }
        break;
    }
}

void DisplayTest::alt_enter()
{
    act([] { seam::press_key(VK_RETURN, true); });
}

void DisplayTest::fresh_score_file()
{
    write_file("hiscores.txt", fresh_table_bytes());
}

void DisplayTest::start_windowed()
{
    setenv("BLOKFALL_WINDOWED", "1", 1);
}
