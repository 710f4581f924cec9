#include <gtest/gtest.h>

#include "online/AnalyticsQueue.h"
#include "platform/MemorySettingsStore.h"
#include "platform/TempDir.h"
#include "platform/desktop/SqliteSettingsStore.h"

namespace hexpop {
namespace {

class FlakySender final : public AnalyticsSender {
public:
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
    auto store = SqliteSettingsStore::Open(path, nullptr);
    AnalyticsQueue queue(*store);
    EXPECT_EQ(queue.Peek(), (std::vector<AnalyticsEvent>{kPlay, kReward, kDone}));
    FlakySender sender;
    sender.failAt = 1;
    EXPECT_EQ(queue.Drain(sender), 2u);  // the second could not go: it and the third stay
    sender.failAt = -1;
    EXPECT_EQ(queue.Drain(sender), 0u);
    EXPECT_EQ(sender.sent, (std::vector<AnalyticsEvent>{kPlay, kReward, kDone}));
}

TEST(AnalyticsQueueTest, ADamagedEntryIsDroppedAndTheQueueStaysBounded) {
    MemorySettingsStore store;
    AnalyticsQueue queue(store);
    queue.Append(kPlay);
    queue.Append(kDone);
    store.SetString(std::string(AnalyticsQueue::KEY_EVENT) + "0", "{not json");
    FlakySender sender;
    EXPECT_EQ(queue.Drain(sender), 0u);
    EXPECT_EQ(sender.sent, std::vector<AnalyticsEvent>{kDone});
    for (int i = 0; i < AnalyticsQueue::MAX_QUEUED + 5; ++i) queue.Append(kPlay);
    EXPECT_EQ(queue.Size(), static_cast<std::size_t>(AnalyticsQueue::MAX_QUEUED));
}

}  // namespace
}  // namespace hexpop
