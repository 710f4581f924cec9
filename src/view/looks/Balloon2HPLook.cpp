/*
 * Describes an object as the base look does, but swaps in a second picture while its animation
 * track 0 is at "broke".
 */
#include "assets/art/ArtSynth.h"
#include "objects/BoardObject.h"
#include "view/looks/KindLooks.h"

namespace hexpop {
namespace {

class Balloon2HPLook final : public KindLook {
public:
    Balloon2HPLook() : m_Damaged(ArtSynth::Id("kind_BALLOON_2HP_1")) {}

    void Describe(const BoardObject& obj, LookContext& context, ObjectLook& look) const override {
        KindLook::Describe(obj, context, look);
        // Without an animation the picture chosen by the base stays.
        if (obj.m_Animation && obj.m_Animation->CurrentAnimation(0) == "broke") look.picture = m_Damaged;
    }

private:
    PictureId m_Damaged;
};

}  // namespace

std::unique_ptr<KindLook> MakeBalloon2HPLook() { return std::make_unique<Balloon2HPLook>(); }

}  // namespace hexpop
