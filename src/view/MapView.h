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
// the coins and lives; drawn alone it shows its own line of stars, level
// and coins at the top.
#pragma once

#include <array>
#include <cstdint>

#include "assets/art/PictureId.h"
#include "view/DrawList.h"
#include "view/PictureCache.h"
#include "view/UIView.h"
#include "view/ViewFrame.h"

namespace hexpop {

class LevelButton;
class PlayScene;
class ProgressMap;

class MapView {
public:
    static constexpr int32_t PAGES_PER_LANDSCAPE = 3;

    MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    // Builds the draw commands of `map` on an output of width × height,
    // with the popups of `popups` over it when given.
    const DrawList& Build(const ProgressMap& map, int width, int height, uint64_t look = 0,
                          const PlayScene* popups = nullptr);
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
    struct Pictures {
        PictureId done, current, locked, lock, crown, chest, stone, avatar, home, hill, star, starEmpty, coin;
        std::array<PictureId, 6> decos;
    } m_Pictures;
};

}  // namespace hexpop
