// The seam's boundary, made from platform/boundary.h: failure on demand, the call,
// then its journal line (traced_lines.cpp) in the place it took as it began.
#include "platform/seam/traced_calls.h"

#include "platform/layer/calls.h"
#include "platform/layer/display_device.h"
#include "platform/layer/win32_extra.h"
#include "platform/seam/lost_surfaces.h"

#include <type_traits>

namespace layer::traced {

namespace {

// ---- the kind of failure asked for, by the table's fault column -----------------------

template <class... Arguments>
bool asked_none(const Arguments &...)
{
    return false;
}
#define ASKED_KIND(kind)                    \
    template <class... Arguments>           \
    bool asked_##kind(const Arguments &...) \
    {                                       \
        return trace::fails(Fault::kind);   \
    }
LAYER_FAULTS(ASKED_KIND)
#undef ASKED_KIND

bool asked_LoadImage(HINSTANCE, LPCSTR name, UINT, int, int, UINT)
{
    return name != nullptr && trace::fails_image(name);
}

// Only a surface the device would make at all can be asked to fail.
bool asked_CreateSurface(IDirectDraw7 *, LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **out,
                         IUnknown *outer)
{
    if (desc == nullptr || out == nullptr || outer != nullptr || !(desc->dwFlags & DDSD_CAPS))
        return false;
    if (desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE)
        return trace::fails(Fault::CreatePrimarySurface);
    if (desc->ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN)
        return trace::fails(Fault::CreateOffscreenSurface);
    return false;
}

// ---- what a call asked to fail answers: 0 or null, DDERR_GENERIC for DirectDraw --------

template <class Tag, class R, class... Arguments>
R failure(Tag, R usual, const Arguments &...)
{
    return usual;
}

HRESULT failure(tags::DirectDrawCreateEx, HRESULT, GUID *const &, LPVOID *const &lplpDD, REFIID,
                IUnknown *const &)
{
    if (lplpDD != nullptr)
        *lplpDD = nullptr;
    return DDERR_GENERIC;
}

HRESULT failure(tags::IDirectDraw7_CreateClipper, HRESULT usual, IDirectDraw7 *const &,
                const DWORD &, LPDIRECTDRAWCLIPPER *const &out, IUnknown *const &)
{
    if (out != nullptr)
        *out = nullptr;
    return usual;
}

// A failed restore is the one the game meets: the display cannot be had in this mode.
HRESULT failure(tags::IDirectDraw7_RestoreAllSurfaces, HRESULT, IDirectDraw7 *const &)
{
    return DDERR_WRONGMODE;
}

// ---- what a call not asked to fail answers: the layer's, but for a lost surface -------

template <class Tag, class Call, class... Arguments>
auto answer(Tag, Call call, const Arguments &...)
{
    return call();
}

// A call that touches a lost surface's pixels answers so, and draws nothing.
template <class Call>
HRESULT unless_lost(bool lost, Call call)
{
    return lost ? DDERR_SURFACELOST : call();
}

// A copy needs both sides: either one lost loses it.
bool copy_lost(IDirectDrawSurface7 *dst, IDirectDrawSurface7 *src)
{
    return src != nullptr && (lost::is_lost(dst, false) || lost::is_lost(src, false));
}

template <class Call>
HRESULT answer(tags::IDirectDrawSurface7_Flip, Call call, IDirectDrawSurface7 *const &self,
               IDirectDrawSurface7 *const &, const DWORD &)
{
    return unless_lost(lost::is_lost(self, true), call);
}

template <class Call>
HRESULT answer(tags::IDirectDrawSurface7_Blt, Call call, IDirectDrawSurface7 *const &self,
               const LPRECT &, IDirectDrawSurface7 *const &src, const LPRECT &, const DWORD &,
               const LPDDBLTFX &)
{
    return unless_lost(copy_lost(self, src), call);
}

template <class Call>
HRESULT answer(tags::IDirectDrawSurface7_BltFast, Call call, IDirectDrawSurface7 *const &self,
               const DWORD &, const DWORD &, IDirectDrawSurface7 *const &src, const LPRECT &,
               const DWORD &)
{
    return unless_lost(copy_lost(self, src), call);
}

template <class Call>
HRESULT answer(tags::IDirectDrawSurface7_GetDC, Call call, IDirectDrawSurface7 *const &self,
               HDC *const &out)
{
    return unless_lost(out != nullptr && lost::is_lost(self, false), call);
}

template <class Call>
HRESULT answer(tags::IDirectDrawSurface7_IsLost, Call call, IDirectDrawSurface7 *const &self)
{
    return unless_lost(lost::is_lost(self, true), call);
}

template <class Call>
HRESULT answer(tags::IDirectDraw7_RestoreAllSurfaces, Call call, IDirectDraw7 *const &)
{
    if (!lost::restorable())
        return DDERR_WRONGMODE;
    const HRESULT result = call();
    if (result == DD_OK)
        lost::restored();
    return result;
}

template <class Call>
HRESULT answer(tags::IDirectDraw7_SetCooperativeLevel, Call call, IDirectDraw7 *const &,
               const HWND &, const DWORD &)
{
    const DWORD before = display_level();
    const HRESULT result = call();
    if (result == DD_OK)
        lost::level_set(before, display_level());
    return result;
}

template <class Call>
HRESULT answer(tags::IDirectDraw7_CreateSurface, Call call, IDirectDraw7 *const &,
               const LPDDSURFACEDESC2 &, IDirectDrawSurface7 **const &out, IUnknown *const &)
{
    const HRESULT result = call();
    if (result == DD_OK)
        lost::made(*out);
    return result;
}

template <class Call>
ULONG answer(tags::IDirectDrawSurface7_Release, Call call, IDirectDrawSurface7 *const &)
{
    const ULONG refs = call();
    if (refs == 0)
        lost::released();
    return refs;
}

// ---- one traced call --------------------------------------------------------------------

template <class R, class Tag, class Call, class Ask, class... Arguments>
R traced(Tag tag, typename Returned<R>::type usual_failure, Call call, Ask ask,
         const Arguments &...arguments)
{
    const trace::Slot slot = trace::begin_line();
    before(tag, arguments...);
    if constexpr (std::is_void_v<R>) {
        call();
        after(tag, slot, Nothing{}, arguments...);
    } else {
        const R result =
            ask() ? failure(tag, usual_failure, arguments...) : answer(tag, call, arguments...);
        after(tag, slot, result, arguments...);
        return result;
    }
}

}  // namespace

}  // namespace layer::traced

