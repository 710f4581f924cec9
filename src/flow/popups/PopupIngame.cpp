/*
 * Builds the bar's controls once and then redraws them from IngameBoosters, which holds the
 * booster state; the controls only mirror it. A tap goes through TapBooster to the boosters and,
 * if they ask for it, on to the buy popup. Refresh runs on show, after a tap and in LateUpdate,
 * and does nothing until m_Boosters is set. The power buttons carry extra marks, and their null or
 * set pointers steer the redraw.
 */
#include "flow/popups/PopupIngame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "flow/GameManager.h"
#include "flow/IngameBoosters.h"
#include "flow/PlayScene.h"
#include "ui/UIButton.h"

namespace hexpop {
namespace {

// The order here is the order on the bar, left to right.
constexpr BOOSTER_TYPE kBoosters[PopupIngame::BUTTONS] = {BOOSTER_TYPE::BOOST1, BOOSTER_TYPE::BOOST2,
                                                          BOOSTER_TYPE::BOOST3, BOOSTER_TYPE::BOOST4};
constexpr float kButtonSide = 92;
constexpr float kButtonGap = 112;
constexpr float kBarY = -58;

// A mark starts switched off, so nothing shows before a Refresh has read the boosters' state.
UIControl& AddMark(UIControl& parent, UIVisual visual, UIRect rect, UIStyle style, std::string picture = {}) {
    UIControl& mark = AddControl(parent, visual, rect);
    mark.m_Style = style;
    mark.m_Image.picture = std::move(picture);
    mark.SetActive(false);
    return mark;
}

// Changes `to` only when it differs, so a button at rest allocates nothing.
void Assign(std::string& to, std::string_view from) {
    if (to != from) to.assign(from);
}

// The names are built once, on the first call, and handed out by reference, so redrawing the ring
// each frame builds no strings. Steps outside 0 to CHARGE_STEPS are clamped to keep the index
// inside the array.
const std::string& ChargePicture(int32_t step) {
    static const std::array<std::string, PopupIngame::CHARGE_STEPS + 1> names = [] {
        std::array<std::string, PopupIngame::CHARGE_STEPS + 1> n;
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = "ui_charge_" + std::to_string(i);
        return n;
    }();
    return names[static_cast<std::size_t>(std::clamp(step, 0, PopupIngame::CHARGE_STEPS))];
}

// Decides in AddBoosterButton which buttons get a ring, a full-power mark and a combo label; for
// the others these pointers stay null.
bool IsPower(BOOSTER_TYPE type) { return type == BOOSTER_TYPE::BOOST3 || type == BOOSTER_TYPE::BOOST4; }

}  // namespace

PopupIngame::PopupIngame(Scene& scene, PlayScene& playScene)
    : UIPopup(scene, PopupName::PopupIngame, Options{.animated = false, .modal = false}),
      m_PlayScene(playScene) {
    Build();
}

void PopupIngame::Build() {
    UIButton& pause = AddChild<UIButton>(*this, ButtonName::ButtonPause);
    pause.m_Rect = {{0, 1}, {64, -64}, {84, 84}};
    pause.m_Style = UIStyle::Blue;
    pause.m_Image.picture = "ui_icon_pause";
    // The introduction's highlight lies under the buttons, so the one it
    // rings keeps its marks on top.
    m_TutorialIngameMask =
        &AddMark(*this, UIVisual::Icon, {{0.5f, 1}, {0, kBarY}, {132, 132}}, UIStyle::Cream, "ui_highlight_ring");
    for (int i = 0; i < BUTTONS; ++i) AddBoosterButton(i, kBoosters[i]);
    m_TutorialIngame = &AddControl(*this, UIVisual::Panel, {{0.5f, 1}, {0, -300}, {640, 150}});
    m_TutorialIngameText = &AddControl(*m_TutorialIngame, UIVisual::Label, {{0.5f, 0.35f}, {0, 0}, {580, 46}});
    m_TutorialIngameText->m_TextSize = 30;
    m_TutorialIngameText->m_Style = UIStyle::Dark;
    m_TutorialIngameLine2 = &AddControl(*m_TutorialIngame, UIVisual::Label, {{0.5f, 0.68f}, {0, 0}, {580, 40}});
    m_TutorialIngameLine2->m_TextSize = 26;
    m_TutorialIngameLine2->m_Style = UIStyle::Dark;
    m_TutorialIngame->SetActive(false);
}

void PopupIngame::AddBoosterButton(int index, BOOSTER_TYPE type) {
    BoosterButton& b = m_Buttons[static_cast<std::size_t>(index)];
    b.type = type;
    // Centres the row on the bar: indexes 0 to 3 give x = -168, -56, 56 and 168.
    const float x = (static_cast<float>(index) - 1.5f) * kButtonGap;
    UIControl& button = AddControl(*this, UIVisual::Button, {{0.5f, 1}, {x, kBarY}, {kButtonSide, kButtonSide}});
    button.m_Style = UIStyle::Blue;
    // The control is registered under the booster type's name, while the click itself uses the
    // captured type and ignores the argument.
    button.SetClickable(EnumName(type));
    button.m_OnClick = [this, type](std::string_view) { TapBooster(type); };
    b.button = &button;
    if (IsPower(type)) {
        b.ring = &AddMark(button, UIVisual::Icon, {{0.5f, 0.5f}, {0, 0}, {108, 108}}, UIStyle::Cream, "ui_charge_0");
        b.fullPower = &AddMark(button, UIVisual::Icon, {{0, 0}, {6, 6}, {44, 44}}, UIStyle::Cream, "ui_power_full");
        // Above the shooter, where the field is clear.
        b.combo = &AddMark(*this, UIVisual::Label, {{0.5f, 1}, {0, -330}, {460, 64}}, UIStyle::Cream);
        b.combo->m_TextSize = 46;
    }
    b.lock = &AddMark(button, UIVisual::Icon, {{0.5f, 0.5f}, {0, -10}, {52, 52}}, UIStyle::Cream, "ui_icon_lock");
    b.unlockLevel = &AddMark(button, UIVisual::Label, {{0.5f, 1}, {0, -22}, {84, 26}}, UIStyle::Cream);
    b.unlockLevel->m_TextSize = 22;
    // The plus and the stock badge sit in the same corner, so RefreshButton must not show both at
    // once.
    b.add = &AddMark(button, UIVisual::Button, {{1, 0}, {-6, 6}, {40, 40}}, UIStyle::Green, "ui_icon_plus");
    b.count = &AddMark(button, UIVisual::Button, {{1, 0}, {-6, 6}, {42, 42}}, UIStyle::Red);
    b.count->m_TextSize = 26;
    b.unlimited = &AddMark(button, UIVisual::Button, {{1, 0}, {-2, 2}, {60, 46}}, UIStyle::Purple, "ui_icon_infinity");
}

void PopupIngame::OnShow() {
    UIPopup::OnShow();
    Refresh();
}

void PopupIngame::TapBooster(BOOSTER_TYPE type) {
    if (!m_Boosters) return;
    // The boosters decide what the tap means; the bar only acts on the one answer that needs
    // another popup.
    if (m_Boosters->OnClick(type) == IngameBoosters::Tap::BuyPopup) m_PlayScene.ShowBuyBoost(type);
    // Redraws at once, so code that reads the controls right after a tap need not wait for
    // LateUpdate.
    Refresh();
}

// After the frame's updates and sequences, so the marks show this frame's
// state when it is drawn.
void PopupIngame::LateUpdate(float /*deltaTime*/) { Refresh(); }

// The pointer leads into m_Buttons and stays valid as long as the bar. A type without a button
// here gives null, which callers must check.
const PopupIngame::BoosterButton* PopupIngame::Button(BOOSTER_TYPE type) const {
    for (const BoosterButton& b : m_Buttons)
        if (b.type == type) return &b;
    return nullptr;
}

int32_t PopupIngame::ChargeStep(float charge) {
    const float steps = static_cast<float>(CHARGE_STEPS);
    // Rounds to the nearest picture: a charge of 0.5 gives step 12, 0.03 gives 0.72 and so step 1,
    // and 1.3 is clamped to step 24. The full ring therefore appears slightly before the charge
    // reaches 1, from 23.5 / 24, about 0.98.
    return static_cast<int32_t>(std::lround(std::clamp(charge, 0.0f, 1.0f) * steps));
}

void PopupIngame::Refresh() {
    if (!m_Boosters) return;
    for (BoosterButton& b : m_Buttons) RefreshButton(b);
    RefreshIntroduction();
}

// "+" gives way to the stock badge while there is stock.
void PopupIngame::RefreshButton(BoosterButton& b) {
    const BoosterMarks marks = m_Boosters->Marks(b.type);
    const bool loaded = Loaded(b.type);
    UIControl& button = *b.button;
    // Locked wins over loaded in the choice of colour.
    button.m_Style = marks.locked ? UIStyle::Dark : (loaded ? UIStyle::Orange : UIStyle::Blue);
    button.m_SwitchOn = loaded;
    // A locked button loses its own picture, leaving the lock mark alone on it; the picture
    // returns with the first redraw after unlocking.
    Assign(button.m_Image.picture,
           marks.locked ? std::string_view() : m_PlayScene.Manager().GetBoosterSprite(ToInt(b.type)));
    b.lock->SetActive(marks.locked);
    b.unlockLevel->SetActive(marks.locked);
    // Texts of hidden marks are left as they were, since they are written again whenever the mark
    // shows.
    if (marks.locked) Assign(b.unlockLevel->m_Text, "Lv " + std::to_string(m_Boosters->LevelToUnlock(b.type)));
    b.add->SetActive(marks.add && !marks.countShown);
    b.count->SetActive(marks.countShown);
    if (marks.countShown) Assign(b.count->m_Text, std::to_string(marks.count));
    b.unlimited->SetActive(marks.unlimited);
    // Only power buttons have a ring, so this test also guards the fullPower and combo pointers
    // used in RefreshPower.
    if (b.ring) RefreshPower(b, marks);
}

// The charge ring, the full-power mark and the combo label ("BOMB
// POWER!!!" in gold).
void PopupIngame::RefreshPower(BoosterButton& b, const BoosterMarks& marks) {
    b.ring->SetActive(marks.backing);
    Assign(b.ring->m_Image.picture, ChargePicture(ChargeStep(marks.fill)));
    b.fullPower->SetActive(marks.fullPower);
    // Choosing between two is enough because only BOOST3 and BOOST4 get this far.
    const PowerBooster& power =
        b.type == BOOSTER_TYPE::BOOST3 ? m_Boosters->m_PowerBooster1 : m_Boosters->m_PowerBooster2;
    b.combo->SetActive(power.ComboShown());
    Assign(b.combo->m_Text, power.m_ComboText);
    b.combo->m_Style = power.m_IsPowered ? UIStyle::Orange : UIStyle::Cream;
}

void PopupIngame::RefreshIntroduction() {
    // The boosters' m_TutorialIngameMask names the booster being introduced, unlike this class's
    // member of the same name, which is the highlight control. If that type has no button on the
    // bar, the introduction stays hidden.
    const BoosterButton* target = Button(m_Boosters->m_TutorialIngameMask);
    const bool shown = m_Boosters->m_TutorialIngame && target;
    m_TutorialIngame->SetActive(shown);
    m_TutorialIngameMask->SetActive(shown);
    if (!shown) return;
    const std::string_view text = m_Boosters->m_TutorialIngameText;
    // Splits at the first line break: "Tap it" and "to load" would land in the two labels. Without
    // a break, substr(0, npos) keeps the whole text on the first line and the second is emptied.
    const std::size_t cut = text.find('\n');
    Assign(m_TutorialIngameText->m_Text, text.substr(0, cut));
    Assign(m_TutorialIngameLine2->m_Text, cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1));
    // Copying the offset alone is enough because the ring and the buttons share the same anchor
    // and parent. If either changed, the ring would miss its button.
    m_TutorialIngameMask->m_Rect.offset = target->button->m_Rect.offset;
}

bool PopupIngame::Loaded(BOOSTER_TYPE type) const { return m_Boosters->LoadedBooster() == type; }

}  // namespace hexpop
