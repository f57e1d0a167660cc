#pragma once
// A guard for a call that must return at once but could wait for ever (opening a FIFO, reading
// a terminal): when the time runs out before the guard goes, the test program ends with a
// failure that names what it waited for, instead of hanging the test run.
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace tovran::testing_support {

class Deadline {
public:
    Deadline(unsigned seconds, const char* waiting_for) {
        what_ = waiting_for;
        previous_ = std::signal(SIGALRM, expired);
        ::alarm(seconds);
    }
    ~Deadline() {
        ::alarm(0);
        std::signal(SIGALRM, previous_);
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    static void expired(int) {
        static const char head[] = "\nFAILED: still waiting after the deadline: ";
        (void)!::write(2, head, sizeof head - 1);
        (void)!::write(2, what_, std::strlen(what_));
        (void)!::write(2, "\n", 1);
        ::_exit(1);
    }
    static inline const char* what_ = "";
    void (*previous_)(int) = SIG_DFL;
};

}  // namespace tovran::testing_support
