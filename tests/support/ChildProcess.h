#pragma once

#include <functional>

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zaruvi::test {

// Failure paths that a privileged user never meets on the file system (CI runs as root) are made real in
// a child process: a file-size limit, or the rights of an ordinary user. The child runs `body` and ends
// at once, so nothing of the test program's state is torn down twice.

// What the child does before `body`.
struct ChildLimits {
    long fileSizeLimit = -1;   // bytes one file may grow to; -1 for none
    bool unprivileged = false; // run as the user "nobody" when started as root
};

// The child's answer: `body`'s result, or false when the child did not end normally.
inline bool RunInChild(const ChildLimits& limits, const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (limits.fileSizeLimit >= 0) {
            // Over the limit a write fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(limits.fileSizeLimit), rlim_t(limits.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(2);
        }
        if (limits.unprivileged && ::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(2);
        }
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace zaruvi::test
