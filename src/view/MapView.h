// The level map drawn: a tall landscape that changes every few pages, the
// path of stones winding up through it, the level buttons on it (stars,
// crowns, locks, chest icons, the newest level's glow), the avatar and the
// "back to my level" button. It reads the ProgressMap and never changes
// it. Nothing in a map at rest depends on time, so a still map gives the
// same frame (signature) and is not drawn again; only the animations that
// play (stars filling, the crown's pop, the avatar's walk) change frames.
//
// As the game's home screen the play scene's popups are drawn over it (the
// menu bar, the level-info popup, the journey's popups) and they carry
// the coins and lives; over them fly the coins and booster icons won
// (drawn through the play scene's camera, as on the level screen). Drawn
// alone it shows its own line of stars, level and coins at the top. The
// notice line (progress that cannot be saved) goes over everything.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "assets/art/PictureId.h"
#include "view/DrawList.h"
#include "view/FlyerView.h"
#include "view/PictureCache.h"
#include "view/PopupView.h"
#include "view/UIView.h"
#include "view/ViewFrame.h"

namespace hexpop {

class GameScene;
class LevelButton;
class ProgressMap;

class MapView {
public:
    static constexpr int32_t PAGES_PER_LANDSCAPE = 3;

    MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    // Builds the draw commands of `map` on an output of width × height,
    // with the popups and reward flights of `game` over it when given and
    // the `notice` line (empty for none) on top.
    const DrawList& Build(const ProgressMap& map, int width, int height, uint64_t look = 0,
                          const GameScene* game = nullptr, std::string_view notice = {});
    const DrawList& List() const { return m_List; }

    // The landscape of a page's block (0..4, repeating).
    static int32_t LandscapeOf(int32_t block) { return (block / PAGES_PER_LANDSCAPE) % 5; }

private:
    void AddGround(float bottom, float top);
    void AddScenery(int32_t block);
    void AddPath(int32_t firstLevel, int32_t lastLevel);
    void AddButtons(const ProgressMap& map);
    void AddButton(const ProgressMap& map, const LevelButton& button, float pageHeight);
    void AddStars(const LevelButton& button, Vec2 at);
    void AddAvatar(const ProgressMap& map);
    void AddHome(const ProgressMap& map);
    void AddHud(const ProgressMap& map);

    DrawList m_List;
    ViewFrame m_Frame{m_List};
    PictureCache m_Names;
    UIView m_UI{m_Names};
    ViewFrame m_PlayFrame{m_List};  // the play scene's camera, for the flights
    FlyerView m_Flyers{m_Names};
    PopupView m_Notice;
    struct Pictures {
        PictureId done, current, locked, lock, crown, chest, stone, avatar, home, hill, star, starEmpty, coin;
        std::array<PictureId, 6> decos;
    } m_Pictures;
};

}  // namespace hexpop
