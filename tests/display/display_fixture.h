// What the display tests share: the game's state as one comparable text, the
// page and the window, and the ways into each game state.
#ifndef BLOKFALL_TESTS_DISPLAY_DISPLAY_FIXTURE_H
#define BLOKFALL_TESTS_DISPLAY_DISPLAY_FIXTURE_H

#include "tests/support/squares.h"

#include <cstdint>
#include <string>
#include <vector>

// Well, piece, preview, counters, flags, table and name entry, as text, so
// that a difference shows in the failure message.
std::string game_state();

struct Seen {
    std::string state;
    std::vector<uint16_t> page;
    seam::WindowShape shape;
};
Seen seen_now();

enum class GameState { Idle, Running, Paused, GameOver, NameEntry };
const char *state_name(GameState s);

class DisplayTest : public SquaresGame {
protected:
    void TearDown() override;
    // The script that leads from the start screen into that state.
    void reach(GameState s);
    // Alt+Enter as the layer delivers it.
    void alt_enter();
    // A second run of WinMain in the same test finds the score file as the first
    // did; every run starts from a fresh process state anyway.
    void fresh_score_file();
    void start_windowed();
};

#endif
