/*
 * Replaces the global operator new and delete with malloc and free, counting news only while a
 * step runs.
 */
#include "tests/support/new_counter.h"

#include <cstdlib>
#include <new>

namespace {
bool counting = false;
int news = 0;
}  // namespace

void *operator new(std::size_t size)
{
    if (counting)
        news++;
    // malloc(0) may return null, which would pass for exhausted memory.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

int news_during(void (*step)())
{
    news = 0;
    counting = true;
    step();
    counting = false;
    return news;
}
