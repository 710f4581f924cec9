// A forked child that is killed and reaped however the test leaves the
// scope, so a failed assertion never leaves it running.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace hexpop::test {

class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : m_Pid(pid) {}
    ~ChildProcess() {
        if (m_Pid > 0) KillAndWait();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // SIGKILL, then the status waitpid gives.
    int KillAndWait() {
        kill(m_Pid, SIGKILL);
        int status = 0;
        waitpid(m_Pid, &status, 0);
        m_Pid = -1;
        return status;
    }

private:
    pid_t m_Pid;
};

}  // namespace hexpop::test
