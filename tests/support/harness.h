// The one whole-program harness: a game folder of its own, WinMain run start
// to finish on a fresh test seam with a step at every idle moment, and the
// questions a test asks of the journal afterwards. A whole-program test is
// written as the steps of a ScenarioTest (tests/support/scenario_test.h); the
// scenarios, the display tests, the fault tests and the layer's whole-program
// test all stand on it.
#ifndef BLOKFALL_TESTS_SUPPORT_HARNESS_H
#define BLOKFALL_TESTS_SUPPORT_HARNESS_H

#include "platform/testing.h"
#include "tests/support/folders.h"
#include "tests/support/game_files.h"
#include "tests/support/journal.h"
#include "tests/support/program_state.h"

#include <cstdint>
#include <functional>
#include <vector>

// ---- running the program ------------------------------------------------------------

// ScenarioTest's engine, which tests do not call themselves: WinMain run to its
// end in the working folder as it is, with a fresh process state
// (fresh_process_state) and a fresh layer whose clock starts at start_ms;
// after_reset runs once the layer is fresh (for failures on demand), at_idle at
// every idle moment of the main loop (the queue empty). A run still going after
// max_idle of them fails the test and the window is closed. command_line is
// WinMain's lpCmdLine. Returns WinMain's result.
int run_winmain_on_seam(const std::function<void()> &at_idle, uint32_t start_ms, long max_idle,
                        const std::function<void()> &after_reset, const char *command_line = "");

// ---- the pieces to come ---------------------------------------------------------------

// A seed of the game's generator (game/chance.h) and the first pieces it draws.
struct KnownSeed {
    uint32_t seed;
    std::vector<int> pieces;
};
// The seeds the tests use; the harness's own test holds each to its pieces.
const std::vector<KnownSeed> &known_seeds();
// The known seed whose first draws are these pieces, in this order. Nothing is
// searched: a sequence no known seed gives fails the test.
uint32_t seed_for_pieces(std::initializer_list<int> pieces);

#endif
