// Every Windows call the game makes, once. The layer's boundary is made from
// these lists twice: the shipped program's (platform/program/direct_calls.cpp), where
// each call goes straight to the layer, and the test seam's
// (platform/seam/traced_calls.cpp), which fails a call on demand and journals it.
// The benchmark's program has a third, which logs each page shown
// (platform/program/flip_log.cpp).
//
// Each entry: X(result, name, (parameters), (arguments), fault, journal)
//   fault    the kind of failure the test seam can ask for (platform/layer/faults.h),
//            where the game tests the result; none where it ignores it.
//   journal  line: one journal line, made from the arguments and the result once
//            the call returns, in the place where the call began (what the window
//            procedure does inside it comes after); quiet: none.
// The DirectDraw methods have the interface after the result.
#ifndef BLOKFALL_PLATFORM_BOUNDARY_H
#define BLOKFALL_PLATFORM_BOUNDARY_H

#include "platform/win32.h"

// Describes calls as data: a list yields code only when expanded with a function-like macro as X.
// Parentheses keep each parameter or argument list one macro argument despite its commas, so an X
// can write result, name, parameters, then forward with name and arguments; both lists must keep
// the same order. Functions pass six fields, methods and presents seven, so they need different
// macros. In CreateWindowExA and SetWindowPos the parameter called X is itself replaced by the
// passed macro's name, in both lists alike, so they still match; a comma follows it, so nothing
// expands there. PostQuitMessage returns void, so an X cannot store every result.
#define BOUNDARY_FUNCTIONS(X)                                                                 \
    X(ATOM, RegisterClassA, (const WNDCLASSA *lpWndClass), (lpWndClass), RegisterClass, line) \
    X(HCURSOR,                                                                                \
      LoadCursorA,                                                                            \
      (HINSTANCE hInstance, LPCSTR lpCursorName),                                             \
      (hInstance, lpCursorName),                                                              \
      none,                                                                                   \
      quiet)                                                                                  \
    X(HICON,                                                                                  \
      LoadIconA,                                                                              \
      (HINSTANCE hInstance, LPCSTR lpIconName),                                               \
      (hInstance, lpIconName),                                                                \
      none,                                                                                   \
      quiet)                                                                                  \
    X(HGDIOBJ, GetStockObject, (int i), (i), none, quiet)                                     \
    X(int, GetSystemMetrics, (int nIndex), (nIndex), none, quiet)                             \
    X(HWND,                                                                                   \
      CreateWindowExA,                                                                        \
      (DWORD dwExStyle,                                                                       \
       LPCSTR lpClassName,                                                                    \
       LPCSTR lpWindowName,                                                                   \
       DWORD dwStyle,                                                                         \
       int X,                                                                                 \
       int Y,                                                                                 \
       int nWidth,                                                                            \
       int nHeight,                                                                           \
       HWND hWndParent,                                                                       \
       HMENU hMenu,                                                                           \
       HINSTANCE hInstance,                                                                   \
       LPVOID lpParam),                                                                       \
      (dwExStyle,                                                                             \
       lpClassName,                                                                           \
       lpWindowName,                                                                          \
       dwStyle,                                                                               \
       X,                                                                                     \
       Y,                                                                                     \
       nWidth,                                                                                \
       nHeight,                                                                               \
       hWndParent,                                                                            \
       hMenu,                                                                                 \
       hInstance,                                                                             \
       lpParam),                                                                              \
      CreateWindow,                                                                           \
      line)                                                                                   \
    X(BOOL, ShowWindow, (HWND hWnd, int nCmdShow), (hWnd, nCmdShow), none, line)              \
    X(BOOL, UpdateWindow, (HWND hWnd), (hWnd), none, line)                                    \
    X(BOOL, DestroyWindow, (HWND hWnd), (hWnd), none, line)                                   \
    /* Journalled only where Windows would run its menu loop. */                              \
    X(LRESULT,                                                                                \
      DefWindowProcA,                                                                         \
      (HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam),                                    \
      (hWnd, Msg, wParam, lParam),                                                            \
      none,                                                                                   \
      line)                                                                                   \
    X(void, PostQuitMessage, (int nExitCode), (nExitCode), none, line)                        \
    /* Its answer says whether a message came, which the seam's queue decides. */             \
    X(BOOL,                                                                                   \
      PeekMessageA,                                                                           \
      (LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg),      \
      (lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg),                                \
      none,                                                                                   \
      quiet)                                                                                  \
    X(BOOL, TranslateMessage, (const MSG *lpMsg), (lpMsg), none, quiet)                       \
    X(LRESULT, DispatchMessageA, (const MSG *lpMsg), (lpMsg), none, quiet)                    \
    X(int,                                                                                    \
      MessageBoxA,                                                                            \
      (HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType),                               \
      (hWnd, lpText, lpCaption, uType),                                                       \
      none,                                                                                   \
      line)                                                                                   \
    X(LONG,                                                                                   \
      SetWindowLongA,                                                                         \
      (HWND hWnd, int nIndex, LONG dwNewLong),                                                \
      (hWnd, nIndex, dwNewLong),                                                              \
      none,                                                                                   \
      line)                                                                                   \
    X(BOOL,                                                                                   \
      SetWindowPos,                                                                           \
      (HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags),           \
      (hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags),                                          \
      none,                                                                                   \
      line)                                                                                   \
    X(BOOL,                                                                                   \
      AdjustWindowRectEx,                                                                     \
      (LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle),                            \
      (lpRect, dwStyle, bMenu, dwExStyle),                                                    \
      none,                                                                                   \
      line)                                                                                   \
    X(BOOL, GetClientRect, (HWND hWnd, LPRECT lpRect), (hWnd, lpRect), GetClientRect, line)   \
    X(BOOL, ClientToScreen, (HWND hWnd, LPPOINT lpPoint), (hWnd, lpPoint), none, line)        \
    X(BOOL,                                                                                   \
      SystemParametersInfoA,                                                                  \
      (UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni),                             \
      (uiAction, uiParam, pvParam, fWinIni),                                                  \
      SystemParametersInfo,                                                                   \
      line)                                                                                   \
    X(HDC, BeginPaint, (HWND hWnd, LPPAINTSTRUCT lpPaint), (hWnd, lpPaint), none, line)       \
    X(BOOL, EndPaint, (HWND hWnd, const PAINTSTRUCT *lpPaint), (hWnd, lpPaint), none, line)   \
    /* Fails on demand by its file's name (seam::fail_load_image). */                         \
    X(HANDLE,                                                                                 \
      LoadImageA,                                                                             \
      (HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad),                 \
      (hInst, name, type, cx, cy, fuLoad),                                                    \
      LoadImage,                                                                              \
      line)                                                                                   \
    X(int, GetObjectA, (HANDLE h, int c, LPVOID pv), (h, c, pv), GetObject, line)             \
    X(HDC, CreateCompatibleDC, (HDC hdc), (hdc), none, line)                                  \
    X(HGDIOBJ, SelectObject, (HDC hdc, HGDIOBJ h), (hdc, h), none, line)                      \
    X(BOOL,                                                                                   \
      BitBlt,                                                                                 \
      (HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop),         \
      (hdc, x, y, cx, cy, hdcSrc, x1, y1, rop),                                               \
      none,                                                                                   \
      line)                                                                                   \
    X(BOOL, DeleteDC, (HDC hdc), (hdc), none, line)                                           \
    X(BOOL, DeleteObject, (HGDIOBJ ho), (ho), none, line)                                     \
    X(COLORREF, SetTextColor, (HDC hdc, COLORREF color), (hdc, color), none, line)            \
    X(COLORREF, SetBkColor, (HDC hdc, COLORREF color), (hdc, color), none, line)              \
    X(BOOL,                                                                                   \
      TextOutA,                                                                               \
      (HDC hdc, int x, int y, LPCSTR lpString, int c),                                        \
      (hdc, x, y, lpString, c),                                                               \
      none,                                                                                   \
      line)                                                                                   \
    X(DWORD, timeGetTime, (void), (), none, quiet)                                            \
    X(UINT, timeBeginPeriod, (UINT uPeriod), (uPeriod), none, quiet)                          \
    X(UINT, timeEndPeriod, (UINT uPeriod), (uPeriod), none, quiet)                            \
    X(HRESULT,                                                                                \
      DirectDrawCreateEx,                                                                     \
      (GUID * lpGuid, LPVOID * lplpDD, REFIID iid, IUnknown * pUnkOuter),                     \
      (lpGuid, lplpDD, iid, pUnkOuter),                                                       \
      DirectDrawCreate,                                                                       \
      line)

