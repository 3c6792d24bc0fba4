// What the boundary (platform/boundary.h) hands each call to: the layer's own
// function of the same name, and the layer's DirectDraw objects behind the
// game's interfaces. Game code never sees it.
#ifndef BLOKFALL_PLATFORM_LAYER_CALLS_H
#define BLOKFALL_PLATFORM_LAYER_CALLS_H

#include "platform/boundary.h"
#include "platform/win32.h"

// The layer's side of each Windows function. What it calls of its own by the
// Windows name goes through the boundary, as the game's calls do.
namespace layer::win32 {
#define DECLARE_LAYER_CALL(result, name, parameters, arguments, fault, journal) \
    result name parameters;
BOUNDARY_FUNCTIONS(DECLARE_LAYER_CALL)
#undef DECLARE_LAYER_CALL
}  // namespace layer::win32

namespace layer {

class DeviceObject : public IDirectDraw7 {
public:
    virtual ULONG Release() = 0;
    virtual HRESULT SetCooperativeLevel(HWND hWnd, DWORD flags) = 0;
    virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh_hz,
                                   DWORD flags) = 0;
    virtual HRESULT CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **out,
                                  IUnknown *outer) = 0;
    virtual HRESULT CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER *out, IUnknown *outer) = 0;
    virtual HRESULT RestoreAllSurfaces() = 0;

protected:
    ~DeviceObject() = default;
};

class SurfaceObject : public IDirectDrawSurface7 {
public:
    virtual ULONG Release() = 0;
    virtual HRESULT GetAttachedSurface(LPDDSCAPS2 caps, IDirectDrawSurface7 **out) = 0;
    virtual HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7 *src, LPRECT src_rect,
                            DWORD flags) = 0;
    virtual HRESULT Flip(IDirectDrawSurface7 *target, DWORD flags) = 0;
    virtual HRESULT GetDC(HDC *out) = 0;
    virtual HRESULT ReleaseDC(HDC dc) = 0;
    virtual HRESULT Blt(LPRECT dest_rect, IDirectDrawSurface7 *src, LPRECT src_rect, DWORD flags,
                        LPDDBLTFX fx) = 0;
    virtual HRESULT SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    virtual HRESULT IsLost() = 0;

protected:
    ~SurfaceObject() = default;
};

class ClipperObject : public IDirectDrawClipper {
public:
    virtual ULONG Release() = 0;
    virtual HRESULT SetHWnd(DWORD flags, HWND hWnd) = 0;

protected:
    ~ClipperObject() = default;
};

// The layer's object behind what the game holds.
inline DeviceObject *object(IDirectDraw7 *p)
{
    return static_cast<DeviceObject *>(p);
}
inline SurfaceObject *object(IDirectDrawSurface7 *p)
{
    return static_cast<SurfaceObject *>(p);
}
inline ClipperObject *object(IDirectDrawClipper *p)
{
    return static_cast<ClipperObject *>(p);
}

}  // namespace layer

// Puts one of the lists' entries in the direct boundary: straight to the layer.
#define DIRECT_FUNCTION(result, name, parameters, arguments, fault, journal) \
    result name parameters                                                   \
    {                                                                        \
        return layer::win32::name arguments;                                 \
    }
#define DIRECT_METHOD(result, interface, name, parameters, arguments, fault, journal) \
    result interface::name parameters {                                               \
        return layer::object(this)->name arguments;                                   \
    }

#endif
