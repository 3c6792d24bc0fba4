/*
 * Hands made-up errors to Xlib's process-wide handler, with no server involved; what the recorder
 * hears piles up until the caller clears it.
 */
#include "tests/platform/x_error_probe.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace probe {

const unsigned char bad_window = BadWindow, bad_match = BadMatch, bad_alloc = BadAlloc;
const unsigned char send_event = X_SendEvent, map_window = X_MapWindow, put_image = X_PutImage,
                    create_window = X_CreateWindow;

namespace {
std::vector<int> seen;
int record(Display *, XErrorEvent *e)
{
    // The request code fits the low byte, so pairs stay distinct: BadMatch (8) on X_PutImage (72)
    // gives 2120.
    seen.push_back(e->error_code * 256 + e->request_code);
    return 0;
}
XErrorHandler current()
{
    // Xlib tells the handler only as the result of setting one, so the recorder goes in briefly
    // and the old one straight back.
    XErrorHandler now = XSetErrorHandler(record);
    XSetErrorHandler(now);
    return now;
}
}  // namespace

void install_recorder()
{
    XSetErrorHandler(record);
}

bool another_handler_set()
{
    XErrorHandler now = current();
    return now != nullptr && now != record;
}

void report(unsigned char error_code, unsigned char request_code)
{
    XErrorEvent e{};
    e.type = 0;
    e.resourceid = 0x1234;
    e.serial = 77;
    e.error_code = error_code;
    e.request_code = request_code;
    current()(nullptr, &e);
}

std::vector<int> &heard()
{
    return seen;
}

}  // namespace probe
