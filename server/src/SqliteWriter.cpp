/*
 * Moves writes from many threads onto one. Submit queues a pointer to a Job on the caller's stack
 * and sleeps until Loop has committed its batch and set m_Done. m_Mutex guards the queue and the
 * flags, while m_Db is used without it, by the writer thread alone.
 */
#include "SqliteWriter.h"

#include "ServerError.h"

namespace hexpop::server {

namespace {

constexpr size_t kMaxBatch = 512;

}  // namespace

// m_Thread is declared last in the class, so everything Loop touches is built before it starts.
SqliteWriter::SqliteWriter(std::unique_ptr<SqliteDb> db) : m_Db(std::move(db)), m_Thread([this] { Loop(); }) {}

SqliteWriter::~SqliteWriter() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Queued.notify_all();
    m_Thread.join();
}

// Must not be called from inside a job: the writer thread would wait for itself.
void SqliteWriter::Submit(std::function<void(SqliteDb&)> work) {
    Job job{std::move(work), nullptr, false};
    std::unique_lock lock(m_Mutex);
    if (m_Stopping) throw StorageError("the store is closing");
    m_Queue.push_back(&job);
    m_Queued.notify_one();
    m_Finished.wait(lock, [&] { return job.m_Done; });
    if (job.m_Error) std::rethrow_exception(job.m_Error);
}

void SqliteWriter::Loop() {
    for (;;) {
        std::vector<Job*> batch = TakeBatch();
        // Empty only when stopping with nothing queued, so earlier jobs still get committed.
        if (batch.empty()) return;
        CommitBatch(batch);
        {
            std::lock_guard lock(m_Mutex);
            for (Job* job : batch) job->m_Done = true;
        }
        m_Finished.notify_all();
    }
}

std::vector<SqliteWriter::Job*> SqliteWriter::TakeBatch() {
    std::unique_lock lock(m_Mutex);
    m_Queued.wait(lock, [&] { return m_Stopping || !m_Queue.empty(); });
    std::vector<Job*> batch;
    while (!m_Queue.empty() && batch.size() < kMaxBatch) {
        batch.push_back(m_Queue.front());
        m_Queue.pop_front();
    }
    return batch;
}

void SqliteWriter::CommitBatch(const std::vector<Job*>& batch) {
    try {
        m_Db->Exec("BEGIN IMMEDIATE");
        for (Job* job : batch) RunInSavepoint(*job);
        m_Db->Exec("COMMIT");
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        try {
            m_Db->Exec("ROLLBACK");
        } catch (const StorageError&) {
            // No transaction was open (BEGIN itself failed).
        }
        // A failed COMMIT undoes the whole batch; jobs that failed on their own keep their own
        // error.
        for (Job* job : batch) {
            if (!job->m_Error) job->m_Error = error;
        }
    }
}

void SqliteWriter::RunInSavepoint(Job& job) {
    m_Db->Exec("SAVEPOINT job");
    try {
        job.m_Work(*m_Db);
        m_Db->Exec("RELEASE job");
    } catch (...) {
        job.m_Error = std::current_exception();
        m_Db->Exec("ROLLBACK TO job");
        // ROLLBACK TO leaves the savepoint open, so it still has to be released.
        m_Db->Exec("RELEASE job");
    }
}

}  // namespace hexpop::server
