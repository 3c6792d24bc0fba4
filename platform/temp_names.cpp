/*
 * Builds the temporary name for a save and recognises such names afterwards, with small helpers
 * for C strings. Maker and recogniser share temp_infix and temp_letters. Changing either constant
 * means files left under the former shape may no longer be recognised.
 */
#include "platform/temp_names.h"

#include <cstdio>
#include <cstring>

namespace {

const char temp_infix[] = ".new";
constexpr std::size_t temp_letters = 6;

}  // namespace

bool make_temp_name(const char *target, unsigned long long seed, char *out, std::size_t size)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    char drawn[temp_letters + 1];
    for (std::size_t i = 0; i < temp_letters; i++) {
        // Each letter from the high bits of a step of a 64-bit generator.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // sizeof letters counts the closing zero, so one is taken off: the remainder runs from 0
        // to 35.
        drawn[i] = letters[(seed >> 33) % (sizeof letters - 1)];
    }
    drawn[temp_letters] = 0;
    int written = std::snprintf(out, size, "%s%s-%s", target, temp_infix, drawn);
    // snprintf returns the length it wanted, so a result of size or more means the name was cut.
    return written > 0 && static_cast<std::size_t>(written) < size;
}

bool is_leftover_temp_name(const char *entry, const char *base)
{
    const std::size_t base_length = std::strlen(base);
    const std::size_t infix_length = sizeof temp_infix - 1;
    if (std::strncmp(entry, base, base_length) != 0 ||
        std::strncmp(entry + base_length, temp_infix, infix_length) != 0)
        return false;
    const char *rest = entry + base_length + infix_length;
    // For base "scores", both "scores.new" and "scores.new-a1b2c3" match; "scores.new-a1" does
    // not.
    return rest[0] == 0 || (rest[0] == '-' && std::strlen(rest + 1) == temp_letters);
}

const char *base_name_of(const char *name)
{
    const char *base = name;
    for (const char *c = name; *c != 0; c++)
        if (*c == '/' || *c == '\\')
            base = c + 1;
    return base;
}

bool copy_name(char *to, std::size_t size, const char *from)
{
    std::size_t length = std::strlen(from);
    if (length >= size)
        return false;
    // One byte more than the length, to take the closing zero along.
    std::memcpy(to, from, length + 1);
    return true;
}
