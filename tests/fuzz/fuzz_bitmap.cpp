// Any bytes as a bitmap file, through the real layer: LoadImageA and
// bitmap_surface turn them into a surface of the size they claim, or into
// nothing, and the frame's fixed source rectangles blit from it safely.
#include "platform/testing.h"
#include "render/display.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

static LPDIRECTDRAWSURFACE7 page;  // stands in for the back buffer
static int objects_between_inputs;

static LPDIRECTDRAWSURFACE7 offscreen(DWORD width, DWORD height)
{
    DDSURFACEDESC2 ddsd;
    std::memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.dwWidth = width;
    ddsd.dwHeight = height;
    LPDIRECTDRAWSURFACE7 surf = nullptr;
    if (lpDD->CreateSurface(&ddsd, &surf, nullptr) != DD_OK)
        finding("no 640 x 480 surface");
    return surf;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    make_scratch_dir();
    seam::reset();
    seam::set_journal(false);
    if (DirectDrawCreateEx(nullptr, reinterpret_cast<LPVOID *>(&lpDD), IID_IDirectDraw7, nullptr) !=
        DD_OK)
        finding("no display device");
    page = offscreen(640, 480);
    objects_between_inputs = seam::live_display_objects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InScratchDir in_scratch;
    write_whole_file("input.bmp", data, size);

    RECT dims = {-1, -1, -1, -1};
    LPDIRECTDRAWSURFACE7 surf = bitmap_surface("input.bmp", &dims);
    if (surf == nullptr) {
        if (dims.left != -1 || dims.top != -1 || dims.right != -1 || dims.bottom != -1)
            finding("a failed load wrote the rectangle");
    } else {
        if (dims.left != 0 || dims.top != 0 || dims.right < 1 || dims.bottom < 1 ||
            dims.right > 8192 || dims.bottom > 8192)
            finding("a loaded bitmap with a size out of bounds");
        // The frame draws the background with 640 x 480 and every tile with
        // 20 x 20, whatever the image's own size, at these places.
        RECT whole = {0, 0, 640, 480};
        RECT tile = {0, 0, 20, 20};
        page->BltFast(0, 0, surf, &whole, DDBLTFAST_WAIT);
        page->BltFast(220, 80, surf, &tile, DDBLTFAST_WAIT);
        page->BltFast(620, 460, surf, &tile, DDBLTFAST_WAIT);
        if (surf->Release() != 0)
            finding("the caller's surface holds more than one reference");
    }
    if (seam::live_display_objects() != objects_between_inputs)
        finding("a display object outlived its load");
    return 0;
}
