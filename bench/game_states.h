// The whole game set up headless on the test seam, and the screen states the
// frame step is measured in.
#ifndef BLOKFALL_BENCH_GAME_STATES_H
#define BLOKFALL_BENCH_GAME_STATES_H

#include <string>

// A fresh folder with the game's files, drawn by the assets program.
std::string make_data_dir();
// Into the folder, a fresh layer with the journal off, then Init: window,
// display, score file, bitmaps, font and the first frame. False on failure.
bool start_game(const std::string &data_dir);

enum class Screen { Running, Idle, Paused };
const char *screen_name(Screen s);
// Sets the game variables for that screen; the Running one has the well
// filled up to row 3 and a piece entering that falls a row without locking.
// Called before every frame, so every frame does the same work.
void set_screen(Screen s);

// What one frame of that screen writes, by the journal of one frame: the
// background, the tiles and the text cells, in bytes of RGB565.
long frame_pixel_bytes(Screen s);

#endif
