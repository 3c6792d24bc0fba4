// What both fuzz targets need around the game: a scratch folder to work in,
// and files written into it whole.
#ifndef BLOKFALL_TESTS_FUZZ_SUPPORT_H
#define BLOKFALL_TESTS_FUZZ_SUPPORT_H

#include "tests/support/folders.h"

#include <cstddef>
#include <cstdint>

// Makes a fresh folder under TMPDIR (or /tmp) to work in, gone when the run
// ends. Aborts when it cannot.
void make_scratch_dir();
// The scratch folder is the working directory, where the game looks for its
// files, while one of these lives; libFuzzer's own paths stay as given.
struct InScratchDir {
    InScratchDir();

private:
    InFolder in_;
};
// The eight bitmaps and a fresh hiscores.txt, drawn by the assets program.
void draw_assets_here();
// Writes the bytes as the whole file; aborts when it cannot.
void write_whole_file(const char *name, const uint8_t *data, size_t size);
// The whole file into buf (at most cap bytes); the byte count, or -1.
long read_whole_file(const char *name, uint8_t *buf, size_t cap);
// A finding: says what, then aborts so that libFuzzer keeps the input.
[[noreturn]] void finding(const char *what);

#endif
