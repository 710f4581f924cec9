/*
 * Builds one frame by letting each part append to the same list through the shared ViewFrame. The
 * order of the calls is the drawing order, so later parts cover earlier ones.
 */
#include "view/SceneView.h"

#include "flow/GameScene.h"
#include "ui/UIPopup.h"

namespace hexpop {

SceneView::SceneView() = default;

const DrawList& SceneView::Build(const GameScene& game, const Request& request) {
    m_Frame.Begin(game, static_cast<float>(request.width), static_cast<float>(request.height));
    m_List.Clear(request.width, request.height);
    m_List.Mix(request.look);
    m_Board.AddBackdrop(m_Frame);
    m_Board.AddBottomWall(m_Frame);
    m_Board.AddObjects(m_Frame);
    const PlayScene& scene = *game.playScene;
    const bool shell = scene.Started();
    // Before the canvas runs there is no in-game popup to ask about, so the level always counts as
    // shown.
    const bool level = !shell || scene.IsOpen(PopupName::PopupIngame);
    if (level) {
        m_Shooter.Add(m_Frame);
        m_Aim.Add(m_Frame);
    }
    m_Effects.AddEffects(m_Frame);
    m_Effects.AddTokens(m_Frame);
    m_Flyers.Add(m_Frame);
    if (level) m_Panel.Add(m_Frame);
    if (shell) m_UI.Add(m_Frame, scene);
    // Once the canvas runs UIView draws the popups, so the banner is left out.
    m_Popups.Add(m_Frame, request.notice, !shell);
    return m_List;
}

}  // namespace hexpop
