/*
 * Spreads the levels over forked worker processes and adds up each level's runs. RunBot opens a
 * task pipe and a result pipe and forks; each worker takes a level index, plays all its seeds and
 * sends back one fixed-size record, while Collect feeds the queue and gathers the records. The
 * workers have the levels and options from the memory that fork copies, so only indexes and plain
 * records cross the pipes. MergeBotResults puts the records back into the order of the levels, and
 * the last functions turn them into text.
 */
#include "BotRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <thread>
#include <type_traits>

#include "sim/SimSession.h"

namespace hexpop {
namespace {

// The record travels as raw bytes, so it cannot hold members such as std::string that point to
// memory of one process.
static_assert(std::is_trivially_copyable_v<BotTaskResult>);
// Writes of at most PIPE_BUF bytes to a pipe are never interleaved, so
// every worker can share one result pipe and one task pipe.
static_assert(sizeof(BotTaskResult) <= PIPE_BUF);
// With a PIPE_BUF of 4096, as on Linux, this is 1024 tasks.
constexpr std::size_t kTasksPerWrite = PIPE_BUF / sizeof(uint32_t);

// Keeps the first message and ignores later ones. A long message is cut to fit and still ends in a
// zero byte.
void SetError(BotTaskResult& r, const std::string& message) {
    if (r.error[0] != '\0') return;
    std::snprintf(r.error, sizeof r.error, "%s", message.c_str());
}

// Carries on after a signal or a partial write; false means the other end is gone or the write
// failed.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads exactly `size` bytes; false at the end of the pipe.
bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Runs in the child and never returns. It leaves through _exit, so the exit handlers and output
// buffers copied from the parent are not run or flushed a second time.
[[noreturn]] void WorkerMain(int taskFd, int resultFd, const std::vector<BotLevel>& levels, int32_t seeds,
                             const BotOptions& options) {
    ::signal(SIGPIPE, SIG_IGN);
    uint32_t task = 0;
    // A worker fetches its next level only when it has finished the last, so quick levels do not
    // leave it idle. The loop ends when the parent has closed the queue and it is empty.
    while (ReadAll(taskFd, &task, sizeof task)) {
        if (task >= levels.size()) continue;
        BotTaskResult result;
        try {
            result = PlayLevelRuns(levels[task], task, seeds, options);
        } catch (const std::exception& e) {
            // An exception costs the whole level: all its seeds count as errors, and the runs
            // played before it are dropped.
            result = BotTaskResult{};
            result.task = task;
            result.errors = seeds;
            SetError(result, std::string("internal error: ") + e.what());
        }
        if (!WriteAll(resultFd, &result, sizeof result)) break;
    }
    ::_exit(0);
}

// The parent's side: feeds task numbers while the queue has room and
// collects records until every worker has closed its end.
std::vector<BotTaskResult> Collect(int taskFd, int resultFd, std::size_t taskCount, const BotOptions& options) {
    std::vector<BotTaskResult> results;
    // Bytes received that do not yet make a whole record.
    std::vector<char> pending;
    std::size_t next = 0;
    ::fcntl(taskFd, F_SETFL, ::fcntl(taskFd, F_GETFL) | O_NONBLOCK);
    if (taskCount == 0) {
        ::close(taskFd);
        // -1 marks the queue as closed; from then on poll watches only the result pipe.
        taskFd = -1;
    }
    for (;;) {
        pollfd fds[2] = {{resultFd, POLLIN, 0}, {taskFd, POLLOUT, 0}};
        const nfds_t count = taskFd >= 0 ? 2 : 1;
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Errors on the queue come here too: the write then fails and the branch below closes it.
        if (taskFd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            uint32_t batch[kTasksPerWrite];
            const std::size_t n = std::min(kTasksPerWrite, taskCount - next);
            for (std::size_t i = 0; i < n; ++i) batch[i] = static_cast<uint32_t>(next + i);
            const ssize_t written = ::write(taskFd, batch, n * sizeof(uint32_t));
            // A non-blocking write of at most PIPE_BUF bytes goes in whole or not at all, so no
            // index is split. With batches of 1024, 2500 tasks go out as 1024, 1024 and 452.
            if (written > 0) next += static_cast<std::size_t>(written) / sizeof(uint32_t);
            // A full pipe or a signal is no reason to close: the same batch is tried again after
            // the next poll. Closing tells the workers that no more tasks will come.
            if (next >= taskCount || (written < 0 && errno != EAGAIN && errno != EINTR)) {
                ::close(taskFd);
                taskFd = -1;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[sizeof(BotTaskResult) * 16];
            const ssize_t n = ::read(resultFd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            // Zero bytes mean that every worker has closed its end, which is the normal way out.
            if (n <= 0) break;
            pending.insert(pending.end(), buffer, buffer + n);
            std::size_t used = 0;
            // A read may end inside a record. If a record had 200 bytes and 500 were pending, two
            // would be taken and 100 bytes kept for the next read.
            for (; pending.size() - used >= sizeof(BotTaskResult); used += sizeof(BotTaskResult)) {
                BotTaskResult r;
                // Copied out because the bytes in the buffer need not be aligned for the struct.
                std::memcpy(&r, pending.data() + used, sizeof r);
                r.error[BotTaskResult::ERROR_CAPACITY - 1] = '\0';
                results.push_back(r);
                if (options.progress) options.progress(results.size(), taskCount);
            }
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
        }
    }
    // Still open only if the loop broke off early. Closing it lets the workers finish, or RunBot
    // would wait for them forever.
    if (taskFd >= 0) ::close(taskFd);
    return results;
}

}  // namespace

int32_t DefaultBotWorkers() {
    // The library may return 0 when it cannot tell the number.
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int32_t>(n) : 1;
}

// Every game gets a session of its own, so no run depends on the seeds played before it.
BotRun PlayBotGame(const BotLevel& level, uint64_t seed, const BotOptions& options) {
    SimSession::Options sessionOptions;
    sessionOptions.bundlePath = options.bundlePath;
    SimSession session(sessionOptions);
    LevelBot bot(session, options.settings);
    return bot.Play(level, seed);
}

BotTaskResult PlayLevelRuns(const BotLevel& level, uint32_t task, int32_t seeds, const BotOptions& options) {
    BotTaskResult r;
    r.task = task;
    for (int32_t k = 0; k < seeds; ++k) {
        const BotRun run = PlayBotGame(level, options.firstSeed + static_cast<uint64_t>(k), options);
        // A run that failed may still report its mode, so this comes before the check.
        if (run.mode >= 0) r.mode = run.mode;
        if (!run.played) {
            // Failed runs are counted apart and add nothing to the sums.
            ++r.errors;
            SetError(r, run.error);
            continue;
        }
        ++r.runs;
        // Moves left are added for wins only, while a loss counts with 0 stars and its shots and
        // score count in full.
        if (run.won) {
            ++r.wins;
            r.movesLeftSum += run.movesLeft;
        }
        r.starsSum += run.won ? run.stars : 0;
        r.shotsSum += run.shots;
        r.scoreSum += run.score;
        // The share is summed in whole thousandths and capped at the goal: 3 of 4 adds 750, and 5
        // of 4 adds 1000. A goal of 0 is skipped, as it would divide by zero.
        if (run.targetGoal > 0)
            r.targetShare += 1000 * static_cast<int64_t>(std::min(run.targetProgress, run.targetGoal)) / run.targetGoal;
    }
    return r;
}

std::vector<BotLevelStats> RunBot(const std::vector<BotLevel>& levels, int32_t seeds, int32_t workers,
                                  const BotOptions& options) {
    if (levels.empty()) return {};
    seeds = std::max(seeds, 1);
    if (workers <= 0) workers = DefaultBotWorkers();
    // A level is never split between workers, so 3 levels on 16 threads need only 3.
    workers = static_cast<int32_t>(std::min<std::size_t>(static_cast<std::size_t>(workers), levels.size()));

    int taskPipe[2], resultPipe[2];
    // Merging with no records reports every level as failed.
    if (::pipe(taskPipe) != 0) return MergeBotResults(levels, {});
    if (::pipe(resultPipe) != 0) {
        ::close(taskPipe[0]);
        ::close(taskPipe[1]);
        return MergeBotResults(levels, {});
    }
    // Flushed before the fork, so that no child inherits buffered text and prints it again.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // Workers that all die close the queue under the parent's feet; that
    // must end the run, not the program.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    std::vector<pid_t> children;
    for (int32_t w = 0; w < workers; ++w) {
        const pid_t pid = ::fork();
        // The child closes the ends it does not use. A write end of the queue left open here would
        // keep the workers from ever seeing its end; for the same reason the parent closes its
        // copy of the result pipe's write end before Collect.
        if (pid == 0) {
            ::close(taskPipe[1]);
            ::close(resultPipe[0]);
            WorkerMain(taskPipe[0], resultPipe[1], levels, seeds, options);
        }
        // When a fork fails, the workers already started play all the levels.
        if (pid < 0) break;
        children.push_back(pid);
    }
    ::close(taskPipe[0]);
    ::close(resultPipe[1]);
    // With no worker at all, the queue is closed at once and every level
    // ends up without a record.
    const std::vector<BotTaskResult> results =
        Collect(taskPipe[1], resultPipe[0], children.empty() ? 0 : levels.size(), options);
    ::close(resultPipe[0]);
    // Reaps every child. The exit status is not looked at, since a missing record already shows
    // that a worker stopped early.
    for (pid_t pid : children) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    return MergeBotResults(levels, results);
}

std::vector<BotLevelStats> MergeBotResults(const std::vector<BotLevel>& levels,
                                           const std::vector<BotTaskResult>& results) {
    std::vector<BotLevelStats> stats(levels.size());
    std::vector<bool> filed(levels.size(), false);
    for (std::size_t i = 0; i < levels.size(); ++i) stats[i].level = levels[i].number;
    for (const BotTaskResult& r : results) {
        // Records arrive in the order the levels were finished. One with an index out of range is
        // ignored, and of two for the same level the first counts.
        if (r.task >= levels.size() || filed[r.task]) continue;
        filed[r.task] = true;
        BotLevelStats& s = stats[r.task];
        s.mode = r.mode;
        s.runs = r.runs;
        s.wins = r.wins;
        s.errors = r.errors;
        s.movesLeftSum = r.movesLeftSum;
        s.starsSum = r.starsSum;
        s.shotsSum = r.shotsSum;
        s.scoreSum = r.scoreSum;
        s.targetShare = r.targetShare;
        s.error.assign(r.error, strnlen(r.error, BotTaskResult::ERROR_CAPACITY));
    }
    // A level without a record keeps 0 runs and gets one error, which makes the command end with
    // status 1.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (filed[i]) continue;
        stats[i].errors = 1;
        stats[i].error = "no result: the worker playing it stopped";
    }
    return stats;
}

namespace {

std::string ModeName(int32_t mode) {
    // Checked before the cast; a level whose mode is unknown gets an empty field in the CSV.
    if (mode < 0 || mode > static_cast<int32_t>(GAME_MODE::RUBY)) return "";
    return EnumName(static_cast<GAME_MODE>(mode));
}

std::string Fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

}  // namespace

void WriteBotCsv(std::ostream& out, const std::vector<BotLevelStats>& stats) {
    out << "level,mode,wins,runs,win_rate,mean_moves_left,mean_stars,mean_shots\n";
    for (const BotLevelStats& s : stats) {
        // The fields must stay in the order of the header line above.
        out << s.level << ',' << ModeName(s.mode) << ',' << s.wins << ',' << s.runs << ',' << Fixed(s.WinRate(), 4)
            << ',' << Fixed(s.MeanMovesLeft(), 2) << ',' << Fixed(s.MeanStars(), 2) << ',' << Fixed(s.MeanShots(), 2)
            << '\n';
    }
}

std::string FormatBotLine(const std::string& label, const BotLevelStats& s) {
    // Without a played run there is nothing to average, so only the error is shown. If some runs
    // were played, the figures cover those and the failures follow: with 6 seeds and one failure
    // the line counts out of 5 and ends in "; 1 failed:" and the message.
    if (s.runs == 0) return label + ": error: " + (s.error.empty() ? "not played" : s.error);
    std::string line = label + ": win " + Fixed(100.0 * s.WinRate(), 0) + "% (" + std::to_string(s.wins) + "/" +
                       std::to_string(s.runs) + "), moves left " + Fixed(s.MeanMovesLeft(), 1) + ", stars " +
                       Fixed(s.MeanStars(), 1) + ", shots " + Fixed(s.MeanShots(), 1);
    if (s.errors > 0) line += "; " + std::to_string(s.errors) + " failed: " + s.error;
    return line;
}

}  // namespace hexpop
