// What a board object may ask of the field it lies on: the level's mode,
// where a cell is now, whether a cell is one of the field's own, the group
// that turns in the rotating mode, the shooter and the camera's lower edge
// (where falling objects bounce out of play), the targets panel, the score
// of an object that leaves and the thunder cloud's strike.
//
// The board implements it. A field registers itself as Current() while it
// lives, the last one made winning; with none, objects act on their own:
// no score, no panel, nothing turned. The mode is read by every object in
// every frame, so it is read where the field keeps it, without a call.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Enums.h"
#include "platform/Vec.h"

namespace hexpop {

class Node;
class TargetsPanel;
struct Tile;

class ObjectField {
public:
    static ObjectField* Current() { return s_Current; }
    // The mode of the current field, DINO without one.
    static GAME_MODE CurrentMode() { return s_Current ? *s_Current->m_Mode : GAME_MODE::DINO; }
    // The targets panel of the current field, or null.
    static TargetsPanel* CurrentTargets() { return s_Current ? s_Current->Targets() : nullptr; }

    GAME_MODE GameMode() const { return *m_Mode; }
    // Current centre of cell (x, y), turned with the field.
    virtual Vec2 GetTilePosition(int32_t x, int32_t y) const = 0;
    // True when `tile` is the field's own cell at its column and row.
    virtual bool IsFieldCell(const Tile& tile) const = 0;
    // The node every object hangs under, which the rotating mode turns.
    virtual Node* RotatingGroup() const = 0;
    // The shooter, or null in a scene without one.
    virtual const Node* Shooter() const = 0;
    // World y of the camera's lower edge, when the field has a camera.
    virtual std::optional<float> CameraBottom() const = 0;
    virtual TargetsPanel* Targets() const = 0;
    // Scores an object that leaves: type 0 destroyed, 1 collected or
    // dropped. Returns the points.
    virtual int32_t AddScoreNoEffect(int32_t type) = 0;
    // The strike of a thunder cloud on `tile` whose count ran out.
    virtual void AOEThunderCloud(Tile& tile, float delay) = 0;

protected:
    // `mode` is where the field keeps the level's mode; it lives as long as
    // the field.
    explicit ObjectField(const GAME_MODE& mode) : m_Mode(&mode) { s_Current = this; }
    ~ObjectField() {
        if (s_Current == this) s_Current = nullptr;
    }
    ObjectField(const ObjectField&) = delete;
    ObjectField& operator=(const ObjectField&) = delete;

private:
    const GAME_MODE* m_Mode;
    static inline ObjectField* s_Current = nullptr;
};

}  // namespace hexpop
