// Tells the player when progress cannot be saved right now, and why: once
// per spell of failing saves, as a notice on screen for a few seconds and a
// line on stderr, and once more when saving works again. While saving fails
// it asks the store to try again now and then; the game plays on meanwhile.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"

namespace hexpop {

class SaveNotice {
public:
    static constexpr double SHOW_SECONDS = 5.0;
    static constexpr double RETRY_SECONDS = 30.0;
    // How often the store is asked; reading its state allocates nothing
    // while it saves fine.
    static constexpr double POLL_SECONDS = 0.5;

    using Sink = std::function<void(const std::string&)>;
    explicit SaveNotice(Sink report);

    // `now`: seconds of a steady clock.
    void Update(SettingsStore& store, double now);
    // A problem found outside the store (it could not be opened at all):
    // it lasts for the run, so Update no longer asks the store, which
    // stands in for the file and never had the problem.
    void Tell(const std::string& problem, double now);
    // The notice on screen at `now`, or empty.
    std::string_view Text(double now) const;

private:
    void Show(const std::string& problem, double now);

    Sink m_Report;
    std::string m_Problem;  // what the player was last told
    std::string m_Text;
    double m_ShownUntil = -1;
    double m_NextPoll = 0;
    double m_NextRetry = 0;
    bool m_Lasting = false;
};

}  // namespace hexpop
