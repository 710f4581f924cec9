/*
 * Builds a table of pictures per kind and colour once, and picks an object's picture from its
 * sprite's name or, failing that, from that table.
 */
#include "view/looks/KindLook.h"

#include <algorithm>

#include "assets/art/ArtSynth.h"
#include "objects/BoardObject.h"
#include "platform/Animation.h"
#include "view/PictureCache.h"

namespace hexpop {
namespace {

// BUBBLE_PLANE and YELLOW must stay the highest values of their enums; a value past them is
// clamped to them by Of.
constexpr int kKinds = ToInt(OBJECT_ID::BUBBLE_PLANE) + 1;
constexpr int kColours = ToInt(OBJECT_COLOR::YELLOW) + 1;

}  // namespace

KindPictures::KindPictures() {
    m_Pictures.reserve(static_cast<std::size_t>(kKinds * kColours));
    for (int k = 0; k < kKinds; ++k) {
        const std::string base = "kind_" + EnumName(static_cast<OBJECT_ID>(k));
        const PictureId plain = ArtSynth::Id(base);
        for (int c = 0; c < kColours; ++c) {
            const PictureId coloured =
                c > 0 ? ArtSynth::Id(base + "_" + EnumName(static_cast<OBJECT_COLOR>(c))) : ArtSynth::Fallback();
            // Each pair gets an entry, with the plain picture where no coloured one exists, since
            // Of finds it at k * kColours + c.
            m_Pictures.push_back(coloured == ArtSynth::Fallback() ? plain : coloured);
        }
    }
}

PictureId KindPictures::Of(OBJECT_ID kind, OBJECT_COLOR colour) const {
    const int k = std::clamp(ToInt(kind), 0, kKinds - 1);
    const int c = std::clamp(ToInt(colour), 0, kColours - 1);
    return m_Pictures[static_cast<std::size_t>(k * kColours + c)];
}

void KindLook::Describe(const BoardObject& obj, LookContext& context, ObjectLook& look) const {
    if (obj.m_HasSprite) look.visible = obj.m_Sprite.enabled;
    look.picture = obj.m_HasSprite && !obj.m_Sprite.picture.empty() ? context.names.Of(obj.m_Sprite.picture)
                                                                    : context.kinds.Of(obj.m_Id, obj.m_Color);
}

float TrackProgress(const AnimationPlayer& anim) {
    const std::string_view name = anim.CurrentAnimation(0);
    const float d = anim.Duration(name);
    // The length is tested first, so an animation of length 0 never divides.
    return d > 0 ? std::clamp(anim.TrackTime(0) / d, 0.0f, 1.0f) : 1.0f;
}

}  // namespace hexpop
