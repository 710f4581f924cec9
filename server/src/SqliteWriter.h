// Runs every write of a SQLite store on one thread. Writes that queue up
// while a commit is syncing are committed together (group commit): one
// transaction and one sync for the group, each write in a savepoint of its
// own so a failing write does not take the others with it. Run() returns
// once the write is durable, or throws (StorageError for store faults).
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "SqliteDb.h"

namespace hexpop::server {

class SqliteWriter {
public:
    explicit SqliteWriter(std::unique_ptr<SqliteDb> db);
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    template <class Work>
    auto Run(Work&& work) {
        using Result = std::invoke_result_t<Work&, SqliteDb&>;
        if constexpr (std::is_void_v<Result>) {
            Submit([&](SqliteDb& db) { work(db); });
        } else {
            std::optional<Result> result;
            Submit([&](SqliteDb& db) { result = work(db); });
            return std::move(*result);
        }
    }

private:
    struct Job {
        std::function<void(SqliteDb&)> m_Work;
        std::exception_ptr m_Error;
        bool m_Done = false;
    };

    void Submit(std::function<void(SqliteDb&)> work);
    void Loop();
    std::vector<Job*> TakeBatch();
    void CommitBatch(const std::vector<Job*>& batch);
    void RunInSavepoint(Job& job);

    std::unique_ptr<SqliteDb> m_Db;
    std::mutex m_Mutex;
    std::condition_variable m_Queued;
    std::condition_variable m_Finished;
    std::deque<Job*> m_Queue;
    bool m_Stopping = false;
    std::thread m_Thread;
};

}  // namespace hexpop::server
