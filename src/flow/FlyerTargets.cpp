/*
 * Keeps two marker nodes on top of the coin display and the Play button, so that flyers have world
 * positions to aim at. Each Update finds the current controls and converts their canvas centres
 * through the camera.
 */
#include "flow/FlyerTargets.h"

#include "board/CameraScaler.h"
#include "flow/PlayScene.h"
#include "flow/popups/PopupBuyBoost.h"
#include "ui/PopupMainMenu.h"
#include "ui/UIControl.h"

namespace hexpop {

FlyerTargets::FlyerTargets(Scene& scene, CameraScaler& camera, const PlayScene& popups)
    : Node(scene, "FlyerTargets"),
      m_Camera(camera),
      m_Popups(popups),
      m_Coins(scene, "CoinBar"),
      m_Play(scene, "PlayButton") {
    m_Coins.SetParent(&camera);
    m_Play.SetParent(&camera);
}

Vec2 FlyerTargets::CanvasToWorld(const CameraScaler& camera, const UILayout& layout, Vec2 pixels) {
    // Canvas y is flipped for the camera: on a screen 1000 high, y = 100 becomes 900.
    return camera.ScreenToWorld({pixels.x, layout.ScreenHeight() - pixels.y});
}

void FlyerTargets::Update(float) {
    Aim(m_Coins, CoinDisplay());
    Aim(m_Play, PlayButton());
}

const UIControl* FlyerTargets::PlayButton() {
    // A failed lookup is tried again at the next update; a found control is kept.
    if (!m_PlayButton) m_PlayButton = m_Popups.FindControl(PopupName::PopupMainMenu, "ButtonStart");
    return m_PlayButton;
}

const UIControl* FlyerTargets::CoinDisplay() const {
    // An open buy popup with a coin display takes precedence over the main menu's icon.
    if (m_Popups.IsOpen(PopupName::PopupBuyBoost) && m_Popups.BuyBoost().m_Coins) return m_Popups.BuyBoost().m_Coins;
    const auto* bar = dynamic_cast<const PopupMainMenu*>(m_Popups.GetPopup(PopupName::PopupMainMenu));
    return bar ? bar->m_CoinIcon : nullptr;
}

// A marker without its control stays where it last was.
void FlyerTargets::Aim(Node& marker, const UIControl* control) {
    if (!control) return;
    const Vec2 world = CanvasToWorld(m_Camera, m_Popups.Layout(), m_Popups.BoxOf(*control).Centre());
    marker.SetPosition({world, m_Camera.Position().z});
}

}  // namespace hexpop