// BltFast is tested only for a lost surface, which the seam's lose_surfaces decides,
// as it does IsLost's answer.
#define BOUNDARY_METHODS(X)                                                                 \
    X(ULONG, IDirectDraw7, Release, (), (), none, line)                                     \
    X(HRESULT,                                                                              \
      IDirectDraw7,                                                                         \
      SetCooperativeLevel,                                                                  \
      (HWND hWnd, DWORD flags),                                                             \
      (hWnd, flags),                                                                        \
      SetCooperativeLevel,                                                                  \
      line)                                                                                 \
    X(HRESULT,                                                                              \
      IDirectDraw7,                                                                         \
      SetDisplayMode,                                                                       \
      (DWORD width, DWORD height, DWORD bpp, DWORD refresh_hz, DWORD flags),                \
      (width, height, bpp, refresh_hz, flags),                                              \
      SetDisplayMode,                                                                       \
      line)                                                                                 \
    /* The primary's kind of failure or the off-screen surface's, by the caps asked for. */ \
    X(HRESULT,                                                                              \
      IDirectDraw7,                                                                         \
      CreateSurface,                                                                        \
      (LPDDSURFACEDESC2 desc, IDirectDrawSurface7 * *out, IUnknown * outer),                \
      (desc, out, outer),                                                                   \
      CreateSurface,                                                                        \
      line)                                                                                 \
    X(HRESULT,                                                                              \
      IDirectDraw7,                                                                         \
      CreateClipper,                                                                        \
      (DWORD flags, LPDIRECTDRAWCLIPPER * out, IUnknown * outer),                           \
      (flags, out, outer),                                                                  \
      CreateClipper,                                                                        \
      line)                                                                                 \
    X(HRESULT, IDirectDraw7, RestoreAllSurfaces, (), (), RestoreAllSurfaces, line)          \
    X(ULONG, IDirectDrawSurface7, Release, (), (), none, line)                              \
    X(HRESULT,                                                                              \
      IDirectDrawSurface7,                                                                  \
      GetAttachedSurface,                                                                   \
      (LPDDSCAPS2 caps, IDirectDrawSurface7 * *out),                                        \
      (caps, out),                                                                          \
      GetAttachedSurface,                                                                   \
      line)                                                                                 \
    X(HRESULT,                                                                              \
      IDirectDrawSurface7,                                                                  \
      BltFast,                                                                              \
      (DWORD x, DWORD y, IDirectDrawSurface7 * src, LPRECT src_rect, DWORD flags),          \
      (x, y, src, src_rect, flags),                                                         \
      none,                                                                                 \
      line)                                                                                 \
    X(HRESULT, IDirectDrawSurface7, GetDC, (HDC * out), (out), GetDC, line)                 \
    X(HRESULT, IDirectDrawSurface7, ReleaseDC, (HDC dc), (dc), none, line)                  \
    X(HRESULT,                                                                              \
      IDirectDrawSurface7,                                                                  \
      SetClipper,                                                                           \
      (LPDIRECTDRAWCLIPPER clipper),                                                        \
      (clipper),                                                                            \
      SetClipper,                                                                           \
      line)                                                                                 \
    X(HRESULT, IDirectDrawSurface7, IsLost, (), (), none, line)                             \
    X(ULONG, IDirectDrawClipper, Release, (), (), none, line)                               \
    X(HRESULT, IDirectDrawClipper, SetHWnd, (DWORD flags, HWND hWnd), (flags, hWnd), SetHWnd, line)

// The two calls that show a page: the full screen's flip and the window's copy.
#define BOUNDARY_PRESENTS(X)                                                                     \
    X(HRESULT,                                                                                   \
      IDirectDrawSurface7,                                                                       \
      Flip,                                                                                      \
      (IDirectDrawSurface7 * target, DWORD flags),                                               \
      (target, flags),                                                                           \
      Flip,                                                                                      \
      line)                                                                                      \
    X(HRESULT,                                                                                   \
      IDirectDrawSurface7,                                                                       \
      Blt,                                                                                       \
      (LPRECT dest_rect, IDirectDrawSurface7 * src, LPRECT src_rect, DWORD flags, LPDDBLTFX fx), \
      (dest_rect, src, src_rect, flags, fx),                                                     \
      Blt,                                                                                       \
      line)

#endif
