// The test backend's picture (test_present.cpp): a record of what the player would see,
// in place of a screen. The seam reads it for platform/testing.h.
#ifndef BLOKFALL_PLATFORM_SEAM_TEST_PRESENT_H
#define BLOKFALL_PLATFORM_SEAM_TEST_PRESENT_H

#include "platform/pixels.h"

#include <cstdint>

namespace layer::test_present {

// The 640 x 480 page of the latest present that showed all of one, packed rows; null
// before the first.
const uint16_t *shown_page();
// The window as shown: the page scaled onto its rectangle, everything else black
// (RGB565, the window's size); null before anything was shown.
const pixels::Image *shown_window();
// A seam reset, before the seam's lists put every value back: the picture freed and
// the page last shown forgotten.
void forget();
// Off: nothing is kept (a benchmark's frame step, as the journal keeps no entry).
void keep_picture(bool on);
// Told at each present of a whole page (seam.cpp keeps the clock at it).
void note_page_shown();

}  // namespace layer::test_present

#endif
