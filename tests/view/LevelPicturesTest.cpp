// The pictures a level may show, listed from a real scene built by the
// sim's session on the headless backend.
#include "view/LevelPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "board/Board.h"
#include "flow/GameScene.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

const std::string kLooks = std::string(HEXPOP_SOURCE_DIR) + "/tests/view/data/looks.txt";

// A caged dino, a thunder cloud, a two-hit balloon, stones and plain
// bubbles: the effects of those kinds and of play, not those of other kinds.
TEST(LevelPicturesTest, ListsTheKindsOnTheBoardWithTheirStatesAndThePicturesOfPlay) {
    enum List { kFirst, kLater, kNone };
    struct Case {
        const char* picture;
        List list;
    };
    const Case cases[] = {
        {"kind_DINO_IN_CAGE", kFirst},
        {"kind_THUNDER_CLOUD", kFirst},
        {"kind_BALLOON_2HP", kFirst},
        {"kind_BALLOON_2HP_1", kLater},
        {"bubble_yellow", kFirst},
        {"warning", kLater},
        {"effect_GREAT_1", kLater},
        {"marker_landing", kLater},
        {"kind_BLACK_HOLE", kNone},
        {"kind_BAT_1", kNone},
        {"ui_icon_pause", kNone},
        {"backdrop_bubble_0", kNone},
        {"effect_SCRET_EXPLODE", kLater},
        {"effect_BALLOON_2HP_EXPLODE2", kLater},
        {"effect_BLACK_HOLE_EXPLODE", kNone},
        {"effect_BUBBLE_RED", kNone},
        {"effect_MOSS_EXPLODE", kNone},
        // Drawn with their variants or with what they carry.
        {"effect_GREAT", kNone},
        {"effect_ORDER_COLLECT", kNone},
        {"effect_FLYER_COIN", kNone},
        {"effect_ENERGY_DOT", kNone},
        {"effect_FIRE_FLY_BUBBLE_FLY", kLater},
    };
    SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE}};
    const std::optional<std::string> reply = session.Execute("load-file " + kLooks);
    ASSERT_TRUE(reply && reply->find("\"ok\":true") != std::string::npos);
    LevelPictureLists lists{{{PictureId{0}}}, {{PictureId{0}}}};
    LevelPictures(*session.Game(), lists);
    auto holds = [](const std::vector<LevelPicture>& list, PictureId id) {
        return std::any_of(list.begin(), list.end(), [&](const LevelPicture& p) { return p.id == id; });
    };
    for (const Case& c : cases) {
        const PictureId id = ArtSynth::Id(c.picture);
        EXPECT_EQ(holds(lists.first, id), c.list == kFirst) << c.picture;
        EXPECT_EQ(holds(lists.later, id), c.list == kLater) << c.picture;
    }
    // Widths in world units: a kind's at the cell size, an effect's as it
    // appears.
    auto widthOf = [&](const char* name) {
        for (const auto* list : {&lists.first, &lists.later})
            for (const LevelPicture& p : *list)
                if (p.id == ArtSynth::Id(name)) return p.width;
        return -1.0f;
    };
    const float cell = session.Game()->board->tileSize;
    EXPECT_FLOAT_EQ(widthOf("kind_DINO_IN_CAGE"), cell);
    EXPECT_FLOAT_EQ(widthOf("bubble_yellow"), cell);
    EXPECT_FLOAT_EQ(widthOf("effect_BOMB_FIVE_EXPLODE"), 3.0f);
    EXPECT_FLOAT_EQ(widthOf("effect_GREAT_2"), 3.4f);
    auto byIndex = [](const LevelPicture& a, const LevelPicture& b) { return a.id.index < b.id.index; };
    for (const auto* list : {&lists.first, &lists.later}) {
        EXPECT_TRUE(std::is_sorted(list->begin(), list->end(), byIndex));
        auto sameId = [](const LevelPicture& a, const LevelPicture& b) { return a.id == b.id; };
        EXPECT_EQ(std::adjacent_find(list->begin(), list->end(), sameId), list->end()) << "each once";
    }
}

}  // namespace
}  // namespace hexpop
