// Deliberately the game's own generator, not the C library's rand, which
// differs between Linux and Windows: one seed plays the same game on both.
// A 32-bit xorshift: one word of state, shifts and exclusive ors only, so
// every compiler gives the same draws, and a period of 2^32 - 1.
#include "game/chance.h"

#include "game/state.h"

#include <cstdlib>
#include <ctime>

// Xorshift never leaves zero, so seed 0 starts here instead.
static const uint32_t zero_seed_word = 0x9E3779B9u;

// Words 1 to 2^32 - 1 come out; 2^32 - 1 is 3 past a multiple of 7, so the
// three highest words are drawn again rather than favour 0, 1 and 2.
static const uint32_t fair_words = 0xFFFFFFFFu - 0xFFFFFFFFu % 7;

// A one-to-one mix of the seed's bits, so that the seeds of two neighbouring
// seconds start far apart; only 0 mixes to 0.
static uint32_t spread(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

static uint32_t next_word()
{
    uint32_t x = chance_word;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    chance_word = x;
    return x;
}

// The whole setting must be digits and fit 32 bits; 0 when it does not.
static int parse_seed(const char *text, uint32_t *seed)
{
    uint64_t n = 0;
    if (*text == '\0')
        return 0;
    for (const char *c = text; *c != '\0'; c++) {
        if (*c < '0' || *c > '9')
            return 0;
        n = n * 10 + static_cast<uint64_t>(*c - '0');
        if (n > 0xFFFFFFFFu)
            return 0;
    }
    *seed = static_cast<uint32_t>(n);
    return 1;
}

uint32_t chance_seed_at_start()
{
    uint32_t seed = 0;
    const char *setting = std::getenv("BLOKFALL_SEED");
    if (setting != NULL && parse_seed(setting, &seed))
        return seed;
    return static_cast<uint32_t>(std::time(NULL));
}

void seed_chance(uint32_t seed)
{
    chance_word = seed == 0 ? zero_seed_word : spread(seed);
}

int draw_piece()
{
    for (;;) {
        uint32_t w = next_word() - 1;
        if (w < fair_words)
            return static_cast<int>(w % 7);
    }
}
