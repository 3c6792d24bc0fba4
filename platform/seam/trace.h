// The journal and failure on demand of the test seam, as its boundary
// (traced_calls.cpp) writes and asks them: seam sources only.
//
// A line is one call: write_line(slot, "BltFast", trace::at(x, y), trace::what(name),
// trace::rect(r), flags, trace::outcome(bad, lost)). Each part after the call's name is
// written once into the line, after a space; the parts that are also entry fields
// (at, placed, what, text, colour) fill them from the same value.
#ifndef BLOKFALL_PLATFORM_SEAM_TRACE_H
#define BLOKFALL_PLATFORM_SEAM_TRACE_H

#include "platform/layer/faults.h"
#include "platform/win32.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace layer::trace {

// ---- the parts of a line --------------------------------------------------------
// Plain numbers are written in decimal, plain strings as they are.

// A position: "x y", and the entry's x and y.
template <class T>
struct At {
    T x, y;
};
template <class T>
constexpr At<T> at(T x, T y)
{
    return At<T>{x, y};
}
// "left top right bottom", or "null"; placed: its left and top are the entry's x and y.
struct Rect {
    RECT r;
    bool null;
    bool placed;
};
constexpr Rect rect(const RECT &r)
{
    return Rect{r, false, false};
}
constexpr Rect rect(const RECT *r)
{
    return Rect{r != nullptr ? *r : RECT{}, r == nullptr, false};
}
constexpr Rect placed(const RECT *r)
{
    return Rect{r != nullptr ? *r : RECT{}, r == nullptr, true};
}
// The name the line gives (source, object, file), which is also the entry's `what`.
struct What {
    const char *name;
};
constexpr What what(const char *name)
{
    return What{name};
}
// Counted bytes: "count text", the text up to the count or a zero byte; the entry's
// `count`, and its `what` with all count bytes.
struct Text {
    const char *bytes;
    int count;
};
constexpr Text text(const char *bytes, int count)
{
    return Text{bytes, count};
}
// "0x..." in as few digits as it takes.
struct Hex {
    unsigned long v;
};
constexpr Hex hex(unsigned long v)
{
    return Hex{v};
}
// A COLORREF as "0x00bbggrr", which is also the entry's `what`.
struct Colour {
    COLORREF c;
};
constexpr Colour colour(COLORREF c)
{
    return Colour{c};
}
// A word at the end, only when it applies: " failed", " lost".
struct Tail {
    bool on;
    const char *word;
};
constexpr Tail failed(bool on)
{
    return Tail{on, "failed"};
}
constexpr Tail lost(bool on)
{
    return Tail{on, "lost"};
}
// A call that may fail or find its surface lost: " failed" first, else " lost".
constexpr Tail outcome(bool failed, bool lost)
{
    return failed ? Tail{true, "failed"} : Tail{lost, "lost"};
}

// ---- the journal (trace.cpp) -------------------------------------------------------

// A line's place, taken as the call begins, so that what the call makes in turn (the
// window procedure's own calls) comes after it.
struct Slot {
    bool on;
    size_t index;
    uint64_t clearing;  // the journal's clearings when it was taken
};
Slot begin_line();
// The call made no line after all.
void drop_line(Slot slot);

// The entry being written; lines never nest.
bool start(Slot slot, const char *call);
void put_signed(long long v);
void put_unsigned(unsigned long long v);
void put(const char *s);
void put(const Rect &r);
void put(What w);
void put(Text t);
void put(Hex h);
void put(Colour c);
void put(Tail t);
void set_at(long x, long y);
void finish(Slot slot);

template <class T>
requires std::is_integral_v<T>
void put(T v)
{
    if constexpr (std::is_signed_v<T>)
        put_signed(v);
    else
        put_unsigned(v);
}
template <class T>
void put(At<T> a)
{
    put(a.x);
    put(a.y);
    set_at((long)a.x, (long)a.y);
}

template <class... Parts>
void write_line(Slot slot, const char *call, const Parts &...parts)
{
    if (!start(slot, call))
        return;
    (put(parts), ...);
    finish(slot);
}

// Whether the journal is on: names are only read for it.
bool journal_on();

// ---- failure on demand (trace.cpp) -----------------------------------------------------

// The seam asked for this kind of call to fail now; each ask is used up by one call.
bool fails(Fault kind);
bool fails_image(const char *file_name);

// A seam reset, before the seam's lists put every value back: one more clearing, so
// that no line's place taken before it is taken for one after.
void reset();

}  // namespace layer::trace

#endif
