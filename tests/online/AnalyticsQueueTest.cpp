/*
 * Runs a persistent queue of analytics events over three settings stores: an SQLite file that is
 * closed and reopened, a store in memory, and one that keeps only integers. Events go in through
 * Append, can be read with Peek, and leave through Drain, which hands them to a sender that may
 * refuse. The sender's own list then shows what went out and in which order. The checks cover
 * restarts, refusals, a damaged entry, the size limit, odd text and allocations.
 */
#include <gtest/gtest.h>

#include "online/AnalyticsQueue.h"

#include <map>

#include "core/AllocationCounter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/TempDir.h"
#include "platform/desktop/SqliteSettingsStore.h"

namespace hexpop {
namespace {

class FlakySender final : public AnalyticsSender {
public:
    // Compares failAt with the number of events accepted so far, so a refused event is refused
    // again on each retry until failAt changes. With failAt = 1 the first event passes and the
    // second does not; -1 matches no count.
    bool Send(const AnalyticsEvent& event) override {
        if (failAt == static_cast<int>(sent.size())) return false;
        sent.push_back(event);
        return true;
    }
    int failAt = -1;
    std::vector<AnalyticsEvent> sent;
};

const AnalyticsEvent kPlay{"play_level_7", {}};
const AnalyticsEvent kReward{"reward_video", {{"reward_type", "continue"}}};
const AnalyticsEvent kDone{"level_completed", {}};

TEST(AnalyticsQueueTest, EventsSurviveARestartInOrderUntilASenderTakesThem) {
    test::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = SqliteSettingsStore::Open(path, nullptr);
        ASSERT_TRUE(store);
        AnalyticsQueue queue(*store);
        queue.Append(kPlay);
        queue.Append(kReward);
        queue.Append(kDone);
    }
    // The first store and queue were destroyed with the block above, so whatever is read from here
    // on came out of the file.
    auto store = SqliteSettingsStore::Open(path, nullptr);
    AnalyticsQueue queue(*store);
    EXPECT_EQ(queue.Peek(), (std::vector<AnalyticsEvent>{kPlay, kReward, kDone}));
    FlakySender sender;
    sender.failAt = 1;
    // Drain returns how many events are still queued, not how many it sent.
    EXPECT_EQ(queue.Drain(sender), 2u);  // the second could not go: it and the third stay
    sender.failAt = -1;
    EXPECT_EQ(queue.Drain(sender), 0u);
    // kPlay appears once, so the accepted event had left the queue before the second drain.
    EXPECT_EQ(sender.sent, (std::vector<AnalyticsEvent>{kPlay, kReward, kDone}));
}

TEST(AnalyticsQueueTest, ADamagedEntryIsDroppedAndTheQueueStaysBounded) {
    MemorySettingsStore store;
    AnalyticsQueue queue(store);
    queue.Append(kPlay);
    queue.Append(kDone);
    // In a fresh store the first event is entry 0, so this overwrites the text of kPlay behind the
    // queue's back. The drain must get past it and still deliver kDone.
    store.SetString(std::string(AnalyticsQueue::KEY_EVENT) + "0", "{not json");
    FlakySender sender;
    EXPECT_EQ(queue.Drain(sender), 0u);
    EXPECT_EQ(sender.sent, std::vector<AnalyticsEvent>{kDone});
    // The queue is empty here, so five appends go past the limit; only the size is checked, not
    // which events are given up.
    for (int i = 0; i < AnalyticsQueue::MAX_QUEUED + 5; ++i) queue.Append(kPlay);
    EXPECT_EQ(queue.Size(), static_cast<std::size_t>(AnalyticsQueue::MAX_QUEUED));
}

TEST(AnalyticsQueueTest, NamesAndParametersComeBackAsTheyWentIn) {
    MemorySettingsStore store;
    AnalyticsQueue queue(store);
    // Covers text that needs escaping, UTF-8, empty names and values, and a value that is JSON
    // itself. The literal is split after \x01 because the "c" of "control" is a hex digit and
    // would be read as part of the escape.
    const std::vector<AnalyticsEvent> events{
        {"quote\"back\\slash", {{"line\nbreak", "tab\tand\x01" "control"}}},
        {"caf\xc3\xa9 \xe2\x98\x85", {{"", ""}, {"a", "{\"json\":[1]}"}}},
        {"", {}},
    };
    for (const AnalyticsEvent& e : events) queue.Append(e);
    EXPECT_EQ(queue.Peek(), events);
}

// Keeps the head and tail numbers and drops every event's text: what is
// left of an append is the queue's own work.
class CountersOnlyStore final : public SettingsStore {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) override {
        const auto it = m_Ints.find(key);
        return it == m_Ints.end() ? defaultValue : it->second;
    }
    void SetInt(const std::string& key, int32_t value) override { m_Ints[key] = value; }
    std::string GetString(const std::string&, const std::string& defaultValue) override { return defaultValue; }
    void SetString(const std::string&, const std::string&) override {}
    bool HasKey(const std::string& key) override { return m_Ints.contains(key); }
    void DeleteKey(const std::string&) override {}
    // Integer writes update entries already in the map, and text writes are skipped. The key must
    // be present beforehand, which holds for the head and tail keys seeded in m_Ints.
    void WriteBatch(const SettingsBatch& batch) override {
        for (const SettingsBatch::Write& w : batch.Writes())
            if (const auto* value = std::get_if<int32_t>(&w.value)) m_Ints.find(w.key)->second = *value;
    }

private:
    // Seeding both counters means an append changes existing nodes and inserts none, so the map
    // adds nothing to the allocation count.
    std::map<std::string, int32_t, std::less<>> m_Ints{{AnalyticsQueue::KEY_HEAD, 0}, {AnalyticsQueue::KEY_TAIL, 0}};
};

TEST(AnalyticsQueueTest, AWarmAppendAllocatesNothingOfItsOwn) {
    CountersOnlyStore store;
    AnalyticsQueue queue(store);
    // Warm-up: whatever is allocated only on first use happens before the counter is read.
    for (int i = 0; i < 3; ++i) queue.Append(kReward);
    const uint64_t before = ThreadAllocationCount();
    for (int i = 0; i < 10; ++i) queue.Append(kReward);
    EXPECT_EQ(ThreadAllocationCount() - before, 0u);
    // 3 warm-up appends and 10 measured ones; the size proves that the appends counted above
    // really took place.
    EXPECT_EQ(queue.Size(), 13u);
}

}  // namespace
}  // namespace hexpop
