// Heap allocations counted while a stretch of code runs: malloc, calloc,
// realloc, the aligned kinds and so operator new, whoever calls them (the
// game, the layer, SDL and the libraries below it). Only for a program of its
// own: linking it replaces the C library's allocator entry points. In a
// sanitizer build the sanitizer owns those, and its allocation hook counts.
#ifndef BLOKFALL_TESTS_SUPPORT_ALLOC_COUNTER_H
#define BLOKFALL_TESTS_SUPPORT_ALLOC_COUNTER_H

void start_counting_allocations();
// The allocations since the start; counting stops.
long stop_counting_allocations();

// How many allocations step made.
long allocations_during(void (*step)());

#endif
