// A child program started with fork and exec: with extra environment
// variables, optionally as another user and pinned to some CPUs, its
// standard output and error appended to a file. A child still running when
// its ChildProcess goes is killed (SIGKILL) and reaped.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace hexpop::support {

struct ChildOptions {
    std::vector<std::string> m_Argv;
    std::vector<std::string> m_Environment;  // KEY=VALUE, over this process's
    std::optional<uid_t> m_User;
    std::optional<gid_t> m_Group;
    std::vector<int> m_Cpus;   // empty: this process's CPUs
    std::string m_OutputFile;  // empty: /dev/null
};

class ChildProcess {
public:
    // Throws std::runtime_error when the child cannot be started.
    explicit ChildProcess(const ChildOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_Pid; }
    bool Running();
    void Signal(int signal);
    // Exit status (128 + signal number when killed); waits at most
    // `timeoutMs` (negative: for ever), nullopt when still running.
    std::optional<int> Wait(int timeoutMs = -1);
    void Kill();

private:
    pid_t m_Pid = -1;
    std::optional<int> m_Status;
};

// Runs a program to its end; its exit status.
int RunToEnd(const ChildOptions& options);

// A whole file's text ("" when it cannot be read), e.g. a child's output.
std::string ReadTextFile(const std::string& path);

// Sets CPU affinity of the calling process (and so of children it starts).
void PinToCpus(const std::vector<int>& cpus);

// "0,1" or "2-7" or "0,2-3" as CPU numbers.
std::vector<int> ParseCpuList(const std::string& text);

}  // namespace hexpop::support
