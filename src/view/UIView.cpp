/*
 * Turns the play scene's visible popups into rectangles, pictures and text runs on the frame's
 * draw list, back to front. Add gathers and sorts the popups, AddPopup derives one Ink (fade,
 * pixel unit, scale) per popup, and AddControl walks the control tree with it, handing each
 * control to the drawer for its look. Those drawers build their shapes from RoundedBox and Shadow
 * and pass their colours through Faded, so the popup's fade reaches each piece. Later entries are
 * meant to cover earlier ones, so the order of the calls is the stacking order.
 */
#include "view/UIView.h"

#include <algorithm>
#include <cmath>

#include "assets/art/ArtSynth.h"
#include "flow/PlayScene.h"
#include "ui/UIPopup.h"
#include "view/PictureCache.h"
#include "view/ViewFrame.h"

namespace hexpop {
namespace {

constexpr float kBackdropAlpha = 0.55f;
constexpr float kButtonLip = 7;  // screen units of a button's darker base
constexpr float kPanelBorder = 7;

struct Shade {
    DrawColour face, lip;
};

// Cream and a value outside the enum both end at the return after the switch. Dark is the one
// style with translucent colours (alpha 170), so a fade of 0.5 takes it to 85.
Shade StyleShade(UIStyle style) {
    switch (style) {
        case UIStyle::Green: return {{92, 200, 74, 255}, {44, 128, 40, 255}};
        case UIStyle::Blue: return {{64, 152, 240, 255}, {30, 88, 170, 255}};
        case UIStyle::Orange: return {{255, 168, 44, 255}, {196, 104, 18, 255}};
        case UIStyle::Red: return {{238, 84, 80, 255}, {160, 36, 44, 255}};
        case UIStyle::Purple: return {{158, 100, 230, 255}, {92, 52, 160, 255}};
        case UIStyle::Dark: return {{26, 32, 64, 170}, {10, 14, 30, 170}};
        case UIStyle::Cream: break;
    }
    return {{255, 246, 226, 255}, {168, 112, 62, 255}};
}

// Scales the colour's own alpha rather than replacing it, so a translucent layer stays in
// proportion. The clamp keeps the result within a byte even if the amount overshoots 0..1.
DrawColour Faded(DrawColour c, float alpha) {
    c.a = static_cast<uint8_t>(std::lround(static_cast<float>(c.a) * std::clamp(alpha, 0.0f, 1.0f)));
    return c;
}

// The font size stays fixed while the popup scales (a size rendered once,
// not one per frame of the animation); the run is scaled instead.
int32_t TextPixels(float size, float unit, float scale) {
    // The unit already holds the scale, so dividing takes it out again: size 26, unit 1.2 and
    // scale 0.8 give 1.5 and 39 pixels, the same as at full scale. A scale of 0 skips the
    // division.
    if (scale > 0) unit /= scale;
    return std::max(1, static_cast<int32_t>(std::lround(size * unit)));
}

// A negative d grows the box on all sides, which Shadow relies on. Too large a d leaves a size of
// 0, which RoundedBox then skips.
UIBox Inset(UIBox b, float d) { return {b.x + d, b.y + d, std::max(b.w - 2 * d, 0.0f), std::max(b.h - 2 * d, 0.0f)}; }
UIBox Moved(UIBox b, float dy) { return {b.x, b.y + dy, b.w, b.h}; }
DrawRect ToRect(const UIBox& b) { return {b.x, b.y, b.w, b.h}; }

}  // namespace

// The fixed pictures are looked up once here, while those a control names go through m_Names at
// draw time; the cache is held by reference and must outlive the view.
UIView::UIView(PictureCache& names)
    : m_Names(names),
      m_Corner(ArtSynth::Id("ui_corner")),
      m_Disc(ArtSynth::Id("ui_disc")),
      m_Star(ArtSynth::Id("star")),
      m_StarEmpty(ArtSynth::Id("star_empty")),
      m_Eye(ArtSynth::Id("ui_icon_eye")) {}

void UIView::Add(ViewFrame& frame, const PlayScene& scene) {
    m_Order.clear();
    for (const UIPopup* popup : scene.Popups())
        if (popup->ActiveInHierarchy()) m_Order.push_back(popup);
    std::sort(m_Order.begin(), m_Order.end(),
              [](const UIPopup* a, const UIPopup* b) { return a->OpenStamp() < b->OpenStamp(); });
    for (const UIPopup* popup : m_Order) AddPopup(frame, scene, *popup);
    // The banner is not tied to a popup's animation: it gets full alpha and the plain layout unit,
    // with the scale left at 1.
    if (scene.m_NoInternet && scene.m_NoInternet->ActiveInHierarchy())
        AddControl(frame, scene, *scene.m_NoInternet, {1, scene.Layout().Unit()});
}

void UIView::AddPopup(ViewFrame& frame, const PlayScene& scene, const UIPopup& popup) {
    const Ink ink{popup.ShowAmount(), scene.Layout().Unit() * popup.ShowScale(), popup.ShowScale()};
    if (ink.alpha <= 0) return;
    if (popup.IsModal())
        frame.Rect({0, 0, frame.Width(), frame.Height()}, Faded({8, 10, 28, 255}, kBackdropAlpha * ink.alpha));
    for (const Node* child : popup.Children())
        if (auto* control = dynamic_cast<const UIControl*>(child); control && control->ActiveInHierarchy())
            AddControl(frame, scene, *control, ink);
}

void UIView::AddControl(ViewFrame& frame, const PlayScene& scene, const UIControl& control, const Ink& ink) {
    const UIBox box = scene.BoxOf(control);
    switch (control.m_Visual) {
        case UIVisual::Panel: AddPanel(frame, box, control, ink); break;
        case UIVisual::Ribbon: AddRibbon(frame, box, control, ink); break;
        case UIVisual::Button: AddButton(frame, box, control, ink); break;
        case UIVisual::Toggle: AddToggle(frame, box, control, ink); break;
        case UIVisual::Bar: AddBar(frame, box, control, ink); break;
        case UIVisual::Label: AddLabel(frame, box, control, ink); break;
        case UIVisual::Icon: AddIcon(frame, box, m_Names.Of(control.m_Image.picture), ink); break;
        case UIVisual::StarSlot: AddIcon(frame, box, control.m_SwitchOn ? m_Star : m_StarEmpty, ink); break;
        case UIVisual::None: break;
    }
    // Children come after their parent, so they lie on top, and a None control still works as a
    // container. They get the popup's ink, not the halved alpha of a disabled button.
    for (const Node* child : control.Children())
        if (auto* c = dynamic_cast<const UIControl*>(child); c && c->ActiveInHierarchy())
            AddControl(frame, scene, *c, ink);
}

void UIView::AddPanel(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink) {
    const float radius = 34 * ink.unit;
    // Over the dimmed backdrop one layer of shadow reads as well as two.
    Shadow(frame, box, radius, ink, 1);
    const Shade shade = StyleShade(control.m_Style);
    RoundedBox(frame, box, radius, Faded(shade.lip, ink.alpha));
    const UIBox inner = Inset(box, kPanelBorder * ink.unit);
    // Taking the border off the radius keeps both curves concentric: 34 - 7 = 27 units.
    RoundedBox(frame, inner, radius - kPanelBorder * ink.unit, Faded(shade.face, ink.alpha));
    // A lighter band along the top gives the panel its curve.
    UIBox band = Inset(inner, 10 * ink.unit);
    band.h = std::min(band.h, 90 * ink.unit);
    RoundedBox(frame, band, radius * 0.6f, Faded({255, 255, 255, 70}, ink.alpha));
}

void UIView::AddRibbon(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink) {
    const Shade shade = StyleShade(control.m_Style == UIStyle::Cream ? UIStyle::Red : control.m_Style);
    const float radius = box.h * 0.5f;
    Shadow(frame, box, radius, ink);
    RoundedBox(frame, Moved(box, kButtonLip * ink.unit), radius, Faded(shade.lip, ink.alpha));
    RoundedBox(frame, box, radius, Faded(shade.face, ink.alpha));
    UIBox shine = Inset(box, 8 * ink.unit);
    shine.h *= 0.42f;
    RoundedBox(frame, shine, shine.h * 0.5f, Faded({255, 255, 255, 60}, ink.alpha));
    AddLabel(frame, box, control, ink);
}

void UIView::AddButton(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink) {
    const Shade shade = StyleShade(control.m_Style);
    // The press animation, not a flag, tells that the button is down: while its scale is below 1
    // the face sits lower.
    const bool pressed = control.m_PressAnim.Scale() < 1.0f;
    const float lip = kButtonLip * ink.unit;
    const float radius = std::min(box.w, box.h) * 0.3f;
    const float alpha = ink.alpha * (control.m_Interactable ? 1.0f : 0.5f);
    const Ink faded{alpha, ink.unit, ink.scale};
    UIBox face = box;
    // The face gives up the lip's height so that the shadow, moved down by a full lip, still ends
    // at the bottom of the box. With a lip of 7 pixels, 5.6 of the darker base show at rest and
    // 1.4 when pressed.
    face.h -= lip;
    if (pressed) face = Moved(face, lip * 0.6f);
    RoundedBox(frame, Moved(UIBox{box.x, box.y, box.w, box.h - lip}, lip), radius, Faded({0, 0, 0, 60}, alpha));
    RoundedBox(frame, Moved(UIBox{box.x, box.y, box.w, box.h - lip}, lip * 0.8f), radius, Faded(shade.lip, alpha));
    RoundedBox(frame, face, radius, Faded(shade.face, alpha));
    UIBox shine = Inset(face, 5 * ink.unit);
    shine.h *= 0.45f;
    RoundedBox(frame, shine, std::min(radius, shine.h * 0.5f), Faded({255, 255, 255, 70}, alpha));
    const bool icon = !control.m_Image.picture.empty();
    const float side = std::min(face.w, face.h) * 0.66f;
    if (icon && control.m_Text.empty()) {
        AddIcon(frame, {face.x + (face.w - side) * 0.5f, face.y + (face.h - side) * 0.5f, side, side},
                m_Names.Of(control.m_Image.picture), faded);
        return;
    }
    UIBox text = face;
    if (icon) {
        AddIcon(frame, {face.x + face.h * 0.2f, face.y + (face.h - side) * 0.5f, side, side},
                m_Names.Of(control.m_Image.picture), faded);
        // The text box loses on the left what it moves, so its right edge stays. For a face of 200
        // by 60 the icon's side is 39.6, and the text's centre moves right by 11.88.
        text.x += side * 0.6f;
        text.w -= side * 0.6f;
    }
    AddLabel(frame, text, control, faded);
}

void UIView::AddToggle(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink) {
    const bool on = control.m_SwitchOn;
    const float radius = box.h * 0.5f;
    RoundedBox(frame, Moved(box, 4 * ink.unit), radius, Faded({0, 0, 0, 50}, ink.alpha));
    RoundedBox(frame, box, radius,
               Faded(on ? DrawColour{72, 190, 70, 255} : DrawColour{150, 150, 162, 255}, ink.alpha));
    RoundedBox(frame, Inset(box, 5 * ink.unit), radius - 5 * ink.unit,
               Faded(on ? DrawColour{110, 220, 96, 255} : DrawColour{190, 190, 200, 255}, ink.alpha));
    const float knob = box.h - 10 * ink.unit;
    // For a box of 120 by 50 at unit 1 the knob is 40 wide and starts at 75 when on, at 5 when
    // off.
    const float knobX = on ? box.x + box.w - knob - 5 * ink.unit : box.x + 5 * ink.unit;
    const UIBox knobBox{knobX, box.y + 5 * ink.unit, knob, knob};
    frame.List().AddPicture(m_Disc, ToRect(Moved(knobBox, 3 * ink.unit)), 0, Faded({0, 0, 0, 70}, ink.alpha));
    frame.List().AddPicture(m_Disc, ToRect(knobBox), 0, Faded({255, 255, 255, 255}, ink.alpha));
    const PictureId icon = control.m_Image.picture.empty() ? m_Eye : m_Names.Of(control.m_Image.picture);
    const UIBox iconBox = Inset(knobBox, knob * 0.2f);
    frame.List().AddPicture(icon, ToRect(iconBox), 0,
                            Faded(on ? DrawColour{60, 150, 60, 255} : DrawColour{120, 120, 130, 255}, ink.alpha));
    // The word gets the side the knob leaves free: in that same box it centres at 37.5 when on and
    // at 77.5 when off.
    const UIBox words{on ? box.x : box.x + knob, box.y, box.w - knob - 5 * ink.unit, box.h};
    TextRun run{.x = words.x + words.w * 0.5f,
                .y = words.y + words.h * 0.5f,
                .pixels = TextPixels(26, ink.unit, ink.scale),
                .align = TextAlign::Centre,
                .colour = Faded({255, 255, 255, 255}, ink.alpha),
                .scale = ink.scale,
                .shadow = 2};
    frame.List().AddText(on ? "ON" : "OFF", run);
}

void UIView::AddBar(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink) {
    const float radius = std::min(box.h * 0.5f, 30 * ink.unit);
    if (control.m_Style == UIStyle::Dark) {
        RoundedBox(frame, box, radius, Faded(StyleShade(UIStyle::Dark).face, ink.alpha));
        return;
    }
    Shadow(frame, box, radius, ink);
    RoundedBox(frame, box, radius, Faded({40, 60, 140, 235}, ink.alpha));
    RoundedBox(frame, Inset(box, 4 * ink.unit), radius - 4 * ink.unit, Faded({72, 104, 200, 235}, ink.alpha));
    UIBox shine = Inset(box, 8 * ink.unit);
    shine.h *= 0.4f;
    RoundedBox(frame, shine, shine.h * 0.5f, Faded({255, 255, 255, 40}, ink.alpha));
}

void UIView::AddLabel(ViewFrame& frame, const UIBox& box, const UIControl& control, const Ink& ink) {
    if (control.m_Text.empty()) return;
    // Ribbons and buttons come through here too; the test of m_Visual keeps their text white even
    // when their style is Dark or Orange.
    const bool dark = control.m_Style == UIStyle::Dark && control.m_Visual == UIVisual::Label;
    // An orange label is written in gold (the Bomb's "BOMB POWER!!!").
    const bool gold = control.m_Style == UIStyle::Orange && control.m_Visual == UIVisual::Label;
    const DrawColour colour =
        dark ? DrawColour{92, 58, 32, 255} : (gold ? DrawColour{255, 214, 64, 255} : DrawColour{255, 255, 255, 255});
    // On a frame of no height the text falls back to unit and scale 1, so its size depends on
    // m_TextSize alone; the fade still applies.
    const Ink fixed = frame.Height() > 0 ? ink : Ink{ink.alpha, 1, 1};
    TextRun run{.x = box.x + box.w * 0.5f,
                .y = box.y + box.h * 0.5f,
                .pixels = TextPixels(control.m_TextSize, fixed.unit, fixed.scale),
                .align = TextAlign::Centre,
                .colour = Faded(colour, ink.alpha),
                .scale = fixed.scale,
                .shadow = dark ? 0.0f : 2.0f,
                .maxWidth = box.w};
    frame.List().AddText(control.m_Text, run);
}

void UIView::AddIcon(ViewFrame& frame, const UIBox& box, PictureId picture, const Ink& ink) {
    const float side = std::min(box.w, box.h);
    frame.List().AddPicture(picture, {box.x + (box.w - side) * 0.5f, box.y + (box.h - side) * 0.5f, side, side}, 0,
                            Faded({255, 255, 255, 255}, ink.alpha));
}

// A box with round corners: the corner picture in each corner (turned to
// face it) and three rectangles that do not overlap, so a translucent
// colour is blended once everywhere.
void UIView::RoundedBox(ViewFrame& frame, UIBox b, float radius, DrawColour colour) {
    if (b.w <= 0 || b.h <= 0 || colour.a == 0) return;
    // Whole pixels, so the pieces meet without seams.
    const float x0 = std::round(b.x), y0 = std::round(b.y);
    // Rounds the edges, not the size: x 10.4 and width 20.4 become 10 to 31, a width of 21. The
    // size can round to 0 but not below, which the clamp of the radius needs.
    b = {x0, y0, std::round(b.x + b.w) - x0, std::round(b.y + b.h) - y0};
    const float r = std::floor(std::clamp(radius, 0.0f, std::min(b.w, b.h) * 0.5f));
    DrawList& list = frame.List();
    list.AddRect({b.x + r, b.y, b.w - 2 * r, b.h}, colour);
    list.AddRect({b.x, b.y + r, r, b.h - 2 * r}, colour);
    list.AddRect({b.x + b.w - r, b.y + r, r, b.h - 2 * r}, colour);
    if (r <= 0) return;
    // The angles go clockwise from the top left, the corner the picture is drawn for when
    // unturned.
    list.AddPicture(m_Corner, {b.x, b.y, r, r}, 0, colour);
    list.AddPicture(m_Corner, {b.x + b.w - r, b.y, r, r}, 90, colour);
    list.AddPicture(m_Corner, {b.x + b.w - r, b.y + b.h - r, r, r}, 180, colour);
    list.AddPicture(m_Corner, {b.x, b.y + b.h - r, r, r}, 270, colour);
}

// A soft drop shadow: widening translucent layers below the box (each layer
// is a full blend of its area on a software renderer, so few).
void UIView::Shadow(ViewFrame& frame, UIBox box, float radius, const Ink& ink, int layers) {
    for (int i = 0; i < layers; ++i) {
        // At unit 1 the first layer grows by 5 and drops by 10, the second grows by 14 and drops
        // by 13, so the outer one reaches 27 below the box and 14 to each side. Both darken the
        // area where they overlap.
        const float grow = (5.0f + 9.0f * static_cast<float>(i)) * ink.unit;
        const UIBox layer = Moved(Inset(box, -grow), (10 + 3 * i) * ink.unit);
        RoundedBox(frame, layer, radius + grow, Faded({0, 0, 20, 44}, ink.alpha));
    }
}

}  // namespace hexpop
