// Files the game opens by name in a folder it does not control: only a
// regular file is ever opened, and never in a way that can block.
#ifndef BLOKFALL_PLATFORM_DESKTOP_REGULAR_FILE_H
#define BLOKFALL_PLATFORM_DESKTOP_REGULAR_FILE_H

namespace layer {

// A descriptor open for reading on name, or the regular file its links lead
// to; -1 for anything else (a FIFO or device is not even opened). Used by
// open_regular_file, through which the score file and the bitmaps are read.
int open_regular_for_reading(const char *name);

}  // namespace layer

#endif
