#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

void finding(const char *what)
{
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

static std::string scratch_dir;
static int caller_dir = -1;

void make_scratch_dir()
{
    const char *tmp = std::getenv("TMPDIR");
    scratch_dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/blokfall-fuzz-XXXXXX";
    if (mkdtemp(scratch_dir.data()) == nullptr)
        finding("no scratch folder");
}

InScratchDir::InScratchDir()
{
    caller_dir = open(".", O_RDONLY | O_DIRECTORY);
    if (caller_dir < 0 || chdir(scratch_dir.c_str()) != 0)
        finding("cannot enter the scratch folder");
}

InScratchDir::~InScratchDir()
{
    if (fchdir(caller_dir) != 0)
        finding("cannot leave the scratch folder");
    close(caller_dir);
}

void draw_assets_here()
{
    std::string cmd = std::string("'") + BLOKFALL_ASSETS_PROGRAM + "' . >/dev/null";
    if (std::system(cmd.c_str()) != 0)
        finding("the assets program failed");
}

void write_whole_file(const char *name, const uint8_t *data, size_t size)
{
    FILE *f = std::fopen(name, "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
        finding("cannot write the input file");
}

long read_whole_file(const char *name, uint8_t *buf, size_t cap)
{
    FILE *f = std::fopen(name, "rb");
    if (f == nullptr)
        return -1;
    size_t got = std::fread(buf, 1, cap, f);
    std::fclose(f);
    return static_cast<long>(got);
}
