// Where the visible page goes in the window: as large as fits, 4:3 kept, centred.
#include "platform/sdl/layer.h"

#include <gtest/gtest.h>

namespace {

TEST(Present, PageFitsTheOutputWithItsShapeKept) {
    struct Case {
        int out_w, out_h;
        SDL_Rect expect;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},        // pixel for pixel
        {1024, 768, {0, 0, 1024, 768}},      // scaled, same shape
        {1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
        {800, 800, {0, 100, 800, 600}},      // bars above and below
        {641, 480, {0, 0, 640, 480}},        // the odd pixel goes to the bar
    };
    for (const Case &c : cases) {
        const SDL_Rect r = layer::fit_page(c.out_w, c.out_h, 640, 480);
        EXPECT_EQ(r.x, c.expect.x) << c.out_w << " x " << c.out_h;
        EXPECT_EQ(r.y, c.expect.y) << c.out_w << " x " << c.out_h;
        EXPECT_EQ(r.w, c.expect.w) << c.out_w << " x " << c.out_h;
        EXPECT_EQ(r.h, c.expect.h) << c.out_w << " x " << c.out_h;
    }
}

}  // namespace
