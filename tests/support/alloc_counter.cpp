/*
 * Counts heap allocations over a stretch of code by putting a counter in front of the allocator.
 * Two atomics hold the shared state, a switch and a total, and the allocating entry points call
 * note, which adds one only while the switch is on. A caller starts the count, runs its code and
 * stops it, or hands a function to allocations_during, which does all three. Under the address
 * sanitizer a hook calls note; otherwise the functions here do so and pass the request to glibc.
 * Frees are not counted.
 */
#include "tests/support/alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// Both are initialised at compile time, so an allocation made before main, while other globals are
// still being built, finds them ready.
static std::atomic<bool> counting{false};
static std::atomic<long> counted{0};

static void note()
{
    if (counting.load(std::memory_order_relaxed))
        counted.fetch_add(1, std::memory_order_relaxed);
}

void start_counting_allocations()
{
    // The total is zeroed before the switch goes on; the other way round, an allocation on another
    // thread could be counted and then wiped.
    counted = 0;
    counting = true;
}

long stop_counting_allocations()
{
    counting = false;
    return counted;
}

long allocations_during(void (*step)())
{
    start_counting_allocations();
    step();
    return stop_counting_allocations();
}

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer's allocator serves every malloc and operator new; replacing
// them would hide the heap from it, so its hook does the counting.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void *,
                                                                           size_t),
                                                         void (*on_free)(const volatile void *));

static void on_malloc(const volatile void *, size_t)
{
    note();
}

static void on_free(const volatile void *)
{}

// Initialising this constant is what installs the hooks, as part of program start; its value is
// not read.
[[maybe_unused]] static const int hooks_installed =
    __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);

#else

// Counting entry points that hand over to glibc's own allocator.
extern "C" {
void *__libc_malloc(size_t size) noexcept;
void *__libc_calloc(size_t count, size_t size) noexcept;
void *__libc_realloc(void *p, size_t size) noexcept;
void *__libc_memalign(size_t alignment, size_t size) noexcept;
void __libc_free(void *p) noexcept;
}

extern "C" void *malloc(size_t size) noexcept
{
    note();
    return __libc_malloc(size);
}

extern "C" void *calloc(size_t count, size_t size) noexcept
{
    note();
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *p, size_t size) noexcept
{
    // A realloc counts as one allocation, whether the block grows, shrinks or stays where it is.
    note();
    return __libc_realloc(p, size);
}

extern "C" void free(void *p) noexcept
{
    __libc_free(p);
}

extern "C" void *memalign(size_t alignment, size_t size) noexcept
{
    note();
    return __libc_memalign(alignment, size);
}

extern "C" void *aligned_alloc(size_t alignment, size_t size) noexcept
{
    note();
    return __libc_memalign(alignment, size);
}

extern "C" int posix_memalign(void **out, size_t alignment, size_t size) noexcept
{
    note();
    void *p = __libc_memalign(alignment, size);
    // The failure is told by the return value, and *out is left as it was.
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}

// operator new through the malloc above, so that it is counted once.
static void *new_block(size_t size)
{
    // operator new must give a real pointer even for size 0, where malloc may return null, so one
    // byte is asked for.
    void *p = malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void *operator new(size_t size)
{
    return new_block(size);
}
void *operator new[](size_t size)
{
    return new_block(size);
}
void *operator new(size_t size, const std::nothrow_t &) noexcept
{
    // The nothrow form hands malloc's null to the caller instead of throwing.
    return malloc(size == 0 ? 1 : size);
}
void *operator new[](size_t size, const std::nothrow_t &) noexcept
{
    return malloc(size == 0 ? 1 : size);
}
void operator delete(void *p) noexcept
{
    free(p);
}
void operator delete[](void *p) noexcept
{
    free(p);
}
void operator delete(void *p, size_t) noexcept
{
    free(p);
}
void operator delete[](void *p, size_t) noexcept
{
    free(p);
}

#endif
