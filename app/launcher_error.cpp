// The launcher's failure in the game's own message box: started from a desktop
// menu, a line on standard error is never seen.
#include "app/launcher_error.h"

#include "app/startup.h"

#include <cstdlib>

int show_launcher_error()
{
    const char *reason = std::getenv("BLOKFALL_LAUNCHER_ERROR");
    if (reason == NULL || *reason == '\0')
        return 0;
    MessageBoxA(NULL, reason, szCaption, MB_OK);
    return 1;
}
