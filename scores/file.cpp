// The table's 80-byte file: ten 4-byte name fields, then ten 32-bit counts,
// least significant byte first.
#include "scores/file.h"

#include "errors/messages.h"
#include "scores/number_text.h"
#include "scores/table.h"

#include <cstring>
#include <filesystem>
#include <system_error>

std::ifstream fin;
std::ofstream fout;

enum {
    HISCORE_FILE_BYTES = 80,
    HISCORE_COUNTS_OFFSET = 40,
};

static const char hiscore_file_name[] = "hiscores.txt";
// Written whole first, then renamed over the table: a save that fails or is
// cut short leaves the old file as it was.
static const char hiscore_temp_name[] = "hiscores.txt.new";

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
        ErrStr = Err_Hiscore_File;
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

    fout.clear();
    fout.open(hiscore_temp_name, std::ios::out | std::ios::binary | std::ios::trunc);
    if (fout.fail()) {
        fout.clear();
        return;
    }
    fout.write(reinterpret_cast<const char *>(bytes), HISCORE_FILE_BYTES);
    fout.close();
    int written = fout.fail() ? 0 : 1;
    fout.clear();

    std::error_code ec;
    // Replaces the old file in one step, on Windows as well as elsewhere.
    if (written)
        std::filesystem::rename(hiscore_temp_name, hiscore_file_name, ec);
    if (!written || ec)
        std::filesystem::remove(hiscore_temp_name, ec);
}
