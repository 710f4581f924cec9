/*
 * Checks when DebugLog writes and what each line looks like. The fixture installs a sink that
 * stores every line with its level in m_Lines, so a test switches GlobalConfig::isDebugMode, logs
 * and then compares the stored lines. Both the sink and the debug flag are global, so TearDown
 * puts them back for the tests that follow.
 */
#include "core/DebugLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hexpop {
namespace {

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SavedDebugMode = GlobalConfig::isDebugMode;
        DebugLog::SetSink(
            [this](DebugLog::Level level, std::string_view text) { m_Lines.emplace_back(level, std::string(text)); });
    }
    void TearDown() override {
        // The sink captured this, so it must be gone before the fixture is destroyed.
        DebugLog::SetSink({});
        GlobalConfig::isDebugMode = m_SavedDebugMode;
    }

    std::vector<std::pair<DebugLog::Level, std::string>> m_Lines;
    bool m_SavedDebugMode = false;
};

// Counts how often it is written to a stream.
struct Probe {
    // Points to a counter in the test, so copies of a Probe still add to the same total.
    int* formatted;
};
std::ostream& operator<<(std::ostream& out, const Probe& p) {
    ++*p.formatted;
    return out << "probe";
}

TEST_F(DebugLogTest, SilentWhenDebugModeIsOff) {
    GlobalConfig::isDebugMode = false;
    int formatted = 0;
    DebugLog::Log("LOGGED IN CALLBACK: ");
    // With debug mode off the arguments must not even be formatted, so the counter stays at 0 and
    // a disabled log call costs no stream work.
    DebugLog::LogWarning("level ", 12, Probe{&formatted});
    DebugLog::LogError(Probe{&formatted});
    EXPECT_TRUE(m_Lines.empty());
    EXPECT_EQ(formatted, 0);
}

TEST_F(DebugLogTest, WritesEachCallAsOneLineWithItsLevel) {
    GlobalConfig::isDebugMode = true;
    const std::string id = "1234";
    DebugLog::Log("LOGGED IN CALLBACK: ");
    DebugLog::LogWarning(std::string_view("FB LOGIN FAILED: "));
    // The parts are joined with nothing added between them, so the spaces in the result all come
    // from the arguments.
    DebugLog::LogError("level ", 12, " of ", 3304, " id ", id, ' ', 0.5);
    DebugLog::Log(id);

    using L = DebugLog::Level;
    const std::vector<std::pair<L, std::string>> expected = {{L::Info, "LOGGED IN CALLBACK: "},
                                                             {L::Warning, "FB LOGIN FAILED: "},
                                                             {L::Error, "level 12 of 3304 id 1234 0.5"},
                                                             {L::Info, "1234"}};
    EXPECT_EQ(m_Lines, expected);
}

TEST_F(DebugLogTest, SwitchingDebugModeTakesEffectAtOnce) {
    GlobalConfig::isDebugMode = true;
    DebugLog::Log("on");
    GlobalConfig::isDebugMode = false;
    DebugLog::Log("off");
    GlobalConfig::isDebugMode = true;
    DebugLog::Log("on again");
    // The line logged while the mode was off is dropped, not held back until the mode returns.
    ASSERT_EQ(m_Lines.size(), 2u);
    EXPECT_EQ(m_Lines[0].second, "on");
    EXPECT_EQ(m_Lines[1].second, "on again");
}

TEST_F(DebugLogTest, EmptySinkFallsBackToStandardError) {
    GlobalConfig::isDebugMode = true;
    // Replaces the fixture's sink, which is why m_Lines stays empty at the end.
    DebugLog::SetSink({});
    ::testing::internal::CaptureStderr();
    DebugLog::Log("plain");
    DebugLog::LogWarning("careful");
    DebugLog::LogError("broken ", 7);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Info lines carry no prefix, the other two levels name themselves, and each call ends in a
    // newline.
    EXPECT_EQ(err, "plain\nwarning: careful\nerror: broken 7\n");
    EXPECT_TRUE(m_Lines.empty());
}

}  // namespace
}  // namespace hexpop
