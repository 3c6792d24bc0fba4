// Around the fault tests: a game folder drawn by the assets program, WinMain
// run start to finish on the test seam with a script at every idle moment,
// and the score file's bytes.
#ifndef BLOKFALL_TESTS_FAULTS_FAULT_SUPPORT_H
#define BLOKFALL_TESTS_FAULTS_FAULT_SUPPORT_H

#include "platform/testing.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A fresh folder under the temporary directory; the caller removes it.
std::string make_temp_dir(const char *what);
// The eight bitmaps and a fresh hiscores.txt, drawn by the project's assets program.
void draw_assets(const std::string &dir);

Bytes read_file(const std::string &path);
void write_file(const std::string &path, const Bytes &bytes);

// The 80-byte image of a table: names of up to three characters (then zero
// bytes), counts least significant byte first.
Bytes table_file(const std::array<const char *, 10> &names, const std::array<int, 10> &counts);

// The table as the program holds it before reading its file: all zero.
void zero_table();

// Runs WinMain in `dir` on a fresh layer whose clock starts at start_ms; the
// script is called at every idle moment with the number of earlier calls, and
// must end the run (with Escape, say). Returns WinMain's result. A script that
// has not ended the run after max_idle calls closes the window.
int run_game(const std::string &dir, const std::function<void(long)> &script,
             uint32_t start_ms = 1000, long max_idle = 2000000);

// The texts drawn at (x, y) in journal order, each as the bytes handed over.
std::vector<std::string> texts_at(long x, long y);
long flips_in_journal();

// Resident memory of this process now, in bytes.
long resident_bytes();

#endif
