// Every fsync the test program makes passes through disk_spy.cpp: the tests
// see what reached the disk and in what order with the rename, and can make
// the disk refuse.
#ifndef BLOKFALL_TESTS_HISCORE_FILE_DISK_SPY_H
#define BLOKFALL_TESTS_HISCORE_FILE_DISK_SPY_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace disk_spy {

struct Flush {
    bool folder;         // a folder was flushed, not a file
    ino_t flushed;       // what was flushed
    ino_t watched_then;  // what the watched name held at that moment, 0 if nothing
};

// Forgets the flushes seen, stops refusing, and watches name.
void reset(const std::string &watched_name);
const std::vector<Flush> &flushes();
// From now on the flush of every file, or every folder, fails with EIO.
void refuse_files();
void refuse_folders();

}  // namespace disk_spy

#endif
