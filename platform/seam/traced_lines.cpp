// Each traced call's journal line, from its arguments and its result, and what the
// journal's names learn from it (object_names.h).
#include "platform/layer/calls.h"
#include "platform/layer/surface.h"
#include "platform/layer/win32_extra.h"
#include "platform/seam/object_names.h"
#include "platform/seam/state.h"
#include "platform/seam/traced_calls.h"

namespace layer::traced {

namespace {

using trace::at;
using trace::colour;
using trace::failed;
using trace::hex;
using trace::placed;
using trace::rect;
using trace::Slot;
using trace::text;
using trace::what;
using trace::write_line;

// Stands in a line where the call gave no rectangle to read: after a failure, or for a null
// pointer. It is written as 0 0 0 0.
constexpr RECT NO_RECT{0, 0, 0, 0};

// Turns a null string into an empty one, so a call made with a null name or text still gets its
// line.
const char *or_empty(const char *s)
{
    return s != nullptr ? s : "";
}

// A DirectDraw answer: " failed" for a failure, " lost" for a lost surface.
trace::Tail outcome(HRESULT hr)
{
    // A loss is taken out of the failures, so a line never claims both: DD_OK gives neither word,
    // DDERR_SURFACELOST only " lost", and every other code only " failed".
    return trace::outcome(hr != DD_OK && hr != DDERR_SURFACELOST, hr == DDERR_SURFACELOST);
}

// The point ClientToScreen was given; the call writes over it.
#define TRACED_LINES_STATE(X) X(POINT, point_given, , {})
// Defines the variable from the list. The same list makes its reset and its table entry at the end
// of the file, so a new variable belongs in the list and not in a definition here.
TRACED_LINES_STATE(STATE_DEFINE)

}  // namespace

// ---- window class, window, message queue ------------------------------------------------

void after(tags::RegisterClassA, Slot slot, const ATOM &atom, const WNDCLASSA *lpWndClass)
{
    // The class name is read only when a structure was passed; a null one is journalled with an
    // empty name.
    const char *name = lpWndClass != nullptr ? or_empty(lpWndClass->lpszClassName) : "";
    write_line(slot, "RegisterClassA", what(name), failed(atom == 0));
}

void after(tags::CreateWindowExA, Slot slot, const HWND &made, DWORD, LPCSTR lpClassName, LPCSTR,
           DWORD, int X, int Y, int nWidth, int nHeight, HWND, HMENU, HINSTANCE, LPVOID)
{
    // Only a window that was really made is recorded; a null handle must not become a known
    // window.
    if (made != nullptr)
        names::window_made(made);
    write_line(slot,
               "CreateWindowExA",
               what(or_empty(lpClassName)),
               at(X, Y),
               nWidth,
               nHeight,
               failed(made == nullptr));
}

// ShowWindow returns whether the window was visible before, not whether it succeeded, so the line
// has no failure mark.
void after(tags::ShowWindow, Slot slot, const BOOL &, HWND, int nCmdShow)
{
    write_line(slot, "ShowWindow", nCmdShow);
}

void after(tags::UpdateWindow, Slot slot, const BOOL &, HWND)
{
    write_line(slot, "UpdateWindow");
}

void after(tags::DestroyWindow, Slot slot, const BOOL &done, HWND hWnd)
{
    // A window that could not be destroyed stays known, so names::is_window can still answer for
    // it in DefWindowProcA's line.
    if (done)
        names::window_gone(hWnd);
    write_line(slot, "DestroyWindow", failed(!done));
}

// Windows would now run the menu loop, a modal loop of its own that keeps the
// program's until a key ends it. The layer has none; the journal says one would run.
void after(tags::DefWindowProcA, Slot slot, const LRESULT &, HWND hWnd, UINT Msg, WPARAM wParam,
           LPARAM lParam)
{
    // Windows uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked off
    // first: 0xF103 becomes 0xF100, which is SC_KEYMENU. Any other message gives up the slot taken
    // as the call began, since it will have no line.
    if (Msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU && names::is_window(hWnd))
        write_line(slot, "MenuLoop", hex((unsigned long)lParam));
    else
        trace::drop_line(slot);
}

void after(tags::PostQuitMessage, Slot slot, const Nothing &, int nExitCode)
{
    write_line(slot, "PostQuitMessage", nExitCode);
}

void after(tags::MessageBoxA, Slot slot, const int &, HWND, LPCSTR lpText, LPCSTR lpCaption, UINT)
{
    // The caption comes first in the line, though the call takes the text first. Only the text
    // goes through what().
    write_line(slot, "MessageBoxA", or_empty(lpCaption), what(or_empty(lpText)));
}

// ---- the bordered window and its client area ----------------------------------------------

void after(tags::SetWindowLongA, Slot slot, const LONG &old, HWND, int nIndex, LONG dwNewLong)
{
    // The call returns the value it replaced, and 0 is read as failure. The cast to DWORD keeps a
    // style with its top bit set, such as WS_POPUP, from being widened as a negative number.
    write_line(slot, "SetWindowLongA", nIndex, hex((DWORD)dwNewLong), failed(old == 0));
}

void after(tags::SetWindowPos, Slot slot, const BOOL &done, HWND, HWND hWndInsertAfter, int X,
           int Y, int cx, int cy, UINT uFlags)
{
    // The insert-after handle may be a small constant in place of a window, so it is written as a
    // signed number: HWND_TOP gives 0.
    write_line(slot,
               "SetWindowPos",
               (long)(intptr_t)hWndInsertAfter,
               at(X, Y),
               cx,
               cy,
               hex(uFlags),
               failed(!done));
}

void after(tags::AdjustWindowRectEx, Slot slot, const BOOL &done, LPRECT lpRect, DWORD dwStyle,
           BOOL bMenu, DWORD dwExStyle)
{
    // The rectangle is both input and output, and by now it holds the result. A client area of 0 0
    // 640 480 with 8-pixel borders and a 23-pixel caption is written as -8 -31 648 488.
    write_line(slot,
               "AdjustWindowRectEx",
               hex(dwStyle),
               bMenu,
               hex(dwExStyle),
               placed(lpRect != nullptr ? lpRect : &NO_RECT),
               failed(!done));
}

void after(tags::GetClientRect, Slot slot, const BOOL &done, HWND, LPRECT lpRect)
{
    // The caller's rectangle is read only after success, when it is known to be filled.
    write_line(slot, "GetClientRect", rect(done ? *lpRect : NO_RECT), failed(!done));
}

// Runs ahead of the call because lpPoint is both input and output. The copy stays in point_given
// until the matching after() writes it; a null pointer counts as 0 0.
void before(tags::ClientToScreen, const HWND &, const LPPOINT &lpPoint)
{
    point_given = lpPoint != nullptr ? *lpPoint : POINT{0, 0};
}

void after(tags::ClientToScreen, Slot slot, const BOOL &done, HWND, LPPOINT lpPoint)
{
    const POINT out = lpPoint != nullptr ? *lpPoint : POINT{0, 0};
    // The point given is written as plain numbers, and only the returned one goes through at(), so
    // the entry's x and y are the result: given 0 0 and returned 192 113, they are 192 and 113.
    write_line(
        slot, "ClientToScreen", point_given.x, point_given.y, at(out.x, out.y), failed(!done));
}

void after(tags::SystemParametersInfoA, Slot slot, const BOOL &done, UINT uiAction, UINT uiParam,
           PVOID pvParam, UINT fWinIni)
{
    // After a success pvParam is read as a RECT whatever the action, which fits only actions that
    // answer with a rectangle, as SPI_GETWORKAREA does.
    write_line(slot,
               "SystemParametersInfoA",
               hex(uiAction),
               uiParam,
               fWinIni,
               rect(done ? *(const RECT *)pvParam : NO_RECT),
               failed(!done));
}

void after(tags::BeginPaint, Slot slot, const HDC &dc, HWND, LPPAINTSTRUCT lpPaint)
{
    // The paint rectangle is looked at only when a device context came back; otherwise the
    // structure may not be filled.
    write_line(slot,
               "BeginPaint",
               placed(dc != nullptr ? &lpPaint->rcPaint : &NO_RECT),
               failed(dc == nullptr));
}

void after(tags::EndPaint, Slot slot, const BOOL &, HWND, const PAINTSTRUCT *)
{
    write_line(slot, "EndPaint");
}

// ---- GDI: bitmaps and text ----------------------------------------------------------------

void after(tags::LoadImageA, Slot slot, const HANDLE &bitmap, HINSTANCE, LPCSTR name, UINT, int,
           int, UINT)
{
    // Ties the handle to the file name as passed. The lines of GetObjectA, SelectObject, BitBlt
    // and DeleteObject later find the name by handle.
    if (bitmap != nullptr)
        names::bitmap_loaded(bitmap, name);
    write_line(slot, "LoadImageA", what(or_empty(name)), failed(bitmap == nullptr));
}

void after(tags::GetObjectA, Slot slot, const int &written, HANDLE h, int, LPVOID)
{
    write_line(slot, "GetObjectA", what(names::bitmap(h)), failed(written == 0));
}

void after(tags::CreateCompatibleDC, Slot slot, const HDC &dc, HDC)
{
    if (dc != nullptr)
        names::memory_dc_made(dc);
    write_line(slot, "CreateCompatibleDC", failed(dc == nullptr));
}

void after(tags::SelectObject, Slot slot, const HGDIOBJ &before, HDC hdc, HGDIOBJ h)
{
    // SelectObject returns the object it displaced, null on failure. Recording the selection is
    // what lets BitBlt's line find the bitmap from its source context alone.
    if (before != nullptr)
        names::selected(hdc, h, before);
    write_line(slot, "SelectObject", what(names::bitmap(h)), failed(before == nullptr));
}

void after(tags::BitBlt, Slot slot, const BOOL &done, HDC hdc, int x, int y, int cx, int cy,
           HDC hdcSrc, int x1, int y1, DWORD)
{
    // The source is named in two steps: the context gives the bitmap selected in it, and the
    // bitmap gives its file name. A failed copy gets no mark here; it only skips names::copied
    // below.
    write_line(
        slot, "BitBlt", at(x, y), cx, cy, what(names::bitmap(names::bitmap_in(hdcSrc))), x1, y1);
    if (done)
        names::copied(hdc, hdcSrc);
}

void after(tags::DeleteDC, Slot slot, const BOOL &done, HDC hdc)
{
    if (done)
        names::memory_dc_deleted(hdc);
    write_line(slot, "DeleteDC", failed(!done));
}

void after(tags::DeleteObject, Slot slot, const BOOL &done, HGDIOBJ ho)
{
    // The null test comes first so that a null handle is never called the brush, whatever
    // GetStockObject answers.
    const bool stock = ho != nullptr && ho == layer::win32::GetStockObject(BLACK_BRUSH);
    // Written before names::bitmap_deleted, because the line still needs the bitmap's name.
    write_line(slot, "DeleteObject", what(stock ? "brush" : names::bitmap(ho)), failed(!done));
    if (done)
        names::bitmap_deleted(ho);
}

void after(tags::SetTextColor, Slot slot, const COLORREF &, HDC, COLORREF color)
{
    // The call returns the former colour, which is ignored; the line shows the one being set.
    write_line(slot, "SetTextColor", colour(color));
}

void after(tags::SetBkColor, Slot slot, const COLORREF &, HDC, COLORREF color)
{
    write_line(slot, "SetBkColor", colour(color));
}

void after(tags::TextOutA, Slot slot, const BOOL &, HDC, int x, int y, LPCSTR lpString, int c)
{
    // The string need not end in a zero, so the count goes with it: "Instructions" is written with
    // 12.
    write_line(slot, "TextOutA", at(x, y), text(lpString, c));
}

// ---- DirectDraw: the device ---------------------------------------------------------------

void after(tags::DirectDrawCreateEx, Slot slot, const HRESULT &hr, GUID *, LPVOID *, REFIID,
           IUnknown *)
{
    write_line(slot, "DirectDrawCreateEx", failed(hr != DD_OK));
}

void after(tags::IDirectDraw7_Release, Slot slot, const ULONG &, IDirectDraw7 *)
{
    write_line(slot, "Release", what("device"));
}

void after(tags::IDirectDraw7_SetCooperativeLevel, Slot slot, const HRESULT &hr, IDirectDraw7 *,
           HWND, DWORD flags)
{
    write_line(slot, "SetCooperativeLevel", hex(flags), failed(hr != DD_OK));
}

void after(tags::IDirectDraw7_SetDisplayMode, Slot slot, const HRESULT &hr, IDirectDraw7 *,
           DWORD width, DWORD height, DWORD bpp, DWORD refresh_hz, DWORD flags)
{
    write_line(slot, "SetDisplayMode", width, height, bpp, refresh_hz, flags, failed(hr != DD_OK));
}

// A surface the device had no memory for is not a failed call in the journal: the
// arguments were right.
void after(tags::IDirectDraw7_CreateSurface, Slot slot, const HRESULT &hr, IDirectDraw7 *,
           LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **out, IUnknown *outer)
{
    // Checks the arguments before desc is read further; ddsCaps holds a meaning only when
    // DDSD_CAPS is set.
    const bool asked =
        desc != nullptr && out != nullptr && outer == nullptr && (desc->dwFlags & DDSD_CAPS);
    const bool primary = asked && (desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE);
    const bool offscreen = asked && !primary && (desc->ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN);
    const bool fails = hr != DD_OK && hr != DDERR_OUTOFMEMORY;
    // *out is read only after success. "offscreen" is a first name, which a BitBlt from a loaded
    // bitmap may replace.
    if (hr == DD_OK)
        names::surface_made(*out, primary ? "primary" : "offscreen");
    if (primary) {
        // The count field is valid only with its flag; without it the primary has 0 back buffers.
        const DWORD backs = (desc->dwFlags & DDSD_BACKBUFFERCOUNT) ? desc->dwBackBufferCount : 0;
        write_line(slot, "CreateSurface", what("primary"), backs, failed(fails));
    } else if (offscreen) {
        write_line(
            slot, "CreateSurface", what("offscreen"), desc->dwWidth, desc->dwHeight, failed(fails));
    } else {
        // Neither kind was properly asked for, so there is no size or count to show, and the line
        // says failed whatever hr is.
        write_line(slot, "CreateSurface", failed(true));
    }
}

void after(tags::IDirectDraw7_CreateClipper, Slot slot, const HRESULT &hr, IDirectDraw7 *, DWORD,
           LPDIRECTDRAWCLIPPER *, IUnknown *)
{
    write_line(slot, "CreateClipper", failed(hr != DD_OK));
}

void after(tags::IDirectDraw7_RestoreAllSurfaces, Slot slot, const HRESULT &hr, IDirectDraw7 *)
{
    write_line(slot, "RestoreAllSurfaces", failed(hr != DD_OK));
}

// ---- DirectDraw: surfaces and clippers ----------------------------------------------------

void after(tags::IDirectDrawSurface7_Release, Slot slot, const ULONG &, IDirectDrawSurface7 *self)
{
    // The last reference may be gone by now, so self must not be dereferenced here, only handed to
    // the name lookup.
    write_line(slot, "Release", what(names::surface(self)));
}

void after(tags::IDirectDrawSurface7_GetAttachedSurface, Slot slot, const HRESULT &hr,
           IDirectDrawSurface7 *self, LPDDSCAPS2, IDirectDrawSurface7 **out)
{
    // Links the back buffer to the surface it came from; *out is read only after success.
    if (hr == DD_OK)
        names::back_given(self, *out);
    write_line(slot, "GetAttachedSurface", what("back"), failed(hr != DD_OK));
}

void after(tags::IDirectDrawSurface7_BltFast, Slot slot, const HRESULT &hr, IDirectDrawSurface7 *,
           DWORD x, DWORD y, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD flags)
{
    // A null src_rect means the whole source, so its size is taken from the surface: a 20 x 20 one
    // gives 0 0 20 20. With no source at all the rectangle stays 0 0 0 0. The cast relies on src
    // being the layer's own Surface.
    RECT r = NO_RECT;
    if (src != nullptr && src_rect != nullptr)
        r = *src_rect;
    else if (src != nullptr)
        r = RECT{0,
                 0,
                 static_cast<layer::Surface *>(src)->pixels()->w,
                 static_cast<layer::Surface *>(src)->pixels()->h};
    write_line(slot, "BltFast", at(x, y), what(names::surface(src)), rect(r), flags, outcome(hr));
}

void after(tags::IDirectDrawSurface7_Flip, Slot slot, const HRESULT &hr, IDirectDrawSurface7 *,
           IDirectDrawSurface7 *, DWORD)
{
    write_line(slot, "Flip", outcome(hr));
}

void after(tags::IDirectDrawSurface7_GetDC, Slot slot, const HRESULT &hr, IDirectDrawSurface7 *self,
           HDC *out)
{
    // Ties the context to its surface, since a later BitBlt has only the context to hand to
    // names::copied.
    if (hr == DD_OK)
        names::surface_dc_opened(*out, self);
    write_line(slot, "GetDC", what(names::surface(self)), outcome(hr));
}

void after(tags::IDirectDrawSurface7_ReleaseDC, Slot slot, const HRESULT &hr,
           IDirectDrawSurface7 *self, HDC dc)
{
    // If the release failed, the context is still open and keeps its tie to the surface.
    if (hr == DD_OK)
        names::surface_dc_closed(dc);
    write_line(slot, "ReleaseDC", what(names::surface(self)), failed(hr != DD_OK));
}

void after(tags::IDirectDrawSurface7_Blt, Slot slot, const HRESULT &hr, IDirectDrawSurface7 *self,
           LPRECT dest_rect, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD flags, LPDDBLTFX)
{
    // Without a source, as in a colour fill, src_rect has no meaning and is passed on as null even
    // if the caller gave one.
    write_line(slot,
               "Blt",
               names::surface(self),
               placed(dest_rect),
               what(names::surface(src)),
               rect(src != nullptr ? src_rect : nullptr),
               hex(flags),
               outcome(hr));
}

void after(tags::IDirectDrawSurface7_SetClipper, Slot slot, const HRESULT &hr,
           IDirectDrawSurface7 *self, LPDIRECTDRAWCLIPPER clipper)
{
    // A null clipper takes the current one off the surface, so the line tells the two cases apart.
    write_line(slot,
               "SetClipper",
               what(names::surface(self)),
               clipper != nullptr ? "clipper" : "null",
               failed(hr != DD_OK));
}

void after(tags::IDirectDrawSurface7_IsLost, Slot slot, const HRESULT &hr,
           IDirectDrawSurface7 *self)
{
    // Only a loss is marked; any other error leaves the line without a tail.
    write_line(slot, "IsLost", what(names::surface(self)), trace::lost(hr == DDERR_SURFACELOST));
}

void after(tags::IDirectDrawClipper_Release, Slot slot, const ULONG &, IDirectDrawClipper *)
{
    write_line(slot, "Release", what("clipper"));
}

void after(tags::IDirectDrawClipper_SetHWnd, Slot slot, const HRESULT &hr, IDirectDrawClipper *,
           DWORD flags, HWND)
{
    write_line(slot, "SetHWnd", flags, failed(hr != DD_OK));
}

}  // namespace layer::traced

namespace seam {

using layer::traced::point_given;
// Makes reset_traced_lines_state and traced_lines_state in namespace seam. The macros use the bare
// variable name, so each listed variable needs a using declaration like the one above.
STATE_OF_FILE(traced_lines, TRACED_LINES_STATE)

}  // namespace seam
