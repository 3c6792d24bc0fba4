// Clippers: the window whose client area Blt to the primary keeps to.
#include "platform/layer/clipper.h"

#include "platform/layer/display_device.h"
#include "platform/layer/layer.h"
#include "platform/layer/window.h"
#include "platform/state_list.h"

namespace {

// Keeps the live clippers in a fixed table of slots and counts the references on each. The
// constructor enters a clipper and the destructor takes it out, so the table follows the objects'
// lifetimes. clipper_born records nothing when the table is full, so clipper_room has to be asked
// before one is made, as Device::CreateClipper does.
constexpr int MAX_CLIPPERS = 8;
#define CLIPPER_STATE(X) X(layer::Clipper *, clippers, [MAX_CLIPPERS], {})
CLIPPER_STATE(STATE_DEFINE)

}  // namespace

namespace layer {

STATE_OF_FILE(clipper, CLIPPER_STATE)

Clipper::Clipper()
{
    clipper_born(this);
}

Clipper::~Clipper()
{
    clipper_gone(this);
}

ULONG Clipper::Release()
{
    // Worked out first, because drop_ref may delete this object.
    const ULONG left = refs_ > 0 ? refs_ - 1 : 0;
    drop_ref();
    return left;
}

void Clipper::drop_ref()
{
    if (refs_ == 0 || --refs_ > 0)
        return;
    delete this;
}

void Clipper::destroy()
{
    delete this;
}

HRESULT Clipper::SetHWnd(DWORD flags, HWND hWnd)
{
    const bool bad = flags != 0 || window_of(hWnd) == nullptr;
    const bool fails = bad;
    if (fails)
        return bad ? DDERR_INVALIDPARAMS : DDERR_GENERIC;
    hwnd_ = hWnd;
    return DD_OK;
}

bool clipper_room()
{
    for (Clipper *c : clippers)
        if (c == nullptr)
            return true;
    return false;
}

void clipper_born(Clipper *c)
{
    for (Clipper *&slot : clippers)
        if (slot == nullptr) {
            slot = c;
            return;
        }
}

void clipper_gone(Clipper *c)
{
    for (Clipper *&slot : clippers)
        if (slot == c)
            slot = nullptr;
}

int live_clippers()
{
    int n = 0;
    for (Clipper *c : clippers)
        n += c != nullptr;
    return n;
}

void clippers_reset()
{
    // destroy ignores the reference count; the destructor empties the slot being visited, whose
    // pointer the loop has already copied.
    for (Clipper *c : clippers)
        if (c != nullptr)
            c->destroy();
}

}  // namespace layer
