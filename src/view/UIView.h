// Draws the popups of the play scene's canvas from their scene nodes: every
// active popup in the order it was shown (a popup animating out stays until
// it closes), a dimmed backdrop behind each modal one, then its controls in
// child order by their look (UIVisual): panels with a soft shadow, title
// ribbons, raised buttons with their pressed state, on/off toggles, star
// slots, icons, bars and labels; and the scene's banner (no internet) on
// top. Boxes come from the canvas (screen units on the safe area, with the
// popup's show scale); the popup's show amount fades it. Rounded shapes are
// built from one corner picture and rectangles, so any size stays crisp.
#pragma once

#include <vector>

#include "assets/art/PictureId.h"
#include "ui/UILayout.h"

namespace hexpop {

class PictureCache;
class PlayScene;
class UIControl;
class UIPopup;
class ViewFrame;
struct DrawColour;

class UIView {
public:
    explicit UIView(PictureCache& names);

    void Add(ViewFrame& frame, const PlayScene& scene);

private:
    struct Ink {
        float alpha = 1;  // the popup's fade
        float unit = 1;   // pixels per screen unit, with the popup's scale
        float scale = 1;  // the popup's scale alone
    };

    void AddPopup(ViewFrame& frame, const PlayScene& scene, const UIPopup& popup);
    void AddControl(ViewFrame& frame, const PlayScene& scene, const UIControl& control, const Ink& ink);
    void AddPanel(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink);
    void AddRibbon(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink);
    void AddButton(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink);
    void AddToggle(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink);
    void AddBar(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink);
    void AddLabel(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink);
    void AddIcon(ViewFrame& frame, const UIBox& box, PictureId picture, const Ink& ink);
    void RoundedBox(ViewFrame& frame, UIBox box, float radius, DrawColour colour);
    void Shadow(ViewFrame& frame, UIBox box, float radius, const Ink& ink, int layers = 2);

    PictureCache& m_Names;
    PictureId m_Corner, m_Disc, m_Star, m_StarEmpty, m_Eye;
    std::vector<const UIPopup*> m_Order;
};

}  // namespace hexpop
