// Lost surfaces come back, one try per frame step.
#include "render/restore.h"

#include "render/display.h"

int present_says_lost(HRESULT result)
{
    if (result == DD_OK)
        return 0;
    // Only a failed present costs the extra call; a good frame makes none.
    return result == DDERR_SURFACELOST || lpDDSPrimary->IsLost() == DDERR_SURFACELOST;
}

int restore_display()
{
    if (lpDD->RestoreAllSurfaces() != DD_OK)
        return 0;
    // A restored surface holds whatever the memory held: the images must be
    // copied in again; the back buffer is drawn whole by the frame anyway.
    copy_images_again();
    return 1;
}
