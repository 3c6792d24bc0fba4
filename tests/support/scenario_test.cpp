/*
 * Turns the calls in a test body into closures queued in steps_, which run_winmain feeds to
 * WinMain's idle callback. Each idle moment calls the front step once and drops it when it returns
 * true, so steps take effect in queue order with the main loop running between them. Calling
 * advance directly acts at once, so during a run it belongs inside a step.
 */
#include "tests/support/scenario_test.h"

#include "game/chance.h"

void ScenarioTest::SetUp()
{
    fresh_process_state();
    folder_ = std::make_unique<TempFolder>("scenario");
    dir_ = folder_->path();
    write_flat_assets(dir_);
    in_folder_ = std::make_unique<InFolder>(dir_);
}

void ScenarioTest::TearDown()
{
    seam::on_idle(nullptr);
    // The working folder is left before folder_ goes, the reverse of the order in SetUp.
    in_folder_.reset();
    folder_.reset();
}

void ScenarioTest::play_in(const fs::path &dir)
{
    // Back where the test started first, so that the way out leads there.
    in_folder_.reset();
    in_folder_ = std::make_unique<InFolder>(dir);
    dir_ = dir;
}

void ScenarioTest::then(Step step)
{
    steps_.push_back(std::move(step));
}

void ScenarioTest::act(std::function<void()> action)
{
    then([action] {
        action();
        return true;
    });
}

void ScenarioTest::key(UINT vk)
{
    act([vk] { seam::press_key(vk); });
}

void ScenarioTest::keys(std::initializer_list<UINT> vks)
{
    for (UINT vk : vks)
        key(vk);
}

void ScenarioTest::advance(uint32_t ms)
{
    seam::advance_clock(ms);
    now_ms_ += ms;
}

void ScenarioTest::idle_ms(int ms)
{
    // Shared because the closure outlives this call. With ms = 2, two idle moments move the clock
    // and a third only ends the step.
    auto left = std::make_shared<int>(ms);
    then([this, left] {
        if (*left <= 0)
            return true;
        *left -= 1;
        advance(1);
        return false;
    });
}

void ScenarioTest::watch_timed_frames(int ms, std::vector<uint64_t> *times)
{
    auto left = std::make_shared<int>(ms);
    auto seen = std::make_shared<size_t>(SIZE_MAX);
    then([this, left, seen, times] {
        // This call comes right after the pass at now_ms().
        size_t n = flips();
        // Compared before the countdown ends the step, so a flip in the last pass still counts;
        // SIZE_MAX means there is no earlier reading.
        if (*seen != SIZE_MAX && n > *seen)
            times->push_back(now_ms());
        *seen = n;
        if (*left <= 0)
            return true;
        *left -= 1;
        advance(1);
        return false;
    });
}

void ScenarioTest::until(std::function<bool()> cond, std::function<void()> action)
{
    then([cond, action] {
        // Tested first, so action may not run at all.
        if (cond())
            return true;
        action();
        return false;
    });
}

void ScenarioTest::seed(uint32_t s)
{
    act([s] { seed_chance(s); });
}

int ScenarioTest::run_winmain(uint32_t start_ms, std::function<void()> after_reset, long max_idle)
{
    idle_calls_ = 0;
    now_ms_ = start_ms;
    // Restarted together with the count, since the new run begins on a reset seam.
    flip_reader_ = JournalReader{};
    flip_count_ = 0;
    int result = run_winmain_on_seam(
        [this] {
            idle_calls_ += 1;
            // One step per idle moment: a step that posts nothing lets an idle
            // pass run after it.
            if (!steps_.empty()) {
                // Popped after the call, so the closure stays alive while it runs.
                if (steps_.front()())
                    steps_.pop_front();
                return;
            }
            ADD_FAILURE() << "the script ran out before the program ended";
            seam::request_close();
        },
        start_ms,
        max_idle,
        after_reset,
        command_line_.c_str());
    // What a run did not get to is not the next run's.
    steps_.clear();
    return result;
}

size_t ScenarioTest::flips() const
{
    flip_reader_.read_new([this](const seam::JournalEntry &e) { flip_count_ += e.call == "Flip"; });
    return flip_count_;
}
