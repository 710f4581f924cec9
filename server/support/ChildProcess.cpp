/*
 * Starts a program with fork and exec and follows it until its exit status is known. The
 * constructor builds the argument and environment arrays, the CPU set and the output descriptor in
 * the parent, so that the forked child has nothing left to allocate. Wait reaps the child and
 * fills m_Status; Running, Kill and the destructor rely on it, and once m_Status is set no further
 * signal goes to that pid.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace hexpop::support {

namespace {

// The pointers refer into `texts`, so that vector must stay alive and unchanged until execve has
// read them. The closing null marks the end of the array for execve.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// An exit with 3 gives 3; a death by SIGKILL (9) gives 128 + 9 = 137.
int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

// Between fork and exec only async-signal-safe calls are made.
[[noreturn]] void BecomeChild(const ChildOptions& options, int output, char** argv, char** envp,
                              const cpu_set_t* cpus) {
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    const int input = open("/dev/null", O_RDONLY);
    dup2(input, STDIN_FILENO);
    if (cpus) sched_setaffinity(0, sizeof *cpus, cpus);
    // The groups change before the user, because after setuid to an ordinary user the process may
    // no longer change them. A failure ends the child instead of running the program under the
    // wrong identity.
    if (options.m_Group && (setgroups(0, nullptr) != 0 || setgid(*options.m_Group) != 0)) _exit(126);
    if (options.m_User && setuid(*options.m_User) != 0) _exit(126);
    execve(argv[0], argv, envp);
    // Reached only when execve fails, so a program that cannot be run shows up as status 127 from
    // Wait, not as an exception from the constructor.
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const ChildOptions& options) {
    std::vector<std::string> argv = options.m_Argv;
    std::vector<std::string> environment = options.m_Environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string inherited = *entry;
        // The key keeps its '=', so a given "PATH=/x" replaces an inherited PATH but leaves
        // PATH_INFO alone.
        const std::string key = inherited.substr(0, inherited.find('=') + 1);
        const bool overridden = std::any_of(options.m_Environment.begin(), options.m_Environment.end(),
                                            [&](const std::string& given) { return given.rfind(key, 0) == 0; });
        if (!overridden) environment.push_back(inherited);
    }
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(environment);
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    for (int cpu : options.m_Cpus) CPU_SET(cpu, &cpus);
    const std::string outputPath = options.m_OutputFile.empty() ? "/dev/null" : options.m_OutputFile;
    const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (output < 0) throw std::runtime_error("cannot open " + outputPath);
    m_Pid = fork();
    if (m_Pid == 0) {
        BecomeChild(options, output, argvPointers.data(), envPointers.data(), options.m_Cpus.empty() ? nullptr : &cpus);
    }
    close(output);
    if (m_Pid < 0) throw std::runtime_error("cannot start " + options.m_Argv.front());
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Running() { return !Wait(0); }

void ChildProcess::Signal(int signal) {
    if (!m_Status && m_Pid > 0) kill(m_Pid, signal);
}

std::optional<int> ChildProcess::Wait(int timeoutMs) {
    if (m_Status || m_Pid <= 0) return m_Status;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int raw = 0;
        // A negative timeout blocks in waitpid; otherwise WNOHANG returns 0 at once while the
        // child runs.
        const pid_t done = waitpid(m_Pid, &raw, timeoutMs < 0 ? 0 : WNOHANG);
        if (done == m_Pid) {
            m_Status = StatusOf(raw);
            return m_Status;
        }
        if (done < 0 && errno != EINTR) {
            m_Status = -1;
            return m_Status;
        }
        // The deadline is tested after waitpid, so Wait(0) still makes one check, which Running
        // depends on.
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= until) return std::nullopt;
        if (timeoutMs >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::Kill() {
    if (m_Status || m_Pid <= 0) return;
    kill(m_Pid, SIGKILL);
    // Reaps the killed child, so that no zombie stays behind.
    Wait();
}

int RunToEnd(const ChildOptions& options) {
    ChildProcess child(options);
    return *child.Wait();
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void PinToCpus(const std::vector<int>& cpus) {
    if (cpus.empty()) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus) CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

std::vector<int> ParseCpuList(const std::string& text) {
    std::vector<int> cpus;
    size_t start = 0;
    while (start < text.size()) {
        // min turns npos into the end of the text for the last part: "0,2-3" gives "0" and "2-3",
        // hence 0, 2, 3.
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, end - start);
        const size_t dash = part.find('-');
        const int first = std::stoi(part.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
        for (int cpu = first; cpu <= last; ++cpu) cpus.push_back(cpu);
        start = end + 1;
    }
    return cpus;
}

}  // namespace hexpop::support
