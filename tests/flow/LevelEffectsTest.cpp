// The effects a level can show: every effect play asks for is listed for
// its level, and the boosters' effects come with the levels that offer them.
#include "flow/LevelEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "flow/GameScene.h"
#include "level/MapInfo.h"
#include "levelbot/LevelBot.h"
#include "platform/GameEvents.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

using E = EFFECT_ID;

// Notes the effects play asks for and passes every event on to the sim's
// record.
class EffectSpy final : public GameEvents {
public:
    // The handler in place is saved before the spy takes over, so events can be forwarded to it
    // and the destructor can put it back. Spies that overlap must therefore end in the reverse
    // order of their making.
    EffectSpy() : m_Next(GameEvents::Current()) { GameEvents::SetCurrent(this); }
    ~EffectSpy() override { GameEvents::SetCurrent(m_Next); }

    // Only the id is kept, so repeats collapse into one entry and the position matters only to the
    // next handler.
    void OnEffect(EFFECT_ID id, Vec2 at) override {
        shown.insert(id);
        m_Next->OnEffect(id, at);
    }
    void OnScore(int points) override { m_Next->OnScore(points); }
    void OnPopup(std::string_view name, bool open) override { m_Next->OnPopup(name, open); }
    void OnAnalytics(std::string_view name,
                     const std::vector<std::pair<std::string, std::string>>& parameters) override {
        m_Next->OnAnalytics(name, parameters);
    }
    void OnBanner(std::string_view text) override { m_Next->OnBanner(text); }
    void OnQuestItem(int32_t questId, QUEST_TYPE type, OBJECT_COLOR color) override {
        m_Next->OnQuestItem(questId, type, color);
    }

    std::set<EFFECT_ID> shown;

private:
    GameEvents* m_Next;
};

// A directory iterator gives its entries in no fixed order; sorting makes the runs and their
// failure messages come in the same order everywhere.
std::vector<std::filesystem::path> HandLevels() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HEXPOP_SOURCE_DIR) + "/levels/hand"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A file that cannot be opened reads as empty text and goes to the parser like any other. The
// check is an EXPECT because a function that returns a value cannot use ASSERT; after a failed
// parse the caller gets a default map.
MapInfo ReadLevel(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    MapParseResult parsed = LoadFromJson(text);
    EXPECT_TRUE(parsed) << file << ": " << parsed.error;
    return parsed ? *parsed.map : MapInfo{};
}

class LevelEffectsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a session that
    // never started.
    void SetUp() override { ASSERT_TRUE(session.Ready()) << session.StartError(); }

    // The effects of the level `line` loads, as the pictures are listed.
    EffectSet Load(const std::string& line) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. A missing reply fails as well and prints as empty text.
        const std::optional<std::string> reply = session.Execute(line);
        EXPECT_TRUE(reply && reply->rfind("{\"ok\":true", 0) == 0) << line << ": " << reply.value_or("");
        return LevelEffects(*session.Game());
    }
    // The check goes one way: every effect shown must be listed, but a listed effect need not
    // show. The ids then move into `seen` and `shown` is emptied, so the next run is judged by its
    // own effects alone.
    void ExpectListed(const EffectSet& listed, const std::string& what) {
        for (EFFECT_ID id : spy.shown) EXPECT_TRUE(listed.Has(id)) << what << " shows " << EnumName(id);
        seen.insert(spy.shown.begin(), spy.shown.end());
        spy.shown.clear();
    }

    SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE}};
    // Members are destroyed in reverse order, so the spy also hands the session's handler back
    // while the session still exists.
    EffectSpy spy;  // after the session, whose record it passes events on to
    std::set<EFFECT_ID> seen;
};

