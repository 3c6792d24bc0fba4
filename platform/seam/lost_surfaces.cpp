// Which surfaces are lost, and at which level each was made; a fixed table, so a frame
// step that finds its display lost and restores it allocates nothing here.
#include "platform/seam/lost_surfaces.h"

#include "platform/layer/display_device.h"
#include "platform/layer/picture.h"
#include "platform/layer/surface.h"
#include "platform/layer/window.h"
#include "platform/layer/window_border.h"
#include "platform/seam/state.h"

namespace {

// One for each surface the layer can hold at once.
constexpr int RECORDS = layer::MAX_SURFACES;
struct Record {
    const layer::Surface *surface;
    DWORD level;
    bool lost;
};
#define LOST_SURFACES_STATE(X) X(Record, records, [RECORDS], {})
LOST_SURFACES_STATE(STATE_DEFINE)

layer::Surface *surface_of(IDirectDrawSurface7 *s)
{
    return static_cast<layer::Surface *>(layer::object(s));
}

Record *record_of(const layer::Surface *s)
{
    for (Record &r : records)
        if (r.surface == s)
            return &r;
    return nullptr;
}

void record(const layer::Surface *s)
{
    Record *r = record_of(s);
    if (r == nullptr)
        r = record_of(nullptr);
    if (r != nullptr)
        *r = Record{s, layer::display_level(), false};
}

bool marked_lost(const layer::Surface *s)
{
    const Record *r = s != nullptr ? record_of(s) : nullptr;
    return r != nullptr && r->lost;
}

// Memory again, filled with garbage; the window's primary is then shown as it holds
// it, and its window is to paint again.
void fill_with_garbage(layer::Surface *s)
{
    const pixels::Image *image = s->pixels();
    layer::ready_to_draw(image);
    for (int y = 0; y < image->h; y++) {
        auto *row = (uint16_t *)((uint8_t *)image->pixels + (ptrdiff_t)y * image->pitch);
        for (int x = 0; x < image->w; x++)
            row[x] = layer::lost::garbage_pixel(x, y);
    }
    if (s->kind() != layer::Surface::Kind::window)
        return;
    layer::show_client(image, nullptr, -1);
    if (layer::Window *w = layer::current_window())
        layer::invalidate(w, nullptr, true);
}

}  // namespace

namespace seam {
STATE_OF_FILE(lost_surfaces, LOST_SURFACES_STATE)
}  // namespace seam

namespace layer::lost {

void lose_all()
{
    for (const Surface *s : live_surfaces())
        if (s != nullptr) {
            if (record_of(s) == nullptr)
                record(s);
            record_of(s)->lost = true;
        }
}

bool is_lost(IDirectDrawSurface7 *surface, bool with_back)
{
    const Surface *s = surface != nullptr ? surface_of(surface) : nullptr;
    return s != nullptr && (marked_lost(s) || (with_back && marked_lost(s->back())));
}

void made(IDirectDrawSurface7 *surface)
{
    const Surface *s = surface_of(surface);
    record(s);
    if (s->back() != nullptr)
        record(s->back());
}

// A record of a surface gone is dropped, before its address can be a new surface's.
void released()
{
    for (Record &r : records) {
        bool live = false;
        for (const Surface *s : live_surfaces())
            live = live || (s != nullptr && s == r.surface);
        if (!live)
            r = Record{};
    }
}

void level_set(DWORD before, DWORD after)
{
    if (before == 0 || before == after)
        return;
    lose_all();
    show_whole_next();
}

bool restorable()
{
    for (const Record &r : records)
        if (r.surface != nullptr && r.lost && r.level != display_level())
            return false;
    return true;
}

void restored()
{
    for (Surface *s : live_surfaces())
        if (s != nullptr && marked_lost(s)) {
            record_of(s)->lost = false;
            fill_with_garbage(s);
        }
    show_whole_next();
}

uint16_t garbage_pixel(int x, int y)
{
    return ((x >> 2) ^ (y >> 2)) & 1 ? 0xF81F : 0x39E7;
}

}  // namespace layer::lost
