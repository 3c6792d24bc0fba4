// The layer's clippers (clipper.cpp): which window's client area Blt to the primary
// keeps to, from a fixed pool.
#ifndef BLOKFALL_PLATFORM_LAYER_CLIPPER_H
#define BLOKFALL_PLATFORM_LAYER_CLIPPER_H

#include "platform/layer/calls.h"

namespace layer {

class Clipper final : public ClipperObject {
public:
    Clipper();
    Clipper(const Clipper &) = delete;
    Clipper &operator=(const Clipper &) = delete;

    ULONG Release() override;
    HRESULT SetHWnd(DWORD flags, HWND hWnd) override;

    void add_ref()
    {
        refs_++;
    }
    void drop_ref();
    void destroy();
    HWND window() const
    {
        return hwnd_;
    }

private:
    ~Clipper();

    ULONG refs_ = 1;
    HWND hwnd_ = nullptr;
};

// Room for one more clipper.
bool clipper_room();
void clipper_born(Clipper *c);
void clipper_gone(Clipper *c);
int live_clippers();
void clippers_reset();

}  // namespace layer

#endif
