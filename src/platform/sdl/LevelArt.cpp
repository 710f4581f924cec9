/*
 * Keeps an ArtLibrary in step with the level being played. Follow compares level and scale with
 * the last ones it prepared for; on a change it sets the scale, converts the level's picture
 * widths to pixels and prepares them, and on later calls it works off the pending rest until
 * m_Ready. Level 0 does nothing.
 */
#include "platform/sdl/LevelArt.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/CameraScaler.h"
#include "flow/GameScene.h"
#include "flow/LevelController.h"

namespace hexpop {

float LevelArt::BoardScale(const GameScene& game, int outputHeight) {
    const float pixelsPerUnit = static_cast<float>(outputHeight) / (2.0f * std::max(game.camera->HalfHeight(), 1e-3f));
    return game.board->tileSize * pixelsPerUnit / static_cast<float>(ArtLibrary::kCellPixels);
}

bool LevelArt::Follow(const GameScene& game, ArtLibrary& art, int outputHeight, double laterBudgetMs) {
    const int32_t level = game.controller->Level();
    const float scale = BoardScale(game, outputHeight);
    if (level == 0) return false;
    if (level == m_Level && scale == m_Scale) {
        if (!m_Ready) m_Ready = art.MakePending(laterBudgetMs);
        return false;
    }
    m_Level = level;
    m_Scale = scale;
    art.SetScale(scale);
    LevelPictures(game, m_Pictures);
    // Undoes the last step of BoardScale, giving back output pixels per world unit.
    const float pixelsPerUnit = scale * static_cast<float>(ArtLibrary::kCellPixels) / game.board->tileSize;
    auto inPixels = [&](const std::vector<LevelPicture>& from, std::vector<ArtLibrary::Wanted>& to) {
        to.clear();
        for (const LevelPicture& p : from) to.push_back({p.id, static_cast<int>(std::lround(p.width * pixelsPerUnit))});
    };
    inPixels(m_Pictures.first, m_First);
    inPixels(m_Pictures.later, m_Later);
    art.PrepareLevel(m_First, m_Later);
    // With nothing left for later, the following frames need not call MakePending.
    m_Ready = m_Pictures.later.empty();
    return true;
}

}  // namespace hexpop
