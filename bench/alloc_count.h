// Heap allocations counted while a stretch of code runs: malloc, calloc,
// realloc, the aligned kinds and operator new, whoever calls them (the game,
// the layer, SDL and the libraries below it).
#ifndef BLOKFALL_BENCH_ALLOC_COUNT_H
#define BLOKFALL_BENCH_ALLOC_COUNT_H

void start_counting_allocations();
// The allocations since the start; counting stops.
long stop_counting_allocations();

#endif
