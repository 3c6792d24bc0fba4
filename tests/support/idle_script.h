// The older way to write a whole-program test: one function called at every
// idle moment with the count of earlier calls. Only faults/clock_wrap_test.cpp
// and faults/key_flood_test.cpp are still written so; once they are the steps
// of a ScenarioTest this header, idle_script.cpp and their lines in harness.h
// and CMakeLists.txt go.
#ifndef BLOKFALL_TESTS_SUPPORT_IDLE_SCRIPT_H
#define BLOKFALL_TESTS_SUPPORT_IDLE_SCRIPT_H

#include "tests/support/folders.h"

#include <cstdint>
#include <functional>

// Moves the clock or posts keys, and ends the run (with Escape, say).
using IdleScript = std::function<void(long call)>;

// WinMain to its end in dir, which it enters for the run and leaves after, the
// clock starting at start_ms; a script that has not ended the run after
// max_idle calls fails the test. Returns WinMain's result.
int run_game(const fs::path &dir, const IdleScript &script, uint32_t start_ms = 1000, long max_idle = 2000000);

#endif
