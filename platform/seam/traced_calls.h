// The seam's boundary (traced_calls.cpp), made from platform/boundary.h: each call
// asks whether it is to fail, runs (or fails), and then writes its journal line in
// the place it took as it began (traced_lines.cpp). Seam sources only.
#ifndef BLOKFALL_PLATFORM_SEAM_TRACED_CALLS_H
#define BLOKFALL_PLATFORM_SEAM_TRACED_CALLS_H

#include "platform/boundary.h"
#include "platform/seam/trace.h"

namespace layer::traced {

// One type a call, to pick the call's own line, failure and fault.
namespace tags {
#define BOUNDARY_FUNCTION_TAG(result, name, parameters, arguments, fault, journal) \
    struct name {};
#define BOUNDARY_METHOD_TAG(result, interface, name, parameters, arguments, fault, journal) \
    struct interface##_##name {};
BOUNDARY_FUNCTIONS(BOUNDARY_FUNCTION_TAG)
BOUNDARY_METHODS(BOUNDARY_METHOD_TAG)
BOUNDARY_PRESENTS(BOUNDARY_METHOD_TAG)
#undef BOUNDARY_FUNCTION_TAG
#undef BOUNDARY_METHOD_TAG
}  // namespace tags

// What a call without a result returns to its line.
struct Nothing {};
template <class R>
struct Returned {
    using type = R;
};
template <>
struct Returned<void> {
    using type = Nothing;
};

// Before the call: what its line needs that the call changes (most need nothing).
template <class Tag, class... Arguments>
void before(Tag, const Arguments &...)
{}
void before(tags::ClientToScreen, const HWND &hWnd, const LPPOINT &lpPoint);

// After the call: its line, and what the journal's names learn from it.
#define BOUNDARY_AFTER_quiet(...)
#define BOUNDARY_AFTER_line(tag, result, ...) \
    void after(tag, trace::Slot slot, const Returned<result>::type &returned, __VA_ARGS__);
#define BOUNDARY_BARE(...) __VA_ARGS__
#define BOUNDARY_FUNCTION_AFTER(result, name, parameters, arguments, fault, journal) \
    BOUNDARY_AFTER_##journal(tags::name, result, BOUNDARY_BARE parameters)
#define BOUNDARY_SELF(interface, ...) interface *self __VA_OPT__(, ) __VA_ARGS__
#define BOUNDARY_METHOD_AFTER(result, interface, name, parameters, arguments, fault, journal) \
    BOUNDARY_AFTER_##journal(                                                                 \
        tags::interface##_##name, result, BOUNDARY_SELF(interface, BOUNDARY_BARE parameters))
BOUNDARY_FUNCTIONS(BOUNDARY_FUNCTION_AFTER)
BOUNDARY_METHODS(BOUNDARY_METHOD_AFTER)
BOUNDARY_PRESENTS(BOUNDARY_METHOD_AFTER)
#undef BOUNDARY_FUNCTION_AFTER
#undef BOUNDARY_METHOD_AFTER

}  // namespace layer::traced

#endif
