// The browser backend's own parts, shared between its files.
#ifndef BLOKFALL_PLATFORM_BROWSER_BROWSER_H
#define BLOKFALL_PLATFORM_BROWSER_BROWSER_H

namespace browser {

// events.cpp: the page's keys and focus into the backend's queue, from the
// display's start to its stop.
bool start_events();
void stop_events();
// Alt+Enter pressed and let go, as the player would: the game's switch of mode.
void push_alt_enter();

// present.cpp: the canvas at this size and its RGBA copy, black; false when
// the page has no canvas or there is no memory.
bool open_screen(int width, int height);
void close_screen();

}  // namespace browser

#endif
