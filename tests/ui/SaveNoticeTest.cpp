/*
 * Checks when SaveNotice speaks up about failing saves and when it asks for another try. The tests
 * pass the time in as plain seconds, so no clock is involved: Update polls a store, the callback
 * collects the messages told, and Text gives the notice for the time asked. FailingStore reports
 * whatever problem the test sets and counts retries.
 */
#include "ui/SaveNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MemorySettingsStore.h"

namespace hexpop {
namespace {

// A store whose saving fails for the reason the test gives.
class FailingStore final : public SettingsStore {
public:
    // Reads and writes go to a working memory store; only the reported problem makes this store
    // look broken.
    int32_t GetInt(const std::string& key, int32_t def) override { return m_Inner.GetInt(key, def); }
    void SetInt(const std::string& key, int32_t v) override { m_Inner.SetInt(key, v); }
    std::string GetString(const std::string& key, const std::string& def) override {
        return m_Inner.GetString(key, def);
    }
    void SetString(const std::string& key, const std::string& v) override { m_Inner.SetString(key, v); }
    bool HasKey(const std::string& key) override { return m_Inner.HasKey(key); }
    void DeleteKey(const std::string& key) override { m_Inner.DeleteKey(key); }
    void WriteBatch(const SettingsBatch& batch) override { m_Inner.WriteBatch(batch); }
    std::string SaveProblem() const override { return problem; }
    // A retry is only counted and does not clear problem, so the failure lasts until the test ends
    // it.
    void RetrySave() override { ++retries; }

    std::string problem;
    int retries = 0;

private:
    MemorySettingsStore m_Inner;
};

TEST(SaveNoticeTest, TellsOncePerSpellOfFailingSavesAndRetries) {
    std::vector<std::string> told;
    SaveNotice notice([&told](const std::string& m) { told.push_back(m); });
    FailingStore store;
    notice.Update(store, 0);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(notice.Text(0), "");

    store.problem = "the disk is full";
    // Steps of 0.25 and 0.5 are exact in binary, so the times do not drift over the loops.
    for (double t = 1; t < 20; t += 0.25) notice.Update(store, t);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "progress cannot be saved right now: the disk is full; the game goes on and tries again later");
    // The failure was first seen at 1 s: the notice still shows 4.5 s later and is gone after 5.1
    // s. Text goes by the time it is given, although Update has already reached 19.75 s.
    EXPECT_EQ(notice.Text(5.5), "Progress cannot be saved right now: the disk is full");
    EXPECT_EQ(notice.Text(6.1), "") << "the notice stays a few seconds";
    EXPECT_EQ(store.retries, 0);

    // Retries count from the first failing update: 1 + 30 = 31 s, then 61 s. The loop ends at 64.5
    // s, before a third.
    for (double t = 20; t < 65; t += 0.5) notice.Update(store, t);
    EXPECT_EQ(store.retries, 2) << "saving is tried again every half minute: at 31 s and 61 s";
    EXPECT_EQ(told.size(), 1u);

    store.problem.clear();
    notice.Update(store, 70);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "progress is saved again");

    // The recovery ended the first spell, so a new problem is told at once.
    store.problem = "another program holds the lock of the settings file";
    notice.Update(store, 80);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_NE(notice.Text(80).find("lock"), std::string_view::npos);
}

TEST(SaveNoticeTest, AStoreThatCouldNotBeOpenedIsToldAtOnce) {
    std::vector<std::string> told;
    SaveNotice notice([&told](const std::string& m) { told.push_back(m); });
    notice.Tell("settings store /x: file is not a database", 0);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(notice.Text(1), "Progress cannot be saved right now: settings store /x: file is not a database");
    // The store in the file's place keeps this run's progress in memory:
    // it saves fine, which is no reason to say progress is saved again.
    MemorySettingsStore standIn;
    // Runs well past the half minute, so a late "saved again" message would show up in told.
    for (double t = 0; t < 40; t += 0.25) notice.Update(standIn, t);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(notice.Text(4.5), "Progress cannot be saved right now: settings store /x: file is not a database");
    EXPECT_EQ(notice.Text(5.5), "") << "the notice stays a few seconds";
}

}  // namespace
}  // namespace hexpop
