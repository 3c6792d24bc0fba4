// The opening several scenarios share: five red squares laid side by side
// across the bottom, which clears two rows; the sixth piece is the straight.
#ifndef BLOKFALL_TESTS_SUPPORT_SQUARES_H
#define BLOKFALL_TESTS_SUPPORT_SQUARES_H

#include "tests/support/scenario_test.h"

#include "game/state.h"

class SquaresGame : public ScenarioTest {
protected:
    // Journal length just before the key that locks the fifth square.
    size_t before_clearing_lock_ = 0;

    void drop_square(int shift)
    {
        for (int i = 0; i < (shift < 0 ? -shift : shift); i++)
            key(shift < 0 ? VK_LEFT : VK_RIGHT);
        // Rows 1-2 to rows 16-17: fifteen falls.
        for (int i = 0; i < 15; i++)
            key(VK_DOWN);
    }

    void open_with_five_squares()
    {
        seed(seed_for_pieces({0, 0, 0, 0, 0, 1}));
        key(VK_RETURN);
        const int shifts[5] = {-4, -2, 0, 2, 4};
        for (int s = 0; s < 5; s++) {
            drop_square(shifts[s]);
            if (s == 4)
                act([this] { before_clearing_lock_ = mark(); });
            key(VK_DOWN);  // the lock
        }
    }
};

#endif
