// The game's working folder in the page, made before WinMain runs.
#ifndef BLOKFALL_PLATFORM_BROWSER_DATA_FOLDER_H
#define BLOKFALL_PLATFORM_BROWSER_DATA_FOLDER_H

namespace browser {

// Each file of folder `brought` (the page's preloaded data) that the working
// folder lacks: the score file copied, the bitmaps linked.
void stage_data_folder(const char *brought);

}  // namespace browser

#endif
