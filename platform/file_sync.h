// The score file's way to and from disk. A folder the game is run in may hold
// a FIFO, a device or a link planted by someone else where the table should
// be: nothing there may hang the game or be overwritten for it. Standard C++
// can neither open without blocking nor make a file reach the disk, so this
// much is the platform's: platform/desktop/file_sync.cpp (POSIX),
// platform/windows/file_sync.cpp.
#ifndef BLOKFALL_PLATFORM_FILE_SYNC_H
#define BLOKFALL_PLATFORM_FILE_SYNC_H

#include <cstddef>
#include <cstdio>

// Opens name for reading in binary mode when it is a regular file, or a link
// to one. A FIFO, device, socket or folder is refused at once, never waited
// on or opened. Called by load_hiscores and LoadImageA. Null when missing or
// refused.
std::FILE *open_regular_file(const char *name);

// The file a save of name replaces: name itself, or the file its links lead
// to, so that a link stays a link. A link counts only where its owner also
// owns what it leads to (or, where that is missing, the folder it would be
// made in), so a link planted by someone else leads nowhere. Writes the path
// into target. 1 when a save may replace it: it is missing, or a regular file
// this user may write in place and whose mode lets its owner write. 0 when not:
// anything but a regular file, a link that does not count, a loop of links, a
// table made read-only, a file of someone else's.
int save_target(const char *name, char *target, std::size_t target_size);

// A file of the program's own beside target, made afresh under a name no one
// could have planted, with target's permissions when target is there (else
// the usual ones for a new file), before any byte goes in; writes its name
// into temp_name. What earlier saves that were killed left beside target
// goes first. Called by savehiscores. Null when it cannot be made.
std::FILE *create_temp_file(const char *target, char *temp_name, std::size_t temp_size);

enum {
    // Nothing changed: temp_name is still there, file_name as it was.
    REPLACE_FAILED = 0,
    // The new file stands in file_name's place and on disk.
    REPLACE_LASTING = 1,
    // The new file stands in file_name's place, but the folder's record of
    // that may not have reached the disk.
    REPLACE_NOT_FLUSHED = 2,
};

// temp_name: a file written in full and closed, in the folder of file_name.
// Its bytes go to disk, then it takes file_name's place in one step, then the
// folder's record of that goes to disk. Called by savehiscores.
int replace_file_durably(const char *temp_name, const char *file_name);

#endif
