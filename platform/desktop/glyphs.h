// The desktop's font beyond the backend's text calls: which file it drew from and
// which one fontconfig would pick, so that a test can hold the two to be the same.
#ifndef BLOKFALL_PLATFORM_DESKTOP_GLYPHS_H
#define BLOKFALL_PLATFORM_DESKTOP_GLYPHS_H

#include <cstddef>

namespace desktop {

// The file of the font glyphs are drawn from, or null while none is open.
const char *font_file();
// The file fontconfig matches for the font text asks for: what serves where no
// known file does.
bool match_font(char *path, size_t size);

}  // namespace desktop

#endif
