// Counts the program's operator new calls during one step. Only for a test
// program of its own: linking it replaces the global operator new.
#ifndef BLOKFALL_TESTS_SUPPORT_NEW_COUNTER_H
#define BLOKFALL_TESTS_SUPPORT_NEW_COUNTER_H

// How many times operator new ran while step ran.
int news_during(void (*step)());

#endif
