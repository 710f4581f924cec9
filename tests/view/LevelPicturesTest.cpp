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
    struct Case {
        const char* picture;
        bool listed;
    };
    const Case cases[] = {
        {"kind_DINO_IN_CAGE", true}, {"kind_THUNDER_CLOUD", true},
        {"kind_BALLOON_2HP", true},  {"kind_BALLOON_2HP_1", true},
        {"warning", true},           {"bubble_yellow", true},
        {"effect_GREAT", true},      {"marker_landing", true},
        {"kind_BLACK_HOLE", false},  {"kind_BAT_1", false},
        {"ui_icon_pause", false},    {"background", false},
    };
    SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE}};
    const std::optional<std::string> reply = session.Execute("load-file " + kLooks);
    ASSERT_TRUE(reply && reply->find("\"ok\":true") != std::string::npos);
    std::vector<PictureId> pictures{PictureId{0}};
    LevelPictures(*session.Game(), pictures);
    for (const Case& c : cases) {
        const bool listed = std::find(pictures.begin(), pictures.end(), ArtSynth::Id(c.picture)) != pictures.end();
        EXPECT_EQ(listed, c.listed) << c.picture;
    }
    EXPECT_TRUE(
        std::is_sorted(pictures.begin(), pictures.end(), [](PictureId a, PictureId b) { return a.index < b.index; }));
    EXPECT_EQ(std::adjacent_find(pictures.begin(), pictures.end()), pictures.end()) << "each once";
}

}  // namespace
}  // namespace hexpop
