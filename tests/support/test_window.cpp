/*
 * Registers a class and opens its window, titled with the class name; both checks are EXPECT, so
 * creation is tried even after registration fails.
 */
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

HWND open_test_window(const char *class_name, WNDPROC proc, DWORD style, int w, int h)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = class_name;
    EXPECT_NE(RegisterClassA(&wc), 0) << class_name;
    HWND window = CreateWindowExA(
        0, class_name, class_name, style, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr) << class_name;
    return window;
}
