// Lost surfaces come back, one try per frame step.
#include "render/restore.h"

#include "render/display.h"
#include "render/display_modes.h"

int present_says_lost(HRESULT result)
{
    if (result == DD_OK)
        return 0;
    // Only a failed present costs the extra call; a good frame makes none.
    return result == DDERR_SURFACELOST || lpDDSPrimary->IsLost() == DDERR_SURFACELOST;
}

int restore_display()
{
    HRESULT result = lpDD->RestoreAllSurfaces();
    // In the window the surfaces take the desktop's format; once another
    // program has changed the desktop's mode they can never come back, and
    // waiting would leave the window black for good: set the window up anew.
    if (result == DDERR_WRONGMODE && windowed) {
        release_display();
        return set_up_display_again(display_window);
    }
    if (result != DD_OK)
        return 0;
    // A restored surface holds whatever the memory held: the images must be
    // copied in again; the back buffer is drawn whole by the frame anyway.
    copy_images_again();
    return 1;
}
