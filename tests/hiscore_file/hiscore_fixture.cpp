/*
 * Puts each test in its own temporary folder with a zeroed table and no pending message, because
 * the table and ErrStr are globals that outlive a test. The helpers supply known file bytes and
 * marked memory to compare against.
 */
#include "tests/hiscore_file/hiscore_fixture.h"

#include "errors/messages.h"
#include "scores/table.h"

#include <cstdint>
#include <cstring>

void HiscoreFileTest::SetUp()
{
    folder_ = std::make_unique<TempFolder>("hiscore");
    dir_ = folder_->path();
    in_folder_ = std::make_unique<InFolder>(dir_);
    std::memset(hiscorenames, 0, sizeof hiscorenames);
    std::memset(hiscores, 0, sizeof hiscores);
    std::memset(hiscorestext, 0, sizeof hiscorestext);
    ErrStr = nullptr;
}

// A test that changed the folder's modes still leaves the next one a working folder.
void HiscoreFileTest::TearDown()
{
    // The working directory is left before the folder itself is released, the reverse of the order
    // in SetUp.
    in_folder_.reset();
    folder_.reset();
}

void HiscoreFileTest::write_file(const Bytes &bytes, const char *name)
{
    ::write_file(name, bytes);
}

Bytes HiscoreFileTest::read_file(const char *name)
{
    return ::read_file(name);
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
        // Lowest byte first: for i = 3 the count 3003 is 0x0BBB, stored as BB 0B 00 00.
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
