/*
 * Gives the fuzz targets their working folder and file access, and ends the run through finding
 * when the setup or a write fails. make_scratch_dir must come before the first InScratchDir, whose
 * constructor takes the folder's path.
 */
#include "tests/fuzz/fuzz_support.h"

#include "tests/support/game_files.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

void finding(const char *what)
{
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

// Made once, for the whole run.
static std::unique_ptr<TempFolder> scratch;

static const fs::path &scratch_path()
{
    if (scratch == nullptr)
        finding("no scratch folder made");
    return scratch->path();
}

void make_scratch_dir()
{
    try {
        scratch = std::make_unique<TempFolder>("fuzz");
    } catch (const std::exception &) {
        finding("no scratch folder");
    }
}

InScratchDir::InScratchDir() : in_(scratch_path())
{}

void draw_assets_here()
{
    try {
        draw_assets(".");
    } catch (const std::exception &) {
        finding("the assets program failed");
    }
}

void write_whole_file(const char *name, const uint8_t *data, size_t size)
{
    FILE *f = std::fopen(name, "wb");
    // An empty input skips fwrite, and the result of fclose counts because buffered bytes may fail
    // to reach the file only then.
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
        finding("cannot write the input file");
}

long read_whole_file(const char *name, uint8_t *buf, size_t cap)
{
    FILE *f = std::fopen(name, "rb");
    if (f == nullptr)
        return -1;
    // A longer file yields cap, so a buffer one byte larger than the expected size reveals it.
    size_t got = std::fread(buf, 1, cap, f);
    std::fclose(f);
    return static_cast<long>(got);
}
