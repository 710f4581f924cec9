// The memory store's kept rooms: new keys written into them allocate
// nothing, and a deleted key's room serves the next new key.
#include <gtest/gtest.h>

#include <string>

#include "core/AllocationCounter.h"
#include "platform/MemorySettingsStore.h"

namespace hexpop {
namespace {

const std::string kText(100, 'e');

TEST(MemorySettingsStore, NewKeysInReservedRoomsAllocateNothing) {
    MemorySettingsStore store;
    store.Reserve(3);
    const std::string keys[] = {"analytics_event_1", "analytics_event_2", "analytics_tail"};
    const uint64_t before = ThreadAllocationCount();
    store.SetString(keys[0], kText);
    store.SetString(keys[1], kText);
    store.SetInt(keys[2], 3);
    EXPECT_EQ(ThreadAllocationCount() - before, 0u);
    EXPECT_EQ(store.GetString(keys[1], ""), kText);
    EXPECT_EQ(store.GetInt(keys[2], 0), 3);
}

TEST(MemorySettingsStore, ADeletedKeysRoomServesTheNextNewKey) {
    MemorySettingsStore store;
    store.Reserve(1);
    const std::string first = "analytics_event_1", second = "analytics_event_2";
    store.SetString(first, kText);
    const uint64_t before = ThreadAllocationCount();
    store.DeleteKey(first);
    store.SetString(second, kText);
    EXPECT_EQ(ThreadAllocationCount() - before, 0u);
    EXPECT_FALSE(store.HasKey(first));
    EXPECT_EQ(store.GetString(second, ""), kText);
}

}  // namespace
}  // namespace hexpop