// The hand-made levels hold every kind between them. The bot plays each;
// then each in-game booster's shot is fired into it, after the pre-game
// boosters.
TEST_F(LevelEffectsTest, EveryEffectPlayShowsIsListedForItsLevel) {
    BotSettings quick;
    // Coarse aiming, few shots and no look-ahead make for short runs; nothing below asks the bot
    // to win.
    quick.angleStep = 6.0f;
    quick.maxShots = 30;
    quick.lookAheadCandidates = 0;
    LevelBot bot{session, quick};
    for (const std::filesystem::path& file : HandLevels()) {
        const MapInfo map = ReadLevel(file);
        const EffectSet listed = Load("load-file " + file.string());
        // Whatever loading showed is dropped, so `listed` is held against the bot's run only.
        spy.shown.clear();
        const BotRun run = bot.Play({100, map}, 7);
        EXPECT_TRUE(run.played) << file << ": " << run.error;
        ExpectListed(listed, file.filename().string());

        // ExpectListed has just emptied `shown` and it is not cleared after this load, so effects
        // shown while loading with the pre-game boosters are checked together with those of the
        // four shots.
        const EffectSet boosted = Load("load-file " + file.string() + " PREBOOST1 PREBOOST2 PREBOOST3");
        for (const char* booster : {"BOOST1", "BOOST2", "BOOST3", "BOOST4"}) {
            session.Execute(std::string("booster ") + booster);
            session.Execute("shoot 8");
        }
        ExpectListed(boosted, file.filename().string() + " with boosters");
    }
    // ExpectListed passes when nothing was shown at all. These nine ids must turn up somewhere
    // across the runs, so boosters or level objects that quietly stop working fail here.
    for (EFFECT_ID id : {E::EXPLOSIVE, E::METEOR_LINE, E::LIGHTING_EXPLODE2, E::BOMB_FIVE_EXPLODE, E::ENERGY_DOT_2,
                         E::FIRE_FLY_BUBBLE_FLY, E::TORPEDO_EXPLODE, E::MAGNET_COLLECT, E::DINO_ROTATE_BREAK})
        EXPECT_TRUE(seen.count(id)) << "the runs never showed " << EnumName(id);
}

TEST(LevelEffectsTableTest, ListsTheBoostersFromTheLevelsThatOfferThemAndTheModesOwn) {
    struct Case {
        GAME_MODE mode;
        int32_t level;
        CHARACTER_TYPE character;
        OBJECT_ID kind;
        EFFECT_ID effect;
        bool listed;
    };
    using M = GAME_MODE;
    using C = CHARACTER_TYPE;
    using K = OBJECT_ID;
    // The rows come in pairs around each threshold: METEOR_LINE is off at level 4 and on at 5,
    // LIGHTING_EXPLODE off at 9 and on at 10, BOMB_FIVE_EXPLODE off at 15 and on at 16. TIN_MAN
    // and LION have their effect one level before the threshold. The last two rows expect effects
    // that a level of plain bubbles does not list, however high its number.
    const Case cases[] = {
        {M::DINO, 1, C::DOROTHY, K::BUBBLE, E::EXPLOSIVE, true},
        {M::DINO, 1, C::DOROTHY, K::BUBBLE, E::STONE_EXPLODE, false},
        {M::DINO, 1, C::DOROTHY, K::STONE, E::STONE_EXPLODE, true},
        {M::DINO, 1, C::DOROTHY, K::BUBBLE, E::DINO_ROTATE_BREAK, false},
        {M::DINO_ROTATE, 1, C::DOROTHY, K::BUBBLE, E::DINO_ROTATE_BREAK, true},
        {M::DINO, 4, C::DOROTHY, K::BUBBLE, E::METEOR_LINE, false},
        {M::DINO, 5, C::DOROTHY, K::BUBBLE, E::METEOR_LINE, true},
        {M::DINO, 9, C::DOROTHY, K::BUBBLE, E::LIGHTING_EXPLODE, false},
        {M::DINO, 10, C::DOROTHY, K::BUBBLE, E::LIGHTING_EXPLODE, true},
        {M::DINO, 9, C::TIN_MAN, K::BUBBLE, E::LIGHTING_EXPLODE, true},
        {M::DINO, 15, C::DOROTHY, K::BUBBLE, E::BOMB_FIVE_EXPLODE, false},
        {M::DINO, 15, C::LION, K::BUBBLE, E::BOMB_FIVE_EXPLODE, true},
        {M::DINO, 16, C::DOROTHY, K::BUBBLE, E::BOMB_FIVE_EXPLODE, true},
        {M::DINO, 1, C::DOROTHY, K::BUBBLE, E::ENERGY_DOT_2, true},
        {M::DINO, 3304, C::DOROTHY, K::BUBBLE, E::BLACK_HOLE_EXPLODE, false},
        {M::DINO, 3304, C::DOROTHY, K::BUBBLE, E::BUBBLE_RED, false},
    };
    for (const Case& c : cases) {
        // A single kind is passed, so a listed effect can come only from that kind, the mode, the
        // level or the character. This overload needs no running session.
        const OBJECT_ID kinds[] = {c.kind};
        EXPECT_EQ(LevelEffects(c.mode, c.level, c.character, kinds).Has(c.effect), c.listed)
            << EnumName(c.effect) << " at level " << c.level << " with " << EnumName(c.kind);
    }
}

}  // namespace
}  // namespace hexpop
