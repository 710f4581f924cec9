// The pop of a text (the score, the target count): the text grows to
// scaleTo in HALF_POP_SECONDS and shrinks back to 1 in as long again, then
// its scale is set to exactly 1. A pop asked for while one runs is
// ignored, so two requests 0.1 s apart give one pop. The tweens belong to
// this node: deactivating it ends a running pop at scale 1.
#pragma once

#include <string>

#include "platform/Node.h"
#include "platform/Vec.h"

namespace hexpop {

class TextAnim : public Node {
public:
    static constexpr float HALF_POP_SECONDS = 0.15f;

    explicit TextAnim(Scene& scene, std::string name = "TextAnim");

    // Starts a pop of textScore; false (nothing happens) without a text or
    // while a pop runs.
    bool TextBubbleAnim();

    Node* textScore = nullptr;
    Vec2 scaleTo{1.25f, 1.25f};
    bool bubbleAnim = false;  // a pop is running

protected:
    void OnDisable() override;

private:
    void Shrink();
    void End();
};

}  // namespace hexpop
