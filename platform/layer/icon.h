// The program's icon, as LoadIconA hands it out (icon.cpp).
#ifndef BLOKFALL_PLATFORM_LAYER_ICON_H
#define BLOKFALL_PLATFORM_LAYER_ICON_H

#include "platform/win32.h"

namespace layer {

// The class's icon is the program's own (LoadIconA gave it): the backend puts it on the window.
bool is_program_icon(HICON icon);

}  // namespace layer

#endif
