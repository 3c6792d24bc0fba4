// The one way a test on the seam opens a window of its own: a class over the
// test's procedure, then a window of it at the desktop's corner.
#ifndef BLOKFALL_TESTS_SUPPORT_TEST_WINDOW_H
#define BLOKFALL_TESTS_SUPPORT_TEST_WINDOW_H

#include "platform/win32.h"

// Registers class_name over proc (a failure fails the test) and makes a
// window of it, w x h at (0, 0) in the given style; null, with the test
// failed, when the window cannot be made.
HWND open_test_window(const char *class_name, WNDPROC proc, DWORD style, int w, int h);

#endif
