/*
 * Checks that a GameServices object installs a session's process-wide hooks while it lives and
 * puts the earlier ones back when it is destroyed. HookSet holds one distinct instance of each
 * pointer hook and compares the global accessors with its own addresses, so the same check serves
 * before, inside and after a nested scope. Further tests cover a scope built without hooks, the
 * pools and counters a session leaves behind, and swapping single hooks. The last test runs a
 * whole SimSession twice and compares the replies, in which leaked state could show up as a
 * difference.
 */
#include "flow/GameServices.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "core/EventManager.h"
#include "core/GlobalConfig.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "objects/BoardObject.h"
#include "objects/BubblePalette.h"
#include "objects/ObjectField.h"
#include "platform/GameEvents.h"
#include "platform/Prefab.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"
#include "progress/QuestProgress.h"
#include "shooting/PlayerBubble.h"
#include "sim/SimSession.h"
#include "support/RecordingEvents.h"

namespace hexpop::test {
namespace {

class CountingSounds final : public SoundPlayer {
public:
    void PlaySound(SoundName) override { ++played; }
    int played = 0;
};

class CountingQuests final : public QuestProgress {
public:
    void OnCollectedQuestItem(int32_t, QUEST_TYPE, OBJECT_COLOR) override { ++items; }
    int items = 0;
};

// One set of hooks, and whether each is the one installed now.
struct HookSet {
    Random random{7};
    EventManager events;
    RecordingEvents gameEvents;
    CountingQuests quests;
    CountingSounds sounds;
    std::vector<std::string> logged;
    bool flags = false;

