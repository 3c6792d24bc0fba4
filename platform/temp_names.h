// The score file's names, worked out the same on every platform. The save's
// temporary files are the table's name, ".new-" and six letters. A save killed
// before its rename leaves one; so did the plain ".new" of older saves.
#ifndef BLOKFALL_PLATFORM_TEMP_NAMES_H
#define BLOKFALL_PLATFORM_TEMP_NAMES_H

#include <cstddef>

// Writes target's temporary name, its letters drawn from seed, into out.
// Called by create_temp_file. False when it does not fit.
bool make_temp_name(const char *target, unsigned long long seed, char *out, std::size_t size);
// Whether entry, a name in the folder of a file called base, is what an
// earlier save of that file left. Called by create_temp_file.
bool is_leftover_temp_name(const char *entry, const char *base);
// The part of name after its last slash (or backslash, on Windows).
const char *base_name_of(const char *name);
// A name into a buffer of size bytes; false, with nothing copied, when it
// does not fit.
bool copy_name(char *to, std::size_t size, const char *from);

#endif
