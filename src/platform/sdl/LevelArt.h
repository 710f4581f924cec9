// Makes a level's pictures before the level's first frame is drawn: when a
// level starts (or the output's size changes the board's scale), the
// pictures the level may show (view/LevelPictures) are synthesised at the
// board's drawn scale and those of the previous level that this one does
// not show are freed, so no frame of play waits for a picture to be
// painted and only what the level uses stays kept.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/art/PictureId.h"

namespace hexpop {

class ArtLibrary;
class GameScene;

class LevelArt {
public:
    // Output pixels per catalogue pixel of the board's pictures in `game`
    // on an output `outputHeight` pixels tall.
    static float BoardScale(const GameScene& game, int outputHeight);

    // Prepares `art` for the level `game` plays when it is not prepared yet
    // (or its scale changed); true when it did (this frame synthesised).
    bool Follow(const GameScene& game, ArtLibrary& art, int outputHeight);
    // The next Follow prepares again (a new library, a new mode).
    void Forget() { m_Level = 0; }

private:
    int32_t m_Level = 0;
    float m_Scale = 0;
    std::vector<PictureId> m_Pictures;
};

}  // namespace hexpop
