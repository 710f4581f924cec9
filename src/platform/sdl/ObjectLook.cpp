/*
 * Works out how a board object is to be drawn from its current state, without changing it.
 * LookOfObject starts from the object's sprite, then lets the special kinds override visibility,
 * rotation, overlay or text and return early. The animation on track 0 supplies the progress that
 * drives hops, shrinking and fading.
 */
#include "platform/sdl/ObjectLook.h"

#include <algorithm>
#include <cmath>

#include "objects/BoardObject.h"
#include "objects/DinoParts.h"
#include "objects/Moss.h"
#include "objects/ThunderCloud.h"
#include "objects/Torpedo.h"

namespace hexpop {
namespace {

// Fidget: a short hop; break: the dino shrinks and fades out.
constexpr float kFidgetGrow = 0.1f;
constexpr float kBreakShrink = 0.45f;
constexpr float kBloomGrow = 0.18f;

// These kinds keep `picture` empty although their sprite names one, so they are drawn with the
// kind's own picture.
bool Iconed(OBJECT_ID id) {
    using enum OBJECT_ID;
    return id == BUBBLE_ADD_MOVE || id == BUBBLE_ADD_5_MOVE || id == BUBBLE_CONSUME_MOVE || id == BUBBLE_MAGNET ||
           id == BUBBLE_PLANE || id == BUBBLE_TREE;
}

// Progress 0..1 of the current entry of track 0.
float Progress(const AnimationPlayer& anim) {
    const std::string_view name = anim.CurrentAnimation(0);
    const float d = anim.Duration(name);
    // An entry without a length counts as finished, which also avoids a division by zero.
    return d > 0 ? std::clamp(anim.TrackTime(0) / d, 0.0f, 1.0f) : 1.0f;
}

void AnimateDino(const AnimationPlayer& anim, ObjectLook& look) {
    const std::string_view name = anim.CurrentAnimation(0);
    const float t = Progress(anim);
    if (name == "idle2" || name == "Idle2") {
        // Half a sine wave: scale 1 at the start, 1.1 halfway and 1 again at the end, so the hop
        // has no jump.
        look.scale = 1 + kFidgetGrow * std::sin(kPi * t);
    } else if (name == "break" || name == "Break") {
        look.scale = 1 - kBreakShrink * t;
        // A looping break fades only to half before it starts over; one that plays once ends at
        // alpha 0 and scale 0.55.
        look.alpha = anim.IsLooping(0) ? 1 - 0.5f * t : 1 - t;
    }
}

}  // namespace

// The views in the result do not own their characters, so it should be used before the object
// changes or goes away.
ObjectLook LookOfObject(const BoardObject& obj) {
    ObjectLook look;
    if (obj.m_HasSprite) {
        look.visible = obj.m_Sprite.enabled;
        if (!Iconed(obj.m_Id)) look.picture = obj.m_Sprite.picture;
    }
    if (const DinoParts* dino = DinoPartsOf(obj)) {
        // Replaces the visibility taken from the sprite above: the skeleton decides for a dino.
        look.visible = dino->SkeletonActive();
        look.ownRotation = true;
        look.degrees = dino->SkeletonRotation();
        if (obj.m_Animation) AnimateDino(*obj.m_Animation, look);
        if (dino->WarningShown()) {
            look.overlay = "warning";
            look.overlayScale = 0.7f;
        }
        return look;
    }
    const OBJECT_ID id = obj.m_Id;
    if (const auto* moss = id == OBJECT_ID::MOSS ? dynamic_cast<const Moss*>(&obj) : nullptr) {
        look.visible = moss->m_MeshShown;
        if (moss->m_IconSprite.enabled && !moss->m_IconSprite.picture.empty())
            look.overlay = moss->m_IconSprite.picture;
        return look;
    }
    if (const auto* cloud = id == OBJECT_ID::THUNDER_CLOUD ? dynamic_cast<const ThunderCloud*>(&obj) : nullptr) {
        look.visible = cloud->SkeletonShown();
        look.text = cloud->m_Text;
        if (obj.m_Animation && obj.m_Animation->CurrentAnimation(0) == "bloom1")
            look.scale = 1 + kBloomGrow * std::sin(kPi * Progress(*obj.m_Animation));
        return look;
    }
    if (const auto* torpedo = id == OBJECT_ID::TORPEDO ? dynamic_cast<const Torpedo*>(&obj) : nullptr) {
        look.visible = torpedo->SkeletonShown();
        if (obj.m_Animation) look.text = obj.m_Animation->Skin();
        return look;
    }
    // A literal outlives the returned view, so it can be handed out directly.
    if (id == OBJECT_ID::BALLOON_2HP && obj.m_Animation && obj.m_Animation->CurrentAnimation(0) == "broke")
        look.picture = "kind_BALLOON_2HP_1";
    return look;
}

}  // namespace hexpop
