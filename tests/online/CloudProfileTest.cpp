#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "online/CloudProfile.h"
#include "platform/MemorySettingsStore.h"
#include "progress/PlayerInfo.h"

namespace hexpop {
namespace {

TEST(CloudProfileTest, TheOfflineCloudRecordsTheProfilesUploadsAndNeverFetchesACopy) {
    MemorySettingsStore store;
    store.SetInt("key_gold", 77);
    OfflineCloudProfile cloud;
    PlayerInfo profile(store);
    profile.SetOnlineHooks(&cloud);
    profile.Load();
    EXPECT_EQ(cloud.m_LoginStarts, 1);
    profile.SaveUserDataToCloud();
    ASSERT_EQ(cloud.m_Saves.size(), 1u);
    EXPECT_EQ(cloud.m_Saves[0].reason, "profile");
    EXPECT_EQ(nlohmann::json::parse(cloud.m_Saves[0].profileJson)["m_Gold"], 77);
    // ok starts as true, so the false expected below can only come from the callback, which must
    // have run before the checks.
    bool answered = false, ok = true;
    cloud.FetchProfile([&](bool fetched, const std::string&) {
        answered = true;
        ok = fetched;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace hexpop
