// The journal's names for the objects the game holds. Entries are never erased, only
// marked gone: a frame step that opens and closes the back buffer's context, or a
// restore that loads the tiles again, allocates nothing once each has run.
#include "platform/seam/object_names.h"
#include "platform/seam/state.h"

#include <string>
#include <unordered_map>

namespace {

struct Bitmap {
    std::string file;
    bool loaded;
};
struct MemoryDc {
    bool live;
    HGDIOBJ holds;
};
using SurfaceNames = std::unordered_map<const void *, std::string>;
using Backs = std::unordered_map<const void *, const void *>;
using SurfaceDcs = std::unordered_map<HDC, const void *>;
using Bitmaps = std::unordered_map<const void *, Bitmap>;
using MemoryDcs = std::unordered_map<HDC, MemoryDc>;

// backs: each primary's back buffer, once given. surface_dcs: what each surface context
// draws into, null once released. memory_dcs: what each memory context holds, a loaded
// bitmap or null. default_bitmap: what a fresh memory context holds, learnt from the
// first SelectObject into one.
#define OBJECT_NAMES_STATE(X)             \
    X(SurfaceNames, surface_names, , {})  \
    X(Backs, backs, , {})                 \
    X(SurfaceDcs, surface_dcs, , {})      \
    X(Bitmaps, bitmaps, , {})             \
    X(MemoryDcs, memory_dcs, , {})        \
    X(HGDIOBJ, default_bitmap, , nullptr) \
    X(HWND, live_window, , nullptr)
OBJECT_NAMES_STATE(STATE_DEFINE)

}  // namespace

namespace layer::names {

void surface_made(const IDirectDrawSurface7 *surface, const char *kind)
{
    surface_names[surface] = kind;
    backs.erase(surface);
}

void back_given(const IDirectDrawSurface7 *primary, const IDirectDrawSurface7 *back)
{
    const void *&known = backs[primary];
    if (known == back)
        return;
    known = back;
    surface_names[back] = "back";
}

const char *surface(const IDirectDrawSurface7 *surface)
{
    if (surface == nullptr)
        return "null";
    const auto it = surface_names.find(surface);
    return it != surface_names.end() ? it->second.c_str() : "unnamed";
}

void surface_dc_opened(HDC dc, const IDirectDrawSurface7 *surface)
{
    surface_dcs[dc] = surface;
}

void surface_dc_closed(HDC dc)
{
    const auto it = surface_dcs.find(dc);
    if (it != surface_dcs.end())
        it->second = nullptr;
}

void bitmap_loaded(HANDLE bitmap, const char *file_name)
{
    Bitmap &b = bitmaps[bitmap];
    b.file = file_name;  // in place: the same file again allocates nothing
    b.loaded = true;
}

void bitmap_deleted(HGDIOBJ bitmap)
{
    const auto it = bitmaps.find(bitmap);
    if (it != bitmaps.end())
        it->second.loaded = false;
}

const char *bitmap(HGDIOBJ bitmap)
{
    if (bitmap != nullptr && bitmap == default_bitmap)
        return "default";
    const auto it = bitmaps.find(bitmap);
    return it != bitmaps.end() && it->second.loaded ? it->second.file.c_str() : "null";
}

void memory_dc_made(HDC dc)
{
    memory_dcs[dc] = MemoryDc{true, nullptr};
}

void memory_dc_deleted(HDC dc)
{
    const auto it = memory_dcs.find(dc);
    if (it != memory_dcs.end())
        it->second = MemoryDc{false, nullptr};
}

void selected(HDC dc, HGDIOBJ bitmap, HGDIOBJ before)
{
    const auto it = memory_dcs.find(dc);
    if (it == memory_dcs.end())
        return;
    if (it->second.holds == nullptr)
        default_bitmap = before;
    it->second.holds = bitmap == default_bitmap ? nullptr : bitmap;
}

HGDIOBJ bitmap_in(HDC dc)
{
    const auto it = memory_dcs.find(dc);
    return it != memory_dcs.end() && it->second.live ? it->second.holds : nullptr;
}

void copied(HDC to, HDC from)
{
    const auto dc = surface_dcs.find(to);
    const auto b = bitmaps.find(bitmap_in(from));
    if (dc == surface_dcs.end() || dc->second == nullptr || b == bitmaps.end())
        return;
    surface_names[dc->second] = b->second.file;
}

void window_made(HWND window)
{
    live_window = window;
}

void window_gone(HWND window)
{
    if (window == live_window)
        live_window = nullptr;
}

bool is_window(HWND window)
{
    return window != nullptr && window == live_window;
}

}  // namespace layer::names

namespace seam {

STATE_OF_FILE(object_names, OBJECT_NAMES_STATE)

}  // namespace seam
