/*
 * Polls the store and turns changes in its save problem into a timed notice and a report line.
 * m_Problem is the state between polls: empty while saving works, else the text last told.
 */
#include "ui/SaveNotice.h"

#include <utility>

namespace hexpop {

SaveNotice::SaveNotice(Sink report) : m_Report(std::move(report)) {}

void SaveNotice::Update(SettingsStore& store, double now) {
    if (m_Lasting || now < m_NextPoll) return;
    m_NextPoll = now + POLL_SECONDS;
    if (!m_Problem.empty() && now >= m_NextRetry) {
        m_NextRetry = now + RETRY_SECONDS;
        // Retried before the problem is read, so a retry that succeeds at once is noticed in this
        // same poll.
        store.RetrySave();
    }
    std::string problem = store.SaveProblem();
    // An unchanged problem stays quiet; a different text is told anew.
    if (problem == m_Problem) return;
    if (problem.empty()) {
        m_Report("progress is saved again");
        m_Problem.clear();
        m_ShownUntil = -1;
        return;
    }
    Show(problem, now);
}

void SaveNotice::Tell(const std::string& problem, double now) {
    Show(problem, now);
    m_Lasting = true;
}

void SaveNotice::Show(const std::string& problem, double now) {
    m_Problem = problem;
    m_Text = "Progress cannot be saved right now: " + problem;
    m_Report("progress cannot be saved right now: " + problem + "; the game goes on and tries again later");
    // A problem found at 10 s is shown until 15 s and first retried from 40 s.
    m_ShownUntil = now + SHOW_SECONDS;
    m_NextRetry = now + RETRY_SECONDS;
}

std::string_view SaveNotice::Text(double now) const {
    return now < m_ShownUntil ? std::string_view(m_Text) : std::string_view();
}

}  // namespace hexpop
