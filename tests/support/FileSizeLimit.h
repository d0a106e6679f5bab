#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Runs `write` in a child process whose files may grow to `bytes` at most, a full disk that holds
// even for root, with SIGXFSZ left to end the process as it does by default. The child's wait
// status: exited with 0 when `write` answered true; -1 when there was no child.
inline int writeWithFileSizeLimit(rlim_t bytes, const std::function<bool()>& write) {
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(write() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

} // namespace testsupport
