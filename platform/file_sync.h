// The save's way to disk: a file put in the place of another so that the
// change survives a power cut, not only a killed program. Standard C++ can
// rename a file but cannot make it reach the disk, so this much is the
// platform's: platform/sdl/file_sync.cpp (POSIX), platform/windows/file_sync.cpp.
#ifndef BLOKFALL_PLATFORM_FILE_SYNC_H
#define BLOKFALL_PLATFORM_FILE_SYNC_H

// temp_name: a file written in full and closed, in the folder of file_name.
// Its bytes go to disk, then it takes file_name's place in one step, then the
// folder's record of that goes to disk. Called by savehiscores. 1 when all of
// it happened. 0 when a step failed: temp_name is then still there and
// file_name as it was, or, when only the last step failed, temp_name already
// stands in file_name's place but may not have reached the disk.
int replace_file_durably(const char *temp_name, const char *file_name);

#endif
