// What the layer asks of the test seam: failure on demand and the page's hooks. The
// seam's sources (seam.cpp, trace.cpp), which sit above the layer, fill them in; in the
// shipped layer they are constants. The clock, the waits, the window and the message
// box are the seam's backend's (platform/backend.h).
#ifndef BLOKFALL_PLATFORM_SEAM_HOOKS_H
#define BLOKFALL_PLATFORM_SEAM_HOOKS_H

#include "platform/layer/faults.h"
#include "platform/pixels.h"
#include "platform/win32.h"

#include <cstdint>

namespace layer::trace {

#ifdef BLOKFALL_TEST_SEAM
// The seam asked for this kind of call to fail now.
bool fails(Fault kind);
bool fails_image(const char *file_name);
// A page is now what the player sees.
void seam_page_shown(const pixels::Image *page);
// About to write to or free these pixels: if they are the visible page, the
// seam keeps a copy first, as it reads the page in place until then.
void seam_keep_page(const pixels::Image *pixels);
#else
// Always inlined, so that no build of the shipped layer, unoptimised ones included,
// keeps a symbol of the seam.
[[gnu::always_inline]] inline bool fails_image(const char *)
{
    return false;
}
[[gnu::always_inline]] inline void seam_page_shown(const pixels::Image *)
{}
[[gnu::always_inline]] inline void seam_keep_page(const pixels::Image *)
{}
#endif

}  // namespace layer::trace

// The seam asked for this kind of call to fail now.
#ifdef BLOKFALL_TEST_SEAM
#define LAYER_FAILS(kind) ::layer::trace::fails(::layer::Fault::kind)
#else
#define LAYER_FAILS(kind) false
#endif

#endif