#define BOUNDARY_WITH_SELF(...) (this __VA_OPT__(, ) __VA_ARGS__)

// A quiet call goes straight to the layer; a journalled one is traced. A method's
// fault, failure and line take its object first.
#define TRACED_quiet(result, tag, call, fault, usual, arguments) return call;
#define TRACED_line(result, tag, call, fault, usual, arguments) \
    return layer::traced::traced<result>(                       \
        tag{},                                                  \
        usual,                                                  \
        [&] { return call; },                                   \
        [&] { return layer::traced::asked_##fault arguments; }, \
        BOUNDARY_BARE arguments);

#define TRACED_FUNCTION(result, name, parameters, arguments, fault, journal) \
    result name parameters                                                   \
    {                                                                        \
        TRACED_##journal(result,                                             \
                         layer::traced::tags::name,                          \
                         layer::win32::name arguments,                       \
                         fault,                                              \
                         layer::traced::Returned<result>::type{},            \
                         arguments)                                          \
    }
#define TRACED_METHOD(result, interface, name, parameters, arguments, fault, journal)       \
    result interface::name parameters {                                                     \
        TRACED_##journal(result, layer::traced::tags::interface##_##name,                   \
                         layer::object(this)->name arguments, fault, (result)DDERR_GENERIC, \
                         BOUNDARY_WITH_SELF arguments)                                      \
    }

BOUNDARY_FUNCTIONS(TRACED_FUNCTION)
BOUNDARY_METHODS(TRACED_METHOD)
BOUNDARY_PRESENTS(TRACED_METHOD)
