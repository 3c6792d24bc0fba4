// SDL's events as the backend's (events.cpp).
#ifndef BLOKFALL_PLATFORM_DESKTOP_EVENTS_H
#define BLOKFALL_PLATFORM_DESKTOP_EVENTS_H

namespace desktop {

// At the display's stop: a display lost later is brought in again.
void events_reset();

}  // namespace desktop

#endif
