// The browser's keys as Windows virtual-key codes.
#ifndef BLOKFALL_PLATFORM_BROWSER_KEY_CODES_H
#define BLOKFALL_PLATFORM_BROWSER_KEY_CODES_H

namespace browser {

// A keyboard event's `key` (what it types) and `code` (where it sits) as the
// virtual-key code Windows would give it; 0 for a key it has none for.
unsigned virtual_key(const char *key, const char *code);

}  // namespace browser

#endif
