// The journal note each call of the layer makes for the test seam. Only the seam
// build (BLOKFALL_TEST_SEAM) writes any (the seam's trace.cpp); in the shipped layer
// the notes compile to nothing. What the layer asks of the seam is in hooks.h.
//
// A note is one call: LAYER_NOTE("BltFast", trace::at(x, y), trace::what(name),
// trace::rect(r), flags, trace::outcome(bad, lost)). Each part after the call's name is
// written once into the line, after a space; the parts that are also entry fields
// (at, placed, what, text, colour) fill them from the same value.
#ifndef BLOKFALL_PLATFORM_SEAM_TRACE_H
#define BLOKFALL_PLATFORM_SEAM_TRACE_H

#include "platform/win32.h"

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

// ---- the journal (trace.cpp, seam build only; the shipped layer never calls these) ----

// Starts an entry for the call; false when the journal is off.
bool begin(const char *call);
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
void end();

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
void note(const char *call, const Parts &...parts)
{
    if (!begin(call))
        return;
    (put(parts), ...);
    end();
}

// ---- the journal's names for objects (trace.cpp) --------------------------------------
// A bitmap goes by its file as passed to LoadImageA, however long; a surface by its kind
// ("primary", "back", "offscreen") until a BitBlt from a bitmap names it after that
// bitmap's file. Only the seam build keeps names: the shipped layer has no journal.

#ifdef BLOKFALL_TEST_SEAM
void name(const void *object, const char *name);
// The object takes the source's name.
void name_after(const void *object, const void *source);
void forget_name(const void *object);
// The object's name for a note, "null" for none.
const char *name_of(const void *object);
#else
// Always inlined, so that no build of the shipped layer, unoptimised ones included,
// keeps a symbol of the seam.
[[gnu::always_inline]] inline void name(const void *, const char *)
{}
[[gnu::always_inline]] inline void name_after(const void *, const void *)
{}
[[gnu::always_inline]] inline void forget_name(const void *)
{}
[[gnu::always_inline]] inline const char *name_of(const void *)
{
    return "";
}
#endif

}  // namespace layer::trace

#ifdef BLOKFALL_TEST_SEAM
namespace layer::trace {
// A seam reset: no entries, no names, no failures asked for, the journal on.
void reset();
}  // namespace layer::trace
// One journal entry for the call.
#define LAYER_NOTE(...) ::layer::trace::note(__VA_ARGS__)
#else
// Nothing evaluated, nothing emitted; the parts are still checked and count as used.
#define LAYER_NOTE(...) ((void)sizeof(::layer::trace::note(__VA_ARGS__), 0))
#endif

#endif
