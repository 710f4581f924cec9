// The pictures a level may show, listed from a real scene built by the
// sim's session on the headless backend.
#include "view/LevelPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

const std::string kLooks = std::string(HEXPOP_SOURCE_DIR) + "/tests/view/data/looks.txt";

// A caged dino, a thunder cloud, a two-hit balloon, stones and plain
// bubbles.
TEST(LevelPicturesTest, ListsTheKindsOnTheBoardWithTheirStatesAndThePicturesOfPlay) {
    enum List { kFirst, kLater, kNone };
    struct Case {
        const char* picture;
        List list;
    };
    const Case cases[] = {
        {"kind_DINO_IN_CAGE", kFirst},  {"kind_THUNDER_CLOUD", kFirst}, {"kind_BALLOON_2HP", kFirst},
        {"kind_BALLOON_2HP_1", kLater}, {"bubble_yellow", kFirst},      {"warning", kLater},
        {"effect_GREAT", kLater},       {"marker_landing", kLater},     {"kind_BLACK_HOLE", kNone},
        {"kind_BAT_1", kNone},          {"ui_icon_pause", kNone},       {"background", kNone},
    };
    SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE}};
    const std::optional<std::string> reply = session.Execute("load-file " + kLooks);
    ASSERT_TRUE(reply && reply->find("\"ok\":true") != std::string::npos);
    LevelPictureLists lists{{PictureId{0}}, {PictureId{0}}};
    LevelPictures(*session.Game(), lists);
    auto holds = [](const std::vector<PictureId>& list, PictureId id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    for (const Case& c : cases) {
        const PictureId id = ArtSynth::Id(c.picture);
        EXPECT_EQ(holds(lists.first, id), c.list == kFirst) << c.picture;
        EXPECT_EQ(holds(lists.later, id), c.list == kLater) << c.picture;
    }
    auto byIndex = [](PictureId a, PictureId b) { return a.index < b.index; };
    for (const auto* list : {&lists.first, &lists.later}) {
        EXPECT_TRUE(std::is_sorted(list->begin(), list->end(), byIndex));
        EXPECT_EQ(std::adjacent_find(list->begin(), list->end()), list->end()) << "each once";
    }
}

}  // namespace
}  // namespace hexpop
