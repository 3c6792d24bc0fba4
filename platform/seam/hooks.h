// What the layer asks of the test seam: the page's hooks. The seam's sources
// (seam.cpp), which sit above the layer, fill them in; in the shipped layer they are
// constants. Failure on demand and the journal are the seam's boundary
// (traced_calls.cpp), around the layer; the clock, the waits, the window and the
// message box are the seam's backend's (platform/backend.h).
#ifndef BLOKFALL_PLATFORM_SEAM_HOOKS_H
#define BLOKFALL_PLATFORM_SEAM_HOOKS_H

#include "platform/pixels.h"

namespace layer::trace {

#ifdef BLOKFALL_TEST_SEAM
// A page is now what the player sees.
void seam_page_shown(const pixels::Image *page);
// About to write to or free these pixels: if they are the visible page, the
// seam keeps a copy first, as it reads the page in place until then.
void seam_keep_page(const pixels::Image *pixels);
#else
// Always inlined, so that no build of the shipped layer, unoptimised ones included,
// keeps a symbol of the seam.
[[gnu::always_inline]] inline void seam_page_shown(const pixels::Image *)
{}
[[gnu::always_inline]] inline void seam_keep_page(const pixels::Image *)
{}
#endif

}  // namespace layer::trace

#endif
