// The layer's own wait already ends at the reading asked for (queue.cpp).
#include "platform/message_wait.h"

#include "platform/layer/win32_extra.h"

void wait_for_message(DWORD wait_ms)
{
    MsgWaitForMultipleObjectsEx(0, nullptr, wait_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}
