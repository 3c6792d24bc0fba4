// Tests that fork or change how signals are taken.
#ifndef BLOKFALL_TESTS_SUPPORT_CHILD_H
#define BLOKFALL_TESTS_SUPPORT_CHILD_H

#include <csignal>
#include <functional>

#include <sys/types.h>

// What a child ends with when its body threw or a test assertion failed in it.
enum { CHILD_FAILED = 99 };

// Forks; the child runs body and ends with _exit(body's result) whatever it
// meets, so it never runs on into the test framework or the parent's exit
// handlers. Returns the child's pid to the parent.
pid_t fork_child(const std::function<int()> &body);
// Waits for that child and returns its status as waitpid reports it; -1, with
// the test failed, when the wait fails.
int wait_child(pid_t child);

// The signal is ignored while this lives; afterwards it is taken as before.
class IgnoredSignal {
public:
    explicit IgnoredSignal(int signal);
    ~IgnoredSignal();
    IgnoredSignal(const IgnoredSignal &) = delete;
    IgnoredSignal &operator=(const IgnoredSignal &) = delete;

private:
    int signal_;
    struct sigaction before_;
};

#endif
