// The journal's names for the objects the game holds, from what the seam's boundary
// has seen pass: a bitmap goes by its file as passed to LoadImageA, however long; a
// surface by its kind ("primary", "back", "offscreen") until a BitBlt from a bitmap
// names it after that bitmap's file. Seam sources only.
#ifndef BLOKFALL_PLATFORM_SEAM_OBJECT_NAMES_H
#define BLOKFALL_PLATFORM_SEAM_OBJECT_NAMES_H

#include "platform/win32.h"

namespace layer::names {

// ---- surfaces ------------------------------------------------------------------------
void surface_made(const IDirectDrawSurface7 *surface, const char *kind);
// GetAttachedSurface's answer: named "back" the first time this primary gives it.
void back_given(const IDirectDrawSurface7 *primary, const IDirectDrawSurface7 *back);
// "null" for none, "unnamed" for one never seen.
const char *surface(const IDirectDrawSurface7 *surface);
// GetDC's context draws into the surface until ReleaseDC.
void surface_dc_opened(HDC dc, const IDirectDrawSurface7 *surface);
void surface_dc_closed(HDC dc);

// ---- bitmaps and memory contexts ----------------------------------------------------------
void bitmap_loaded(HANDLE bitmap, const char *file_name);
void bitmap_deleted(HGDIOBJ bitmap);
// A loaded bitmap's file, "default" for what a fresh memory context holds, else "null".
const char *bitmap(HGDIOBJ bitmap);
void memory_dc_made(HDC dc);
void memory_dc_deleted(HDC dc);
// A SelectObject that worked: the context now holds `bitmap`, and held `before`.
void selected(HDC dc, HGDIOBJ bitmap, HGDIOBJ before);
// The loaded bitmap a context holds, null for none (or the default one).
HGDIOBJ bitmap_in(HDC dc);
// A BitBlt that worked: the surface behind `to` takes the name of the bitmap in `from`.
void copied(HDC to, HDC from);

// ---- the window ------------------------------------------------------------------------
void window_made(HWND window);
void window_gone(HWND window);
bool is_window(HWND window);

}  // namespace layer::names

#endif
