/*
 * Starts from the base look, then lets the object's dino parts override visibility and rotation,
 * its animation the scale and alpha, and a shown warning the overlay. An object without dino parts
 * keeps the base look.
 */
#include <cmath>

#include "assets/art/ArtSynth.h"
#include "objects/BoardObject.h"
#include "objects/DinoParts.h"
#include "view/looks/KindLooks.h"

namespace hexpop {
namespace {

// Fidget: a short hop; break: the dino shrinks and fades out.
constexpr float kFidgetGrow = 0.1f;
constexpr float kBreakShrink = 0.45f;
constexpr float kWarningScale = 0.7f;

class DinoKindLook final : public KindLook {
public:
    explicit DinoKindLook(Vec2 offset) : KindLook(offset), m_Warning(ArtSynth::Id("warning")) {}

    void Describe(const BoardObject& obj, LookContext& context, ObjectLook& look) const override {
        KindLook::Describe(obj, context, look);
        const DinoParts* dino = DinoPartsOf(obj);
        if (!dino) return;
        look.visible = dino->SkeletonActive();
        look.ownRotation = true;
        look.degrees = dino->SkeletonRotation();
        if (obj.m_Animation) Animate(*obj.m_Animation, look);
        if (dino->WarningShown()) {
            look.overlay = m_Warning;
            look.overlayScale = kWarningScale;
        }
    }

private:
    static void Animate(const AnimationPlayer& anim, ObjectLook& look) {
        const std::string_view name = anim.CurrentAnimation(0);
        const float t = TrackProgress(anim);
        if (name == "idle2" || name == "Idle2") {
            // Half a sine wave: the scale goes from 1 to 1.1 at t = 0.5 and back to 1, so the hop
            // ends where it began.
            look.scale = 1 + kFidgetGrow * std::sin(kPi * t);
        } else if (name == "break" || name == "Break") {
            look.scale = 1 - kBreakShrink * t;
            // Played once, it fades to nothing; looping, it stops at 0.5 and stays visible. Both
            // end at scale 0.55.
            look.alpha = anim.IsLooping(0) ? 1 - 0.5f * t : 1 - t;
        }
    }

    PictureId m_Warning;
};

}  // namespace

std::unique_ptr<KindLook> MakeDinoLook(Vec2 offset) { return std::make_unique<DinoKindLook>(offset); }

}  // namespace hexpop
