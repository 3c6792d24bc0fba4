// The one whole-program harness: a game folder of its own, WinMain run start
// to finish on a fresh test seam with a script at every idle moment, and the
// questions a test asks of the journal afterwards. The scenarios, the display
// tests and the fault tests all stand on it.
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

// Called at every idle moment of the main loop (the queue empty) with the
// number of earlier calls. It moves the clock or posts keys, and ends the run
// (with Escape, say).
using IdleScript = std::function<void(long call)>;

// Runs WinMain to its end in the working folder as it is, with a fresh process
// state (fresh_process_state) and a fresh layer whose clock starts at start_ms;
// after_reset runs once the layer is fresh (for failures on demand). A script
// that has not ended the run after max_idle calls fails the test and the
// window is closed. Returns WinMain's result.
int run_program(const IdleScript &script, uint32_t start_ms = 1000, long max_idle = 2000000,
                const std::function<void()> &after_reset = nullptr);
// The same in dir, which it enters for the run and leaves after.
int run_game(const fs::path &dir, const IdleScript &script, uint32_t start_ms = 1000, long max_idle = 2000000);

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
