// The table's 80-byte file: ten 4-byte name fields, then ten 32-bit counts,
// least significant byte first.
#include "scores/file.h"

#include "errors/messages.h"
#include "platform/file_sync.h"
#include "scores/number_text.h"
#include "scores/table.h"

#include <cstdio>
#include <cstring>

// Null between uses; every use opens and closes them. C streams, since only
// the platform can open a file without following a planted link or blocking
// on a FIFO, and it hands back a C stream.
static std::FILE *fin;
static std::FILE *fout;

enum {
    HISCORE_FILE_BYTES = 80,
    HISCORE_COUNTS_OFFSET = 40,
    // A path as long as the platform allows, through the table's links.
    HISCORE_PATH_BYTES = 4096,
};

static const char hiscore_file_name[] = "hiscores.txt";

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

    // Anything but a regular file (a folder, a FIFO, a device) is a file
    // that cannot be opened.
    fin = open_regular_file(hiscore_file_name);
    if (fin == NULL) {
        set_error_message(Err_Hiscore_File);
        return 0;
    }
    got = static_cast<int>(std::fread(bytes, 1, HISCORE_FILE_BYTES, fin));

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

    std::fclose(fin);
    fin = NULL;
    return 1;
}

// The 80 bytes into a temporary file of the save's own beside target, which
// then takes target's place. 1 when the new table stands there.
static int write_beside(const char *target, const unsigned char *bytes)
{
    char temp[HISCORE_PATH_BYTES + 16];
    fout = create_temp_file(target, temp, sizeof temp);
    if (fout == NULL)
        return 0;
    int written = std::fwrite(bytes, 1, HISCORE_FILE_BYTES, fout) == HISCORE_FILE_BYTES;
    written = std::fclose(fout) == 0 && written;
    fout = NULL;
    // Past the rename only the folder's flush can fail, and the new table
    // already stands: nothing to undo, nothing lost.
    if (written && replace_file_durably(temp, target) != REPLACE_FAILED)
        return 1;
    std::remove(temp);
    return 0;
}

int savehiscores()
{
    unsigned char bytes[HISCORE_FILE_BYTES];

    for (int i = 0; i < HISCORE_ENTRIES; i++)
        std::memcpy(bytes + i * HISCORE_NAME_BYTES, hiscorenames[i], HISCORE_NAME_BYTES);
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        unsigned int value = static_cast<unsigned int>(hiscores[i]);
        for (int b = 0; b < 4; b++)
            bytes[HISCORE_COUNTS_OFFSET + 4 * i + b] = static_cast<unsigned char>(value >> (8 * b));
    }

    // The design's save lost a table it could not write without a word; the
    // player is told instead, and the old file is left as it was.
    char target[HISCORE_PATH_BYTES];
    if (!save_target(hiscore_file_name, target, sizeof target) || !write_beside(target, bytes)) {
        set_error_message(Err_Save_Hiscores);
        return 0;
    }
    return 1;
}
