// What the layer asks of the test seam: failure on demand and the few hooks a run
// without a display needs. The seam's sources (seam.cpp, trace.cpp), which sit above
// the layer, fill them in; in the shipped layer they are constants.
#ifndef BLOKFALL_PLATFORM_SEAM_HOOKS_H
#define BLOKFALL_PLATFORM_SEAM_HOOKS_H

#include "platform/desktop/window_manager.h"
#include "platform/layer/faults.h"
#include "platform/pixels.h"
#include "platform/win32.h"

#include <SDL.h>

#include <cstdint>

namespace layer::trace {

#ifdef BLOKFALL_TEST_SEAM
// The seam asked for this kind of call to fail now.
bool fails(Fault kind);
bool fails_image(const char *file_name);
bool seam_active();
// Runs the idle hook; false when there is none to run.
bool seam_idle();
uint32_t seam_clock_ms();
// The loop waits with nothing queued: the clock moves through the wait, running
// what is scheduled in it; after each, woken() says whether that ends the wait.
// True when one did.
bool seam_wait(uint32_t timeout_ms, bool (*woken)());
// The work area a test gave, if it gave one.
bool seam_work_area(RECT *area);
void seam_message_box(const char *caption, const char *text);
// The answer to a full-screen request as if that were what runs, if a test gave one.
bool seam_full_screen_answer(FullScreenAnswer *answer);
#else
// Always inlined, so that no build of the shipped layer, unoptimised ones included,
// keeps a symbol of the seam.
[[gnu::always_inline]] inline bool fails_image(const char *)
{
    return false;
}
[[gnu::always_inline]] constexpr bool seam_active()
{
    return false;
}
[[gnu::always_inline]] inline bool seam_idle()
{
    return false;
}
[[gnu::always_inline]] inline uint32_t seam_clock_ms()
{
    return 0;
}
[[gnu::always_inline]] inline bool seam_work_area(RECT *)
{
    return false;
}
[[gnu::always_inline]] inline void seam_message_box(const char *, const char *)
{}
[[gnu::always_inline]] inline bool seam_full_screen_answer(FullScreenAnswer *)
{
    return false;
}
#endif

}  // namespace layer::trace

// The seam asked for this kind of call to fail now.
#ifdef BLOKFALL_TEST_SEAM
#define LAYER_FAILS(kind) ::layer::trace::fails(::layer::Fault::kind)
#else
#define LAYER_FAILS(kind) false
#endif

#endif
