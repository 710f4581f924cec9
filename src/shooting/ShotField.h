// What the shooter and the shot ask of the field: whether the field is at
// rest for aiming, the landing cell of a path's end point, the preview of a
// special shot's area, whether the top rows are hidden, the pre-game
// boosters, and, at the end of a flight, the landing itself (Collised).
// A shot that passes through an object lets its anchor cell go.
//
// The board implements it and registers itself as Current() while it
// lives, the last one made winning.
#pragma once

#include <vector>

#include "core/Enums.h"
#include "objects/ObjectField.h"

namespace hexpop {

class BoardObject;
class PlayerBubble;

class ShotField : public ObjectField {
public:
    static ShotField* Current() { return s_Current; }

    // No spin of the rotating field is under way.
    virtual bool IsFieldAtRest() const = 0;
    // The landing cell for a shot whose path ends at `v`, or null.
    virtual Tile* IsThisPosSnap(Vec2 v) = 0;
    // The occupied cells a shot of `kind` landing on `tile` would reach,
    // written into `out` (emptied first); nothing for kinds without an area.
    virtual void GetFutureAOE(OBJECT_ID kind, const Tile& tile, std::vector<Tile*>& out) = 0;
    // The level has more rows in use than fit on screen.
    virtual bool IsNeedHideTop() const = 0;
    virtual const std::vector<BOOSTER_TYPE>& Preboosters() const = 0;
    // The shot came to rest at the end of its path.
    virtual void Collised(PlayerBubble* playerBubble) = 0;
    // Clears the anchor cell of `obj` while it still refers to `obj`.
    virtual void ClearAnchor(const BoardObject& obj) = 0;

protected:
    explicit ShotField(const GAME_MODE& mode) : ObjectField(mode) { s_Current = this; }
    ~ShotField() {
        if (s_Current == this) s_Current = nullptr;
    }

private:
    static inline ShotField* s_Current = nullptr;
};

}  // namespace hexpop
