/*
 * Runs a pop as two chained tweens: the end of the growth calls Shrink, and the end of that calls
 * End, which clears bubbleAnim and so allows the next pop. OnDisable takes the same exit early.
 */
#include "ui/TextAnim.h"

#include <utility>

#include "platform/Scene.h"

namespace hexpop {

TextAnim::TextAnim(Scene& scene, std::string name) : Node(scene, std::move(name)) {}

bool TextAnim::TextBubbleAnim() {
    if (!textScore || bubbleAnim || !ActiveInHierarchy()) return false;
    bubbleAnim = true;
    textScore->SetLocalScale(1.0f);
    const Vec2 to = scaleTo;
    TweenManager& tweens = GetScene().Tweens();
    // With scaleTo.x at 1.25, k = 0.5 gives an x scale of 1.125.
    const TweenHandle grow = tweens.Value(*this, 0, 1, HALF_POP_SECONDS, Ease::OutQuad, [this, to](float k) {
        textScore->SetLocalScale(Vec2{1 + (to.x - 1) * k, 1 + (to.y - 1) * k});
    });
    tweens.OnComplete(grow, [this] { Shrink(); });
    return true;
}

void TextAnim::Shrink() {
    const Vec2 from = textScore->LocalScale();
    TweenManager& tweens = GetScene().Tweens();
    const TweenHandle shrink = tweens.Value(*this, 0, 1, HALF_POP_SECONDS, Ease::OutQuad, [this, from](float k) {
        textScore->SetLocalScale(Vec2{from.x + (1 - from.x) * k, from.y + (1 - from.y) * k});
    });
    tweens.OnComplete(shrink, [this] { End(); });
}

void TextAnim::End() {
    textScore->SetLocalScale(1.0f);
    bubbleAnim = false;
}

void TextAnim::OnDisable() {
    // If the flag stayed set, TextBubbleAnim would refuse every later pop.
    if (bubbleAnim) End();
}

}  // namespace hexpop
