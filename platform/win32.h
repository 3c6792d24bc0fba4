// The one header through which game code reaches the platform.
//
// On Windows it is the real thing. Elsewhere it declares our own subset of the
// same calls, with the same names, argument orders, constant values and call
// syntax, implemented in platform/layer/ over a backend. Only what the game calls is
// here (what else the layer knows is in platform/layer/win32_extra.h); the types
// need not match the Windows binary layout.
#ifndef BLOKFALL_PLATFORM_WIN32_H
#define BLOKFALL_PLATFORM_WIN32_H

#ifdef _WIN32

#include <ddraw.h>
#include <mmsystem.h>
#include <windows.h>

#else

#include <cstddef>
#include <cstdint>

// ---- basic types ----------------------------------------------------------

#define WINAPI
#define CALLBACK

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef WORD ATOM;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef int32_t HRESULT;
typedef DWORD COLORREF;
typedef void *LPVOID;
typedef void *PVOID;
typedef void *HANDLE;
typedef char *LPSTR;
typedef const char *LPCSTR;

typedef struct HINSTANCE__ *HINSTANCE;
typedef struct HWND__ *HWND;
typedef struct HDC__ *HDC;
typedef struct HMENU__ *HMENU;
typedef struct HICON__ *HICON;
typedef struct HCURSOR__ *HCURSOR;
typedef void *HGDIOBJ;
typedef struct HBITMAP__ *HBITMAP;
typedef struct HBRUSH__ *HBRUSH;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT *LPRECT;

struct POINT {
    LONG x;
    LONG y;
};
typedef POINT *LPPOINT;

// The high half of a message value: the key flags of a key message.
#define HIWORD(l) ((WORD)((((uintptr_t)(l)) >> 16) & 0xffff))

// ---- window class, window, message queue ----------------------------------

#define WM_DESTROY 0x0002
#define WM_PAINT 0x000F
#define WM_QUIT 0x0012
#define WM_KEYDOWN 0x0100
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSCHAR 0x0106
#define WM_SYSCOMMAND 0x0112
// WM_SYSCOMMAND's wParam (its low four bits are the system's own): the keyboard's
// way into the system menu, with lParam the character (Alt+Space: ' ') or 0.
#define SC_KEYMENU 0xF100

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define WS_POPUP 0x80000000u
#define WS_VISIBLE 0x10000000u
// The bordered window: caption, system menu, sizing border, minimise and maximise boxes.
#define WS_OVERLAPPEDWINDOW 0x00CF0000u
#define GWL_STYLE (-16)
#define HWND_TOP ((HWND)0)
#define SWP_FRAMECHANGED 0x0020u
#define SWP_SHOWWINDOW 0x0040u
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SPI_GETWORKAREA 0x0030u
// Bit 29 of a key message's lParam, as HIWORD(lParam) & KF_ALTDOWN: Alt was held.
#define KF_ALTDOWN 0x2000
#define BLACK_BRUSH 4
#define IDC_ARROW ((LPCSTR)(uintptr_t)32512)
#define MAKEINTRESOURCEA(i) ((LPSTR)(uintptr_t)(WORD)(i))
#define PM_REMOVE 0x0001
#define MB_OK 0x00000000u

typedef LRESULT(CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
typedef WNDCLASSA WNDCLASS;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG *LPMSG;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT *LPPAINTSTRUCT;

// The game's entry point; the layer's main calls it.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// Registers the class under its name; the class's procedure gets every message of its windows. 0 on failure.
ATOM RegisterClassA(const WNDCLASSA *lpWndClass);
// The arrow cursor, for the class; never tested by the game.
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
// The program's icon resource 1 (its icon for the desktop), for the class; other names give null.
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
// The black brush, for the class; never tested by the game.
HGDIOBJ GetStockObject(int i);
// The desktop's width (SM_CXSCREEN) or height (SM_CYSCREEN) in pixels.
int GetSystemMetrics(int nIndex);
// The game's one window; creation messages reach the procedure before it returns. Null on failure.
HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                     int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID lpParam);
// Shows the window; result ignored by the game.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
// Paints the window at once; result ignored by the game.
BOOL UpdateWindow(HWND hWnd);
// Destroys the window; its procedure gets WM_DESTROY before this returns.
BOOL DestroyWindow(HWND hWnd);
// The default course: WM_CLOSE destroys, Alt+F4 closes, WM_PAINT validates; a lone
// Alt's release, F10's release and Alt+Space send WM_SYSCOMMAND SC_KEYMENU to the
// procedure, and a SC_KEYMENU that comes back here would open the menu loop; else 0.
LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Posts WM_QUIT, taken only once no other message waits.
void PostQuitMessage(int nExitCode);
// Returns at once: non-zero with the next message taken out, 0 when the queue is empty.
BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Nothing the game sees.
BOOL TranslateMessage(const MSG *lpMsg);
// Calls the procedure of the message's window; a message without a window reaches none.
LRESULT DispatchMessageA(const MSG *lpMsg);
// A modal box with one OK button; with no display, "caption: text" on standard error.
int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// ---- the bordered window and its client area ---------------------------------