    // The result points into this object and the log sink captures `this`, so the set must stay in
    // place and outlive the GameServices built from it. The tests get this by declaring the set
    // first, which destroys it last. `flags` is read at the time of the call, so it has to be set
    // before.
    GameServices::Hooks Hooks() {
        return {.random = &random,
                .events = &events,
                .gameEvents = &gameEvents,
                .quests = &quests,
                .sounds = &sounds,
                .logSink = [this](DebugLog::Level, std::string_view text) { logged.emplace_back(text); },
                .debugMode = flags,
                .levelEditor = flags};
    }
    // Compares addresses and not contents, so two sets in equal state, such as two Randoms both
    // seeded with 7, still count as different.
    void ExpectInstalled(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(&Random::Current(), &random);
        EXPECT_EQ(EventManager::Current(), &events);
        EXPECT_EQ(GameEvents::Current(), &gameEvents);
        EXPECT_EQ(QuestProgress::Current(), &quests);
        EXPECT_EQ(SoundPlayer::Instance(), &sounds);
        EXPECT_EQ(GlobalConfig::isDebugMode, flags);
        EXPECT_EQ(GlobalConfig::isLevelEditor, flags);
        // A sink is a function and has no address to compare, so a probe message shows where it
        // leads: this set's list must grow by exactly one.
        const std::size_t before = logged.size();
        // Debug mode is on for the probe whatever `flags` says, and then goes back to the set's
        // own value, which later checks compare with.
        GlobalConfig::isDebugMode = true;
        DebugLog::Log("probe");
        GlobalConfig::isDebugMode = flags;
        EXPECT_EQ(logged.size(), before + 1) << "the log sink";
    }
};

TEST(GameServicesTest, InstallsEveryHookAndRestoresTheOnesItReplaced) {
    HookSet outer;
    // The outer set has its flags on and the inner one off, so a restore that forgot the flags
    // would show after the inner scope.
    outer.flags = true;
    const GameServices outerScope(outer.Hooks());
    outer.ExpectInstalled("outer scope");
    {
        HookSet inner;
        const GameServices innerScope(inner.Hooks());
        inner.ExpectInstalled("inner scope");
    }
    outer.ExpectInstalled("after the inner scope");
}

TEST(GameServicesTest, WithoutHooksASessionHasItsOwnSeededSourceAndNothingElse) {
    const GameServices services;
    // The first draw equals that of a fresh Random(1), so a session without hooks starts from seed
    // 1 and gives the same numbers in each run.
    EXPECT_EQ(Random::Current().NextUInt(), Random(1).NextUInt());
    EXPECT_EQ(EventManager::Current(), nullptr);
    EXPECT_EQ(GameEvents::Current(), nullptr);
    EXPECT_EQ(QuestProgress::Current(), nullptr);
    EXPECT_EQ(SoundPlayer::Instance(), nullptr);
    EXPECT_FALSE(GlobalConfig::isDebugMode);
    EXPECT_FALSE(GlobalConfig::isLevelEditor);
}

TEST(GameServicesTest, PoolsAndPlayCountersAreEmptyAtBothEnds) {
    // The scene outlives both sessions, so empty pools after a round come from the end of the
    // GameServices scope and not from the scene going away.
    Scene scene;
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        {
            const GameServices services;
            EXPECT_FALSE(SimplePool::HasPool("BUBBLE"));
            EXPECT_EQ(BoardObject::LeavingCount(), 0);
            EXPECT_EQ(PlayerBubble::FlyingCount(), 0);
            SimplePool::Preload(Prefab::Of<BoardObject>(scene, "BUBBLE"), 2, "BUBBLE");
            SimplePool::Preload(Prefab::Of<PlayerBubble>(scene, "PlayerBubbleBUBBLE"), 1, "PlayerBubbleBUBBLE");
            // Explode and Shoot start work that is left unfinished: no frame runs in this test, so
            // the counts of 1 can drop to 0 only through the end of the session.
            static_cast<BoardObject*>(SimplePool::Spawn("BUBBLE", {}))->Explode(10);
            static_cast<PlayerBubble*>(SimplePool::Spawn("PlayerBubbleBUBBLE", {}))->Shoot({{0, 5, 0}});
            EXPECT_EQ(BoardObject::LeavingCount(), 1);
            EXPECT_EQ(PlayerBubble::FlyingCount(), 1);
        }
        EXPECT_FALSE(SimplePool::HasPool("BUBBLE"));
        EXPECT_EQ(BoardObject::LeavingCount(), 0);
        EXPECT_EQ(PlayerBubble::FlyingCount(), 0);
    }
}

TEST(GameServicesTest, SetSoundPlayerAndSetGameEventsSwapOneHookForTheSession) {
    HookSet outer;
    const GameServices outerScope(outer.Hooks());
    {
        CountingSounds sounds;
        RecordingEvents events;
        GameServices session;
        // This session was built without hooks and so hides those of `outer`; the setters then
        // fill in two of them. Both objects are declared before the session and therefore outlive
        // it.
        session.SetSoundPlayer(&sounds);
        session.SetGameEvents(&events);
        SoundPlayer::Play(SoundName::BubblePop);
        EXPECT_EQ(sounds.played, 1);
        EXPECT_EQ(GameEvents::Current(), &events);
    }
    // What must come back is what was current before the session was built, not the null hooks
    // that the two setters replaced.
    outer.ExpectInstalled("after the session");
}

// Two sessions of hexpop-sim one after the other in one process: the
// second starts as the first did, and the board and game manager of the
// first are gone in between.
TEST(GameServicesTest, ASecondSimSessionStartsAsTheFirstDid) {
    SimSession::Options options;
    options.bundlePath = HEXPOP_TEST_BUNDLE;
    const std::vector<std::string> script = {"load 1", "shoot 10", "shoot -20", "state"};
    std::vector<std::string> replies[2];
    for (auto& out : replies) {
        {
            SimSession session(options);
            ASSERT_TRUE(session.Ready()) << session.StartError();
            EXPECT_EQ(Board::Instance(), session.Game()->board.get());
            // A command without a reply is stored as an empty string, so both lists keep one entry
            // for each command and can be compared position by position.
            for (const std::string& line : script) out.push_back(session.Execute(line).value_or(""));
        }
        EXPECT_EQ(Board::Instance(), nullptr);
        EXPECT_EQ(ObjectField::Current(), nullptr);
        EXPECT_EQ(GameManager::Instance(), nullptr);
        EXPECT_EQ(BubblePalette::Current(), nullptr);
        EXPECT_EQ(GameEvents::Current(), nullptr);
        EXPECT_EQ(SoundPlayer::Instance(), nullptr);
        EXPECT_EQ(EventManager::Current(), nullptr);
    }
    EXPECT_EQ(replies[0], replies[1]);
}

}  // namespace
}  // namespace hexpop::test
