// The look of a board object kind: how an object of the kind shows on
// screen right now, read from the state the object keeps. Which picture
// (by colour, hit points, animation or count), whether it shows at all (a
// skeleton or mesh hidden while it appears), the rotation of a skeleton
// kept upright, the pulse of its animations, a small picture over it (the
// moss's icon, a dino's thunder warning) and a count drawn on it.
//
// The base draws the object's sprite: the picture the sprite names, or the
// kind's own picture in the object's colour when it names none (and for
// the kinds drawn without a sprite). Kinds that look otherwise derive and
// adjust what the base describes; LookCatalogue finds each kind's look by
// its OBJECT_ID. Looks are made once and resolve the pictures they name
// when they are made.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "assets/art/PictureId.h"
#include "core/Enums.h"
#include "platform/Vec.h"

namespace hexpop {

class AnimationPlayer;
class BoardObject;
class PictureCache;

struct ObjectLook {
    bool visible = true;
    PictureId picture;
    // The drawn rotation differs from the node's (an upright skeleton).
    bool ownRotation = false;
    float degrees = 0;
    float scale = 1;
    float alpha = 1;
    // Drawn over the object at `overlayScale` of a cell.
    std::optional<PictureId> overlay;
    float overlayScale = 0.5f;
    // A count drawn on the object.
    std::string_view text;
};

// Each kind's own picture by colour, resolved once from the kinds' names:
// "kind_<KIND>_<COLOUR>" where the catalogue has it, else "kind_<KIND>".
class KindPictures {
public:
    KindPictures();
    // Any values: kinds and colours out of range are clamped.
    PictureId Of(OBJECT_ID kind, OBJECT_COLOR colour) const;

private:
    std::vector<PictureId> m_Pictures;  // kind × colour
};

struct LookContext {
    const KindPictures& kinds;
    PictureCache& names;
};

class KindLook {
public:
    // `offset`: where the picture's centre sits from the anchor cell's, in
    // world units, turning with the object (multi-cell kinds).
    explicit KindLook(Vec2 offset = {}) : m_Offset(offset) {}
    virtual ~KindLook() = default;

    // Fills `look` (fresh) for `obj`, an object of this look's kind.
    virtual void Describe(const BoardObject& obj, LookContext& context, ObjectLook& look) const;

    Vec2 Offset() const { return m_Offset; }

private:
    Vec2 m_Offset;
};

// Progress 0..1 of the current entry of track 0 (1 when it has no length).
float TrackProgress(const AnimationPlayer& anim);

}  // namespace hexpop
