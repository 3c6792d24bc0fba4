// The main loop's wait: until a message comes or the clock reaches a reading,
// by a timer that ends at that reading rather than a tick or two after it.
// Windows' own millisecond wait can end up to a tick late, so this much is the
// platform's: platform/layer/message_wait.cpp, platform/windows/message_wait.cpp.
#ifndef BLOKFALL_PLATFORM_MESSAGE_WAIT_H
#define BLOKFALL_PLATFORM_MESSAGE_WAIT_H

#include "platform/win32.h"

// Called by the main loop with the queue found empty. Returns as soon as any
// input is queued, seen or not (MsgWaitForMultipleObjectsEx's QS_ALLINPUT with
// MWMO_INPUTAVAILABLE), or once timeGetTime reads wait_ms more than it read
// just before the call; 0 only looks.
void wait_for_message(DWORD wait_ms);

#endif
