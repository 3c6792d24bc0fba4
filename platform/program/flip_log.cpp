// The benchmark's boundary: the shipped program's (platform/boundary.h), but with
// BLOKFALL_FLIP_LOG=PATH set each page shown (a Flip, a Blt of the whole page onto
// the window) appends a line with the clock the game reads, taken before the page
// goes up, so that the fall timer's lateness can be measured from outside. Only the
// benchmark's program (bench/) has it; without the setting a page pays one comparison.
#include "platform/layer/calls.h"
#include "platform/layer/clock.h"
#include "platform/layer/layer.h"
#include "platform/layer/surface.h"
#include "platform/pixels/changes.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

BOUNDARY_FUNCTIONS(DIRECT_FUNCTION)
BOUNDARY_METHODS(DIRECT_METHOD)

namespace {

constexpr int NOT_READ = -2;
int log_fd = NOT_READ;

void log_page(uint32_t now_ms)
{
    if (log_fd == NOT_READ) {
        const char *path = getenv("BLOKFALL_FLIP_LOG");
        log_fd = path == nullptr || path[0] == '\0'
                     ? -1
                     : open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    if (log_fd < 0)
        return;
    char line[16];
    const int n = snprintf(line, sizeof line, "%u\n", (unsigned)now_ms);
    if (n > 0 && write(log_fd, line, (size_t)n) != n)
        log_fd = -1;
}

// The whole 640 x 480 page, copied onto the window's client area.
bool whole_page_onto_window(IDirectDrawSurface7 *to, IDirectDrawSurface7 *src, const RECT *src_rect)
{
    if (src == nullptr || static_cast<layer::Surface *>(to)->kind() != layer::Surface::Kind::window)
        return false;
    const pixels::Image &page = *static_cast<layer::Surface *>(src)->pixels();
    const pixels::Rect source = src_rect == nullptr
                                    ? pixels::Rect{0, 0, page.w, page.h}
                                    : pixels::Rect{(int)src_rect->left,
                                                   (int)src_rect->top,
                                                   (int)(src_rect->right - src_rect->left),
                                                   (int)(src_rect->bottom - src_rect->top)};
    return pixels::whole_page(page, source);
}

}  // namespace

HRESULT IDirectDrawSurface7::Flip(IDirectDrawSurface7 *target, DWORD flags)
{
    const uint32_t now_ms = layer::clock_ms();
    const HRESULT hr = layer::object(this)->Flip(target, flags);
    if (hr == DD_OK)
        log_page(now_ms);
    return hr;
}

HRESULT IDirectDrawSurface7::Blt(LPRECT dest_rect, IDirectDrawSurface7 *src, LPRECT src_rect,
                                 DWORD flags, LPDDBLTFX fx)
{
    const uint32_t now_ms = layer::clock_ms();
    const HRESULT hr = layer::object(this)->Blt(dest_rect, src, src_rect, flags, fx);
    if (hr == DD_OK && whole_page_onto_window(this, src, src_rect))
        log_page(now_ms);
    return hr;
}
