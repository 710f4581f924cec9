// The view: what the player sees of the game, without SDL. It turns the
// play scene as it stands into the frame's draw commands (DrawList):
// pictures named by id, rectangles and text runs in output pixels, in
// drawing order, with the frame's signature, so a backend only issues them
// and can skip a frame that looks like the last one.
//
// One part per concept, in drawing order: BoardView (the backdrop, the
// bottom wall, the board's objects, each by its kind's look from
// looks/LookCatalogue), ShooterView (the shooter, its queue, the shots in
// flight), AimView (the aiming guide and the landing preview), EffectsView
// (effects, flights, tokens), FlyerView (the coins and boosters won),
// PanelView (the targets panel), UIView (the popups of the play scene's
// canvas, once it runs) and PopupView (the notice line, and before the
// canvas runs the result banner). While the canvas runs and no level is on
// screen, the shooter, the aim and the targets panel are not drawn. The view
// reads the game and never changes it; the game never includes the view.
// Picture names are resolved to ids when the view is made, and names the
// game keeps in strings the first time they are seen (PictureCache).
#pragma once

#include <string_view>

#include "view/AimView.h"
#include "view/BoardView.h"
#include "view/DrawList.h"
#include "view/EffectsView.h"
#include "view/FlyerView.h"
#include "view/PanelView.h"
#include "view/PictureCache.h"
#include "view/PopupView.h"
#include "view/ShooterView.h"
#include "view/UIView.h"
#include "view/ViewFrame.h"

namespace hexpop {

class GameScene;

class SceneView {
public:
    struct Request {
        int width = 0;  // output pixels
        int height = 0;
        std::string_view notice;  // the notice line; empty for none
        // Anything else that changes how the same commands look (the
        // backend's picture set), mixed into the signature.
        uint64_t look = 0;
    };

    SceneView();
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    // Builds the draw commands of `game` as it stands now; the list stays
    // valid until the next Build.
    const DrawList& Build(const GameScene& game, const Request& request);
    const DrawList& List() const { return m_List; }
    // The last list drew something that moves with time alone (a pulsing
    // hint, an effect by its age), so the next frame looks different.
    bool MovesByItself() const { return m_Frame.TimeRead(); }

private:
    DrawList m_List;
    ViewFrame m_Frame{m_List};
    PictureCache m_Names;
    BoardView m_Board{m_Names};
    ShooterView m_Shooter{m_Names, m_Board.Kinds()};
    AimView m_Aim;
    EffectsView m_Effects{m_Names, m_Board.Kinds()};
    FlyerView m_Flyers{m_Names};
    PanelView m_Panel;
    PopupView m_Popups;
    UIView m_UI{m_Names};
};

}  // namespace hexpop
