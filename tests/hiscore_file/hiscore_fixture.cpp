#include "tests/hiscore_file/hiscore_fixture.h"

#include "errors/messages.h"
#include "scores/table.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

void HiscoreFileTest::SetUp()
{
    old_dir_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("blokfall-hiscore-" + std::to_string(std::random_device{}()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    std::memset(hiscorenames, 0, sizeof hiscorenames);
    std::memset(hiscores, 0, sizeof hiscores);
    std::memset(hiscorestext, 0, sizeof hiscorestext);
    ErrStr = nullptr;
}

// Never throws on the way back: a test that changed the folder's modes must
// still leave the next one a working folder.
void HiscoreFileTest::TearDown()
{
    std::error_code ec;
    fs::current_path(old_dir_, ec);
    if (ec)
        ADD_FAILURE() << "cannot go back to " << old_dir_ << ": " << ec.message();
    fs::remove_all(dir_, ec);
    if (ec)
        ADD_FAILURE() << "cannot remove " << dir_ << ": " << ec.message();
}

void HiscoreFileTest::write_file(const Bytes &bytes, const char *name)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes HiscoreFileTest::read_file(const char *name)
{
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes HiscoreFileTest::numbered_file()
{
    Bytes bytes;
    for (int i = 0; i < 10; i++) {
        bytes.push_back('A' + i);
        bytes.push_back('0' + i);
        bytes.push_back('a' + i);
        bytes.push_back(0);
    }
    for (int i = 0; i < 10; i++) {
        uint32_t v = 1000u * i + i;
        for (int b = 0; b < 4; b++)
            bytes.push_back(static_cast<unsigned char>(v >> (8 * b)));
    }
    return bytes;
}

void HiscoreFileTest::mark_table()
{
    std::memset(hiscorenames, '#', sizeof hiscorenames);
    for (int i = 0; i < 10; i++)
        hiscores[i] = 0x5A5A5A5A;
}