// A new style: WS_OVERLAPPEDWINDOW borders the window, WS_POPUP takes the border away; the
// client area follows at once. Returns the old value, 0 on failure.
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);
// Moves and sizes the window (outer rectangle, screen coordinates); SWP_SHOWWINDOW shows it.
// A new client size sends WM_SIZE and invalidates the client area. 0 on failure.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
// Grows a client rectangle to the outer rectangle of a window of that style. 0 on failure.
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
// The client area: (0, 0) to its width and height. 0 on failure.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
// A client-area point in screen coordinates, where the primary surface's rectangles are. 0 on failure.
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
// SPI_GETWORKAREA: the desktop's work area (without task bars) into a RECT. 0 on failure.
BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
// Starts answering WM_PAINT: the part to paint, erased to black if asked, now valid. Null on failure.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
// Ends what BeginPaint started.
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT *lpPaint);

// ---- virtual-key codes the game's commands use ----------------------------
// Every key comes as a key message: one the layer's key table does not know (a
// letter of another layout, keypad =) with an OEM-specific code, 0x92-0x96 or
// 0xE9-0xF5, which no command uses.

#define VK_BACK 0x08
#define VK_RETURN 0x0D
#define VK_PAUSE 0x13
#define VK_ESCAPE 0x1B
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_OEM_PLUS 0xBB
#define VK_OEM_MINUS 0xBD

// ---- GDI: bitmaps and text ------------------------------------------------

#define IMAGE_BITMAP 0
#define LR_LOADFROMFILE 0x00000010u
#define LR_DEFAULTSIZE 0x00000040u
#define SRCCOPY 0x00CC0020u

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

// A Windows BMP file at its own size, or null: missing, damaged, over 8192 pixels a side or
// over 4 194 304 pixels in all.
HANDLE LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad);
// Fills bmWidth and bmHeight of a loaded bitmap; returns the bytes written, 0 on failure.
int GetObjectA(HANDLE h, int c, LPVOID pv);
// A memory device context to hold a bitmap for BitBlt.
HDC CreateCompatibleDC(HDC hdc);
// Puts a bitmap into a memory device context; returns the one it held.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// Copies pixels between device contexts, converting to the target's format.
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
BOOL DeleteDC(HDC hdc);
BOOL DeleteObject(HGDIOBJ ho);
// Text colour, 0x00BBGGRR; returns the previous one.
COLORREF SetTextColor(HDC hdc, COLORREF color);
// Colour of the character cells behind the text; returns the previous one.
COLORREF SetBkColor(HDC hdc, COLORREF color);
// Exactly c bytes in 16-pixel-high character cells, the first cell's top-left at (x, y).
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);

// ---- multimedia timer -------------------------------------------------------

// Milliseconds since the layer started, as an unsigned 32-bit count.
DWORD timeGetTime(void);
// Ask for waits woken to the millisecond, and give that back; the clock is already exact here.
UINT timeBeginPeriod(UINT uPeriod);
UINT timeEndPeriod(UINT uPeriod);

// ---- DirectDraw 7 -----------------------------------------------------------

#define DD_OK 0
#define DDERR_SURFACELOST ((HRESULT)0x887601C2u)
#define DDERR_WRONGMODE ((HRESULT)0x8876024Bu)

#define DDSCL_FULLSCREEN 0x00000001u
#define DDSCL_ALLOWREBOOT 0x00000002u
#define DDSCL_NORMAL 0x00000008u
#define DDSCL_EXCLUSIVE 0x00000010u

#define DDSD_CAPS 0x00000001u
#define DDSD_HEIGHT 0x00000002u
#define DDSD_WIDTH 0x00000004u
#define DDSD_BACKBUFFERCOUNT 0x00000020u

