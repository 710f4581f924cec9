// The token that flies from a counted object to the targets panel; the
// panel's shown count rises when it arrives. Pooled as "ORDER_COLLECT".
#pragma once

#include <string>

#include "core/Enums.h"
#include "core/Sequence.h"
#include "objects/OrderToken.h"
#include "platform/Animation.h"
#include "platform/Node.h"

namespace hexpop {

class OrderCollect : public Node, public OrderToken {
public:
    explicit OrderCollect(Scene& scene, std::string name = "ORDER_COLLECT");

    void Setup(OBJECT_ID id, OBJECT_COLOR color) override;
    void Fly(Node* target, bool rotate) override;
    static std::string GetSkin(OBJECT_COLOR color);

    // Picture shown: "Dino", "DinoColor", "Ruby", "DinoRotate", "DinoHexa",
    // "DinoTriangle", "DinoTriangleReverser", or empty.
    std::string m_Picture;
    AnimationPlayer m_AnimColor;
    float m_MoveTime = 2;
    float m_Accleration = 5;
    float m_Speed = 1;
    float m_CenterArc = 0.5f;
    float m_ArcRatio = -500;
    float m_CurrentMoveTime = 0;

private:
    Sequence coFly(Node* target);
};

}  // namespace hexpop
