/*
 * Builds the chest popup's controls once, then copies the chest model's state onto them after
 * every frame. The buttons call straight into the model, and the next Refresh shows whatever the
 * model then says, so the fall progress is the only animation state held here. Wanted reports the
 * model's visibility, while OnShow covers the opposite direction, where the popup is shown before
 * the model is open.
 */
#include "flow/popups/PopupOpenChestShell.h"

#include <algorithm>

#include "flow/popups/FlowPopups.h"
#include "platform/Easing.h"
#include "progress/PanelOpenChest.h"
#include "ui/ShellPopups.h"

namespace hexpop {
namespace {

const char* TitleOf(CHEST_ID chest) {
    switch (chest) {
        case CHEST_ID::EASY: return "Easy chest";
        case CHEST_ID::HARD: return "Hard chest";
        case CHEST_ID::LEGEND: return "Legend chest";
        default: return "Level chest";
    }
}

}  // namespace

PopupOpenChestShell::PopupOpenChestShell(Scene& scene, PanelOpenChest& model)
    : UIPopup(scene, PopupName::PopupOpenChest),
      m_Model(model) {
    UIControl& panel = AddDialog(*this, {620, 760}, "Chest", "");
    // The panel's first child is taken as the title. The pointer stays null if there is no such
    // child or it isn't a UIControl, which is why Refresh tests it.
    m_Title = panel.Children().empty() ? nullptr : dynamic_cast<UIControl*>(panel.Children().front());
    m_Chest = &AddControl(panel, UIVisual::Icon, {{0.5f, 0}, {0, 250}, {230, 230}});
    m_Chest->m_Image.picture = "map_chest";
    for (std::size_t i = 0; i < m_Cards.size(); ++i) {
        // Cards are 220 wide and centred 130 either side of the middle, which leaves a gap of 40
        // between them.
        const float x = i == 0 ? -130.0f : 130.0f;
        Card& card = m_Cards[i];
        card.panel = &AddControl(panel, UIVisual::Bar, {{0.5f, 0}, {x, 450}, {220, 240}});
        card.panel->m_Style = UIStyle::Dark;
        card.image = &AddControl(*card.panel, UIVisual::Icon, {{0.5f, 0}, {0, 90}, {130, 130}});
        card.count = &AddControl(*card.panel, UIVisual::Label, {{0.5f, 1}, {0, -40}, {180, 50}});
        card.count->m_TextSize = 40;
    }
    m_Open = &AddFlowButton(panel, "OnOpen", "Collect", -140, -80, 250, [&model] { model.OnOpen(); });
    m_Double = &AddFlowButton(panel, "OnOpenDouble", "x2", 140, -80, 250, [&model] { model.OnOpenDouble(); });
    m_Double->m_Style = UIStyle::Purple;
    m_Double->m_Image.picture = "ui_icon_video";
    // Runs the same operation as m_Open but sits in the centre; the model's flags decide which of
    // the two is active.
    m_ClaimAlone = &AddFlowButton(panel, "OnOpen", "Collect", 0, -80, 300, [&model] { model.OnOpen(); });
}

void PopupOpenChestShell::OnShow() {
    UIPopup::OnShow();
    m_Fall = 0;
    // An open model keeps its state; running Setup again would restart a chest already in
    // progress.
    if (m_Model.m_Visible) return;
    m_Model.Setup(m_Model.m_Id, 1, false);
    m_Model.Appear();
}

bool PopupOpenChestShell::Wanted() const { return m_Model.m_Visible; }

void PopupOpenChestShell::LateUpdate(float deltaTime) { Refresh(deltaTime); }

// Opening, the chest falls in from above and lands with a bounce; revealed,
// it stands open above the cards.
void PopupOpenChestShell::Refresh(float deltaTime) {
    if (m_Title) m_Title->m_Text = TitleOf(m_Model.m_Id);
    const bool revealed = m_Model.m_Cards[0].m_Shown;
    // Progress grows by time over FALL_SECONDS, so a 0.15 s frame adds 0.25, and it stops at 1. A
    // model alpha of 0 rewinds it, so the next appearance falls from the start.
    m_Fall = m_Model.m_ModelAlpha > 0 ? std::min(m_Fall + deltaTime / FALL_SECONDS, 1.0f) : 0.0f;
    const float drop = 1.0f - Evaluate(Ease::OutBounce, m_Fall);
    // At the start drop is 1 and y is 340 - 300 = 40; once landed drop is 0 and y is 340.
    m_Chest->m_Rect.offset.y = revealed ? 220.0f : 340.0f - 300.0f * drop;
    m_Chest->m_Rect.size = revealed ? Vec2{190, 190} : Vec2{260, 260};
    m_Chest->m_Image.picture = revealed ? "ui_chest_open" : "map_chest";
    m_Chest->SetActive(m_Model.m_ModelAlpha > 0);
    for (std::size_t i = 0; i < m_Cards.size(); ++i) {
        const CardOpen& model = m_Model.m_Cards[i];
        m_Cards[i].panel->SetActive(model.m_Shown);
        m_Cards[i].image->m_Image.picture = model.m_Image;
        m_Cards[i].count->m_Text = model.m_Count;
    }
    m_Open->SetActive(m_Model.m_ButtonOpenShown);
    m_Double->SetActive(m_Model.m_ButtonDoubleShown);
    m_ClaimAlone->SetActive(m_Model.m_ButtonClaimAloneShown);
}

}  // namespace hexpop
