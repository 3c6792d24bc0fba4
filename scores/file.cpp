// The table's 80-byte file: ten 4-byte name fields, then ten 32-bit counts,
// least significant byte first.
#include "scores/file.h"

#include "errors/messages.h"
#include "platform/file_sync.h"
#include "scores/number_text.h"
#include "scores/table.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

// Made before WinMain and gone after it; every use opens, closes and clears them.
static std::ifstream fin;
static std::ofstream fout;

enum {
    HISCORE_FILE_BYTES = 80,
    HISCORE_COUNTS_OFFSET = 40,
    MAX_LINK_HOPS = 40,
};

static const char hiscore_file_name[] = "hiscores.txt";
// The save is written whole into this name beside the table's file first,
// then put in its place: a save that fails, is cut short or is cut off by a
// power cut leaves the old file as it was.
static const char hiscore_temp_suffix[] = ".new";

// A short file fills only what it covers, byte for byte, as the fields lie
// in memory on the machines the game was made for.
static void take_count_bytes(int entry, const unsigned char *bytes, int covered)
{
    unsigned int value = static_cast<unsigned int>(hiscores[entry]);
    for (int b = 0; b < 4 && b < covered; b++) {
        value &= ~(0xFFu << (8 * b));
        value |= static_cast<unsigned int>(bytes[b]) << (8 * b);
    }
    hiscores[entry] = static_cast<int>(value);
}

int load_hiscores()
{
    unsigned char bytes[HISCORE_FILE_BYTES];
    int got;

    fin.clear();
    fin.open(hiscore_file_name, std::ios::in | std::ios::binary);
    if (fin.fail()) {
        fin.clear();
        set_error_message(Err_Hiscore_File);
        return 0;
    }
    fin.read(reinterpret_cast<char *>(bytes), HISCORE_FILE_BYTES);
    got = static_cast<int>(fin.gcount());

    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        for (int b = 0; b < HISCORE_NAME_BYTES; b++)
            if (i * HISCORE_NAME_BYTES + b < got)
                hiscorenames[i][b] = static_cast<char>(bytes[i * HISCORE_NAME_BYTES + b]);
        // Names are drawn and shifted as three characters and a zero byte;
        // a field without its zero byte keeps its first three.
        if (std::memchr(hiscorenames[i], 0, HISCORE_NAME_BYTES) == nullptr)
            hiscorenames[i][3] = 0;
    }
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        int at = HISCORE_COUNTS_OFFSET + 4 * i;
        if (at < got)
            take_count_bytes(i, bytes + at, got - at);
    }
    for (int i = 0; i < HISCORE_ENTRIES; i++)
        num_to_text(hiscores[i], hiscorestext[i]);

    fin.close();
    fin.clear();
    return 1;
}

// The file a save replaces: "hiscores.txt", or the file its links lead to,
// so that a link stays a link. Empty when the links go round in a loop.
static std::filesystem::path save_target()
{
    std::filesystem::path target = hiscore_file_name;
    std::error_code ec;
    for (int hop = 0; hop < MAX_LINK_HOPS; hop++) {
        if (!std::filesystem::is_symlink(target, ec))
            return target;
        std::filesystem::path link = std::filesystem::read_symlink(target, ec);
        if (ec)
            return {};
        // A relative link counts from the folder it stands in.
        target = target.parent_path() / link;
    }
    return {};
}

// The 80 bytes into the temporary file, which takes the old file's
// permissions before the first byte goes in. 1 when all went in.
static int write_temp(const std::filesystem::path &temp, const unsigned char *bytes,
                      const std::filesystem::file_status &old)
{
    std::error_code ec;
    fout.clear();
    fout.open(temp, std::ios::out | std::ios::binary | std::ios::trunc);
    if (fout.fail()) {
        fout.clear();
        return 0;
    }
    if (std::filesystem::exists(old))
        std::filesystem::permissions(temp, old.permissions(), ec);
    if (!ec)
        fout.write(reinterpret_cast<const char *>(bytes), HISCORE_FILE_BYTES);
    fout.close();
    int written = !ec && !fout.fail();
    fout.clear();
    return written;
}

void savehiscores()
{
    unsigned char bytes[HISCORE_FILE_BYTES];

    for (int i = 0; i < HISCORE_ENTRIES; i++)
        std::memcpy(bytes + i * HISCORE_NAME_BYTES, hiscorenames[i], HISCORE_NAME_BYTES);
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        unsigned int value = static_cast<unsigned int>(hiscores[i]);
        for (int b = 0; b < 4; b++)
            bytes[HISCORE_COUNTS_OFFSET + 4 * i + b] = static_cast<unsigned char>(value >> (8 * b));
    }

    std::error_code ec;
    std::filesystem::path target = save_target();
    if (target.empty())
        return;
    std::filesystem::file_status old = std::filesystem::status(target, ec);
    // A table made read-only stays as it is, as it did when the save opened
    // the file itself for writing.
    if (std::filesystem::exists(old) &&
        (old.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
        return;
    std::filesystem::path temp = target;
    temp += hiscore_temp_suffix;
    if (!write_temp(temp, bytes, old) ||
        !replace_file_durably(temp.string().c_str(), target.string().c_str()))
        std::filesystem::remove(temp, ec);
}
