// Xlib's error handlers seen from a test, apart from the layer's headers, whose
// Windows names Xlib's own would clash with.
#ifndef BLOKFALL_TESTS_PLATFORM_X_ERROR_PROBE_H
#define BLOKFALL_TESTS_PLATFORM_X_ERROR_PROBE_H

#include <vector>

namespace probe {

// Xlib's codes, from its headers.
extern const unsigned char bad_window, bad_match, bad_alloc;
extern const unsigned char send_event, map_window, put_image, create_window;

// The test's handler, which notes each error it hears, becomes Xlib's.
void install_recorder();
// Whether Xlib's handler now is another than the recorder.
bool another_handler_set();
// An error as the server reports it, handed to Xlib's handler now.
void report(unsigned char error_code, unsigned char request_code);
// What the recorder heard: error code * 256 + request code.
std::vector<int> &heard();

}  // namespace probe

#endif
