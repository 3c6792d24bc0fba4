// The meaning of every key, by virtual-key code.
#include "game/key_commands.h"

#include "game/life_cycle.h"
#include "game/moves.h"
#include "game/state.h"
#include "render/frame.h"
#include "scores/file.h"
#include "scores/table.h"

static void key_pause()
{
    // Pause while no game runs does nothing and draws nothing.
    if (playing != 1)
        return;
    if (paused == 1) {
        paused = 0;
        // Lifted so that the frame step puts it back. It is not tested: a
        // piece moved while paused may resume on settled cells and lock at once.
        lift_current_block();
    } else {
        paused = 1;
    }
    render_frame();
}

static void key_level(int step)
{
    // The level is chosen between games only; the change shows from the
    // next timed mark on.
    if (playing != 0)
        return;
    if (step > 0 && level >= 10)
        return;
    if (step < 0 && level <= 1)
        return;
    level += step;
    next_score += 10 * step;
    render_frame();
}

void key_command(HWND hWnd, WPARAM key)
{
    switch (key) {
    case VK_ESCAPE:
        // Saves mid-game and mid-entry alike; after DestroyWindow nothing
        // here may touch the display, which Cleanup has released. A save
        // that failed has left its message for Cleanup to show.
        savehiscores();
        DestroyWindow(hWnd);
        return;
    case VK_BACK:
        if (enteringhiscore == 1)
            backspace_hiscore_char();
        render_frame();
        return;
    case VK_RETURN:
        if (enteringhiscore == 0) {
            new_game();
        } else {
            end_hiscore_entry();
            render_frame();
        }
        return;
    case VK_PAUSE:
        key_pause();
        return;
    // The arrows act whatever the game's state, on the hidden last piece too.
    case VK_LEFT:
        move_block(-1);
        render_frame();
        return;
    case VK_UP:
        rot_block();
        render_frame();
        return;
    case VK_RIGHT:
        move_block(1);
        render_frame();
        return;
    case VK_DOWN:
        render_frame();
        return;
    case VK_DELETE:
        if (enteringhiscore == 0 && playing == 0 && game_over == 0) {
            clearhiscores();
            render_frame();
        }
        return;
    case VK_ADD:
    case VK_OEM_PLUS:
        key_level(1);
        return;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        key_level(-1);
        return;
    default:
        // Letters arrive as the codes of capitals, so names are upper case.
        if (enteringhiscore == 1 && key >= 32 && key <= 127)
            capture_hiscore_char(static_cast<int>(key));
        render_frame();
        return;
    }
}
