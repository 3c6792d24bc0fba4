// The game's own chance: every piece and every colour of a lost game's well
// comes from here, so that one seed plays the same game on Linux and Windows.
#ifndef BLOKFALL_GAME_CHANCE_H
#define BLOKFALL_GAME_CHANCE_H

#include <cstdint>

// The seed init_game starts the game with: BLOKFALL_SEED=<n> (decimal, 0 to
// 4294967295) when that is set, for tests and replays; otherwise the calendar
// time in seconds, as designed. A setting that is not such a number is ignored.
uint32_t chance_seed_at_start();
// Starts the draws anew: a seed gives the same draws on every platform.
// Called once by init_game; tests call it to know the pieces to come.
void seed_chance(uint32_t seed);
// 0 to 6, each with the same chance. Draws are made only after seed_chance.
int draw_piece();

#endif
