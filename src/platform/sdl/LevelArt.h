// Makes a level's pictures before they are drawn: when a level starts (or
// the output's size changes the board's scale), what the board shows
// (view/LevelPictures) is synthesised at the board's drawn scale before the
// level's first frame, what only play shows (effects, marks) a little in
// each frame of the level's opening, and the previous level's pictures
// that this one does not show are freed. So no frame of play waits for a
// picture to be painted, the level's start does not stall, and only what
// the level uses stays kept.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/ArtLibrary.h"
#include "view/LevelPictures.h"

namespace hexpop {

class GameScene;

class LevelArt {
public:
    // Output pixels per catalogue pixel of the board's pictures in `game`
    // on an output `outputHeight` pixels tall.
    static float BoardScale(const GameScene& game, int outputHeight);

    // Milliseconds of each frame spent on what only play shows.
    static constexpr double kLaterBudgetMs = 2.0;

    // Prepares `art` for the level `game` plays when it is not prepared yet
    // (or its scale changed), else goes on making what only play shows for
    // about `laterBudgetMs` (a screenshot, which must not depend on how
    // fast the machine paints, makes all of it); true when it prepared
    // (this frame synthesised the board's pictures).
    bool Follow(const GameScene& game, ArtLibrary& art, int outputHeight, double laterBudgetMs = kLaterBudgetMs);
    // The next Follow prepares again (a new library, a new mode).
    void Forget() { m_Level = 0; }
    // Every picture of the level is made (none is left for later frames).
    bool Ready() const { return m_Level != 0 && m_Ready; }

private:
    int32_t m_Level = 0;
    float m_Scale = 0;
    bool m_Ready = false;
    LevelPictureLists m_Pictures;
    std::vector<ArtLibrary::Wanted> m_First, m_Later;  // in pixels
};

}  // namespace hexpop
