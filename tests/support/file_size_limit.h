#pragma once
// A disk that takes the first bytes of every file and refuses the rest: while `run` runs, the
// limit of the file size makes every write past `bytes` fail (with the signal it would send
// ignored).
#include <sys/resource.h>

#include <csignal>

namespace tovran::testing_support {

// False when the limit could not be set (then `run` did not run).
template <class F>
bool With_file_size_limit(rlim_t bytes, F&& run) {
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0) return false;
    rlimit small = saved;
    small.rlim_cur = bytes;
    auto* previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
        std::signal(SIGXFSZ, previous_handler);
        return false;
    }
    run();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);
    return true;
}

}  // namespace tovran::testing_support
