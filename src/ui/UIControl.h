// A node of the UI shell: a popup, a panel, a button, a label, a toggle, a
// star slot or an icon. It has a rectangle in screen units (UILayout) inside
// its parent control, a look the view draws it by (UIVisual with its text,
// picture and colour style) and, when it is clickable, an operation name by
// which the popup registry finds it (a generic button's is its ButtonName,
// e.g. "ButtonSound"; a flow popup's control its operation, e.g.
// "StartGame").
//
// The canvas hit-tests touches on these nodes: a touch that goes down and up
// on a clickable, interactable control that is on screen calls Click. Click
// plays ButtonClick and runs m_OnClick; generic buttons add their own action
// (UIButton). A control not active in the hierarchy never reacts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "ui/UIButtonAnim.h"
#include "ui/UILayout.h"

namespace hexpop {

class UICanvas;
class UIPopup;

// How the view draws a control.
enum class UIVisual : uint8_t {
    None,      // only a container (its children are drawn)
    Panel,     // rounded panel with a soft shadow
    Ribbon,    // title ribbon with m_Text
    Button,    // raised button: m_Image as its icon, m_Text as its caption
    Toggle,    // on/off switch (m_SwitchOn) with m_Text beside it
    Label,     // m_Text
    Icon,      // m_Image
    StarSlot,  // star slot, full when m_SwitchOn
    Bar,       // flat rounded bar (menu and in-game bars)
};

// Colour style of panels and buttons.
enum class UIStyle : uint8_t { Cream, Green, Blue, Orange, Red, Purple, Dark };

class UIControl : public Node {
public:
    using ClickHandler = std::function<void(std::string_view argument)>;

    UIControl(Scene& scene, std::string name, UIVisual visual = UIVisual::None);

    // The canvas and the popup this control lies in (walking up the
    // parents); null when it lies in none.
    UICanvas* Canvas() const;
    UIPopup* Popup() const;

    bool IsClickable() const { return m_Clickable; }
    // Runs the control's action as a click of the player would; `argument`
    // is what `press POPUP CONTROL ARG` passes (a slot, a day), else empty.
    void Click(std::string_view argument = {});
    void OnPointerDown() { m_PressAnim.OnPointerDown(); }
    void OnPointerUp() { m_PressAnim.OnPointerUp(); }

    void Update(float deltaTime) override;
    // The press animation is still moving.
    bool IsAnimating() const { return m_PressAnim.IsMoving(); }

    UIRect m_Rect;
    UIVisual m_Visual;
    UIStyle m_Style = UIStyle::Cream;
    std::string m_Operation;  // empty: not found by the registry
    std::string m_Text;
    float m_TextSize = 34;  // screen units
    Sprite m_Image;         // icon picture
    bool m_SwitchOn = false;
    bool m_Interactable = true;
    ClickHandler m_OnClick;
    UIButtonAnim m_PressAnim;

    // Makes the control clickable under `operation` (the registry's name).
    void SetClickable(std::string operation);

protected:
    virtual void OnClick(std::string_view argument);

private:
    bool m_Clickable = false;
};

// Makes a T (constructed from the scene and `args`) owned by the scene, as
// the last child of `parent`.
template <class T, class... Args>
T& AddChild(Node& parent, Args&&... args) {
    T& child = parent.GetScene().template Create<T>(std::forward<Args>(args)...);
    child.SetParent(&parent);
    return child;
}

// A control of the given look placed at `rect` in `parent`.
UIControl& AddControl(Node& parent, UIVisual visual, UIRect rect, std::string text = {});

}  // namespace hexpop
