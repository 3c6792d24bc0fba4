// The Windows names the SDL layer knows beyond what the game calls: the messages,
// styles and flags it acts on and the failures it reports. The layer and its tests use
// them; game code never sees this header, only platform/win32.h.
#ifndef BLOKFALL_PLATFORM_LAYER_WIN32_EXTRA_H
#define BLOKFALL_PLATFORM_LAYER_WIN32_EXTRA_H

#include "platform/win32.h"

// ---- messages and their values --------------------------------------------------

#define WM_CREATE 0x0001
#define WM_SIZE 0x0005
#define WM_CLOSE 0x0010
#define WM_KEYUP 0x0101
#define WM_SYSKEYUP 0x0105

// The low half of a message value: the width in WM_SIZE's lParam.
#define LOWORD(l) ((WORD)(((uintptr_t)(l)) & 0xffff))
#define SIZE_RESTORED 0
#define SIZE_MAXIMIZED 2

// ---- window styles, places and showing ----------------------------------------------

// The parts of a border the layer tells apart.
#define WS_CAPTION 0x00C00000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
static_assert((WS_OVERLAPPEDWINDOW & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)) ==
                  (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME),
              "the bordered window has a caption, a system menu and a sizing border");

#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_HIDEWINDOW 0x0080u
#define SW_HIDE 0
// What the layer's main hands WinMain.
#define SW_SHOWNORMAL 1

// ---- waits and the timer ----------------------------------------------------------

// The main loop's wait (platform/message_wait.h): every kind of input wakes it,
// input already queued included.
#define QS_ALLINPUT 0x04FFu
#define MWMO_INPUTAVAILABLE 0x0004u
// What MsgWaitForMultipleObjectsEx reports; INFINITE: no timeout.
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_FAILED 0xFFFFFFFFu
#define INFINITE 0xFFFFFFFFu
#define TIMERR_NOERROR 0

// With no handles (nCount 0): waits until input waits in the queue (WAIT_OBJECT_0) or
// dwMilliseconds have passed (WAIT_TIMEOUT); 0 only looks. Under the test seam the wait
// can move the virtual clock instead.
DWORD MsgWaitForMultipleObjectsEx(DWORD nCount, const HANDLE *pHandles, DWORD dwMilliseconds,
                                  DWORD dwWakeMask, DWORD dwFlags);

// ---- keys ---------------------------------------------------------------------------

#define VK_SPACE 0x20
// The system keys the default window procedure acts on.
#define VK_MENU 0x12
#define VK_F4 0x73
#define VK_F10 0x79

// ---- DirectDraw's failures ----------------------------------------------------------

#define DDERR_GENERIC ((HRESULT)0x80004005u)
#define DDERR_INVALIDPARAMS ((HRESULT)0x80070057u)
#define DDERR_INVALIDMODE ((HRESULT)0x88760078u)
#define DDERR_OUTOFMEMORY ((HRESULT)0x8007000Eu)
#define DDERR_INVALIDRECT ((HRESULT)0x88760096u)
#define DDERR_NOEXCLUSIVEMODE ((HRESULT)0x887600E1u)

#endif