#define DDSCAPS_BACKBUFFER 0x00000004u
#define DDSCAPS_COMPLEX 0x00000008u
#define DDSCAPS_FLIP 0x00000010u
#define DDSCAPS_OFFSCREENPLAIN 0x00000040u
#define DDSCAPS_PRIMARYSURFACE 0x00000200u

#define DDBLTFAST_WAIT 0x00000010u
#define DDFLIP_WAIT 0x00000001u
#define DDBLT_WAIT 0x01000000u

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef const GUID &REFIID;

struct DDSCAPS2 {
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
};
typedef DDSCAPS2 *LPDDSCAPS2;

struct DDSURFACEDESC2 {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch;
    DWORD dwBackBufferCount;
    DDSCAPS2 ddsCaps;
};
typedef DDSURFACEDESC2 *LPDDSURFACEDESC2;

// Blt's effects; the game asks for none.
struct DDBLTFX;
typedef DDBLTFX *LPDDBLTFX;

// The DirectDraw objects: plain structures whose methods are the game's boundary
// (platform/boundary.h), which hands each call to the layer's object behind it.
struct IUnknown {
protected:
    ~IUnknown() = default;
};

struct IDirectDrawClipper : IUnknown {
    // Gives up one reference; the object goes with the last. Returns the references left.
    ULONG Release();
    // Clips to the window's client area; flags 0.
    HRESULT SetHWnd(DWORD flags, HWND hWnd);

protected:
    ~IDirectDrawClipper() = default;
};
typedef IDirectDrawClipper *LPDIRECTDRAWCLIPPER;

struct IDirectDrawSurface7 : IUnknown {
    // Gives up one reference; the object goes with the last. Returns the references left.
    ULONG Release();
    // The back buffer of a flipping primary (DDSCAPS_BACKBUFFER), with a reference of its own.
    HRESULT GetAttachedSurface(LPDDSCAPS2 caps, IDirectDrawSurface7 **out);
    // An opaque copy of src's rectangle to (x, y), clipped to both surfaces.
    HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD flags);
    // Swaps the pages and presents the new visible one.
    HRESULT Flip(IDirectDrawSurface7 *target, DWORD flags);
    // A device context whose drawing lands in the surface.
    HRESULT GetDC(HDC *out);
    HRESULT ReleaseDC(HDC dc);
    // src's rectangle stretched onto the destination rectangle (null: whole surfaces); fx
    // null. On the primary at the normal level the rectangle is in screen coordinates and
    // the copy lands in the client area, clipped.
    HRESULT Blt(LPRECT dest_rect, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD flags,
                LPDDBLTFX fx);
    // The clipper that Blt to the primary respects; the surface holds a reference to it.
    HRESULT SetClipper(LPDIRECTDRAWCLIPPER clipper);
    // DDERR_SURFACELOST once the system has taken the surface's memory away, else DD_OK.
    HRESULT IsLost();

protected:
    ~IDirectDrawSurface7() = default;
};
typedef IDirectDrawSurface7 *LPDIRECTDRAWSURFACE7;

struct IDirectDraw7 : IUnknown {
    // Gives up one reference; the object goes with the last. Returns the references left.
    ULONG Release();
    // Full screen and exclusive (0x13) for the game's window, or the normal level
    // (DDSCL_NORMAL) for a window on the desktop. A change of level loses every surface.
    HRESULT SetCooperativeLevel(HWND hWnd, DWORD flags);
    // 640 x 480 x 16 is the one mode that can be set, and only at the exclusive level.
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh_hz, DWORD flags);
    // Full screen: the flipping primary with one back buffer. Normal level: the primary
    // without back buffer, which is the window's client area. Or an off-screen plain surface.
    // All RGB565.
    HRESULT CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **out, IUnknown *outer);
    // A clipper for SetHWnd and SetClipper; flags 0, outer null.
    HRESULT CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER *out, IUnknown *outer);
    // Restores every lost surface of the device; fails while the display cannot be had.
    HRESULT RestoreAllSurfaces();

protected:
    ~IDirectDraw7() = default;
};
typedef IDirectDraw7 *LPDIRECTDRAW7;

// The interface DirectDrawCreateEx is asked for: a value the header holds itself, as
// the real one's library does.
inline constexpr GUID IID_IDirectDraw7 = {
    0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};

// The display device (default driver: null guid) as an IDirectDraw7.
HRESULT WINAPI DirectDrawCreateEx(GUID *lpGuid, LPVOID *lplpDD, REFIID iid, IUnknown *pUnkOuter);

#endif  // _WIN32

#endif  // BLOKFALL_PLATFORM_WIN32_H
