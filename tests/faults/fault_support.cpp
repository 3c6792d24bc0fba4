/*
 * Builds game folders and score files on disk, runs WinMain inside such a folder under a script,
 * and reads results back from the seam's journal or from the process itself. Setup and
 * file-writing failures throw, so a test stops there instead of running on a half-made folder. The
 * journal readers filter whatever the journal holds when called and clear nothing.
 */
#include "tests/faults/fault_support.h"

#include "platform/win32.h"
#include "scores/table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

std::string make_temp_dir(const char *what)
{
    std::string dir = (fs::temp_directory_path() / (std::string("blokfall-") + what + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place, so dir itself becomes the real path.
    if (mkdtemp(dir.data()) == nullptr)
        throw std::runtime_error("no temporary folder");
    return dir;
}

void draw_assets(const std::string &dir)
{
    std::string cmd = std::string("'") + BLOKFALL_ASSETS_PROGRAM + "' '" + dir + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0)
        throw std::runtime_error("the assets program failed");
}

Bytes read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a failed open or write to light while it can still be thrown; the
    // destructor would swallow it.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

Bytes table_file(const std::array<const char *, 10> &names, const std::array<int, 10> &counts)
{
    // Zero filling supplies the padding: at most three bytes are copied into each four-byte name
    // slot, so the last stays 0.
    Bytes out(80, 0);
    for (int i = 0; i < 10; i++)
        std::memcpy(out.data() + 4 * i, names[i], std::min<size_t>(3, std::strlen(names[i])));
    // Count i starts at byte 40 + 4 * i: 500 is 0x1F4, stored as F4 01 00 00.
    for (int i = 0; i < 10; i++)
        for (int b = 0; b < 4; b++)
            out[40 + 4 * i + b] = static_cast<uint8_t>(static_cast<uint32_t>(counts[i]) >> (8 * b));
    return out;
}

void zero_table()
{
    std::memset(hiscorenames, 0, sizeof hiscorenames);
    std::memset(hiscores, 0, sizeof hiscores);
    std::memset(hiscorestext, 0, sizeof hiscorestext);
}

int run_game(const std::string &dir, const std::function<void(long)> &script, uint32_t start_ms,
             long max_idle)
{
    fs::path old_dir = fs::current_path();
    fs::current_path(dir);
    seam::reset(start_ms);
    long calls = 0;
    seam::on_idle([&] {
        // With max_idle 2 the script gets 0 and 1, and the third idle moment asks for the close.
        if (calls >= max_idle) {
            seam::request_close();
            return;
        }
        script(calls++);
    });
    int result = WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    // The callback refers to locals of this function, so it must be gone before they are.
    seam::on_idle(nullptr);
    fs::current_path(old_dir);
    return result;
}

std::vector<std::string> texts_at(long x, long y)
{
    std::vector<std::string> out;
    for (const seam::JournalEntry &e : seam::journal())
        if (e.call == "TextOutA" && e.x == x && e.y == y)
            out.push_back(e.what);
    return out;
}

long flips_in_journal()
{
    long n = 0;
    for (const seam::JournalEntry &e : seam::journal())
        n += e.call == "Flip";
    return n;
}

long resident_bytes()
{
    long pages_total = 0, pages_resident = 0;
    FILE *f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return 0;
    if (std::fscanf(f, "%ld %ld", &pages_total, &pages_resident) != 2)
        pages_resident = 0;
    std::fclose(f);
    // The second field of statm counts pages, hence the multiplication; an unreadable file gives
    // 0.
    return pages_resident * sysconf(_SC_PAGESIZE);
}
