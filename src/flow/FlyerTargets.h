// Where the reward flights aim: two markers that ride with the camera and
// are kept, every frame, over the coins and the Play button as the popups'
// canvas places them. Coins aim at the buy popup's coins line while it is
// open and at the menu bar's coin counter (its coin icon, beside the
// count) otherwise; boosters at the menu bar's Play button. The flights
// start at the camera (the middle of the view, where the reward popups
// sit).
//
// The canvas places controls in output pixels (y down) and the camera
// shows world units (y up); CanvasToWorld is the one conversion between
// them.
#pragma once

#include "platform/Node.h"
#include "ui/UILayout.h"

namespace hexpop {

class CameraScaler;
class PlayScene;
class UIControl;

class FlyerTargets : public Node {
public:
    FlyerTargets(Scene& scene, CameraScaler& camera, const PlayScene& popups);

    Node& Coins() { return m_Coins; }
    Node& Play() { return m_Play; }

    // The world point under the canvas point `pixels` (output pixels, y
    // down) as `camera` shows it now.
    static Vec2 CanvasToWorld(const CameraScaler& camera, const UILayout& layout, Vec2 pixels);

    void Update(float deltaTime) override;

private:
    const UIControl* CoinDisplay() const;
    const UIControl* PlayButton();
    void Aim(Node& marker, const UIControl* control);

    CameraScaler& m_Camera;
    const PlayScene& m_Popups;
    Node m_Coins;
    Node m_Play;
    const UIControl* m_PlayButton = nullptr;  // found once: the menu bar's controls live as long as it
};

}  // namespace hexpop
