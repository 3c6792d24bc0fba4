// A part's variables, listed once per file beside the types they hold: type, name,
// dimensions, value at program start. The file's definitions, its reset and the
// reset test's table are all made from its list, so none can be left out of one.
#ifndef BLOKFALL_PLATFORM_STATE_LIST_H
#define BLOKFALL_PLATFORM_STATE_LIST_H

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace state_list {

// One listed variable as the reset test sees it. Plain ones (bytes only) can be
// scribbled over and compared; the rest hold what only their own code can copy.
struct Entry {
    const char *name;
    void *at;
    size_t size;
    bool plain;
};

template <typename T>
void move_into(T &to, T &from)
{
    to = std::move(from);
}

template <typename T, size_t N>
void move_into(T (&to)[N], T (&from)[N])
{
    for (size_t i = 0; i < N; i++)
        move_into(to[i], from[i]);
}

// Fresh holds the start value as its member value. Plain values are made over zeros and
// copied, padding and all, as the program's image holds them at start.
template <typename Fresh, typename T>
void put_back(T &to)
{
    if constexpr (std::is_trivially_copyable_v<T>) {
        alignas(Fresh) unsigned char zeros[sizeof(Fresh)] = {};
        const Fresh *fresh = new (zeros) Fresh;
        std::memcpy(&to, &fresh->value, sizeof to);
    } else {
        Fresh fresh{};
        move_into(to, fresh.value);
    }
}

}  // namespace state_list

#define STATE_DEFINE(type, name, dims, start) type name dims = start;
#define STATE_RESET(type, name, dims, start) \
    {                                        \
        struct Fresh {                       \
            type value dims = start;         \
        };                                   \
        state_list::put_back<Fresh>(name);   \
    }
#define STATE_ENTRY(type, name, dims, start) \
    into.push_back(                          \
        state_list::Entry{#name, &(name), sizeof(name), std::is_trivially_copyable_v<type>});

// A file's reset and its entries, from its list; declared by the part's state.h.
#define STATE_OF_FILE(file, LIST)                           \
    void reset_##file##_state()                             \
    {                                                       \
        LIST(STATE_RESET)                                   \
    }                                                       \
    void file##_state(std::vector<state_list::Entry> &into) \
    {                                                       \
        LIST(STATE_ENTRY)                                   \
    }

// A file's variables kept for the process, from a list of their own: defined from it and
// in the reset test's table, never reset.
#define KEPT_OF_FILE(file, LIST)                           \
    void file##_kept(std::vector<state_list::Entry> &into) \
    {                                                      \
        LIST(STATE_ENTRY)                                  \
    }

// A part's reset and table, from the list of its files (FILES(X) names each once).
#define STATE_RESET_FILE(file) reset_##file##_state();
#define STATE_TAKE_FILE(file) file##_state(all);
#define STATE_OF_PART(reset_part, part_table, FILES)                                       \
    void reset_part(){FILES(STATE_RESET_FILE)} std::vector<state_list::Entry> part_table() \
    {                                                                                      \
        std::vector<state_list::Entry> all;                                                \
        FILES(STATE_TAKE_FILE)                                                             \
        return all;                                                                        \
    }

#endif
