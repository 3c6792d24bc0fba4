// SDL's key events as the backend's: SDL keys to Windows virtual-key codes (keys.cpp).
#ifndef BLOKFALL_PLATFORM_DESKTOP_KEYS_H
#define BLOKFALL_PLATFORM_DESKTOP_KEYS_H

#include "platform/backend.h"

#include <SDL.h>

namespace desktop {

// The virtual-key code of an SDL key with the modifiers held. A key the table does not
// know gets one of the OEM-specific codes, the same one at every press (keys.cpp says why).
unsigned virtual_key(const SDL_Keysym &key);
// The key event of an SDL key going down or up.
backend::Event key_event(const SDL_KeyboardEvent &e);

}  // namespace desktop

#endif
