#include "tests/support/child.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

// Failed assertions of the running test so far.
static int failures_so_far()
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr)
        return 0;
    int n = 0;
    for (int i = 0; i < test->result()->total_part_count(); i++)
        n += test->result()->GetTestPartResult(i).failed();
    return n;
}

pid_t fork_child(const std::function<int()> &body)
{
    // Output still buffered now would otherwise come out twice.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child != 0)
        return child;
    const int failures_before = failures_so_far();
    int code = CHILD_FAILED;
    try {
        code = body();
    } catch (...) {
        code = CHILD_FAILED;
    }
    if (failures_so_far() > failures_before)
        code = CHILD_FAILED;
    // The child's failure messages, then out without the parent's exit handlers.
    std::fflush(nullptr);
    _exit(code);
}

int wait_child(pid_t child)
{
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child to wait for";
        return -1;
    }
    return status;
}

IgnoredSignal::IgnoredSignal(int signal) : signal_(signal)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(signal_, &ignore, &before_);
}

IgnoredSignal::~IgnoredSignal()
{
    sigaction(signal_, &before_, nullptr);
}
