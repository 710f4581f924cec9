/*
 * Lays out three quest rows once and refills them each frame from the quest manager's items. Claim
 * clicks go to the quest manager, while opening and closing go through the popup model. The close
 * button only hides the popup on the canvas; OnHide then passes the close on to the model, so the
 * model is told however the popup gets hidden.
 */
#include "flow/popups/PopupQuestShell.h"

#include <string>

#include "flow/popups/FlowPopups.h"
#include "progress/PopupQuest.h"
#include "progress/QuestManager.h"
#include "ui/ShellPopups.h"
#include "ui/UICanvas.h"

namespace hexpop {
namespace {

constexpr float kRowHeight = 190;
constexpr float kRowTop = 150;
constexpr const char* kSlotNames[] = {"Easy", "Hard", "Legend"};
constexpr UIStyle kSlotStyles[] = {UIStyle::Green, UIStyle::Blue, UIStyle::Purple};

UIControl& AddText(UIControl& parent, UIRect rect, std::string text, float size, UIStyle style) {
    UIControl& label = AddControl(parent, UIVisual::Label, rect, std::move(text));
    label.m_TextSize = size;
    label.m_Style = style;
    return label;
}

}  // namespace

PopupQuestShell::PopupQuestShell(Scene& scene, PopupQuest& model, QuestManager& quests)
    : UIPopup(scene, PopupName::PopupQuest),
      m_Model(model),
      m_Quests(quests) {
    UIControl& panel = AddDialog(*this, {640, 800}, "Quests", "Reach a target, open its chest");
    for (int32_t slot = 0; slot < 3; ++slot) BuildRow(panel, slot);
    UIControl& close = AddControl(panel, UIVisual::Button, {{1, 0}, {-30, 30}, {80, 80}});
    close.m_Style = UIStyle::Red;
    close.m_Image.picture = "ui_icon_close";
    close.SetClickable("OnClose");
    close.m_OnClick = [this](std::string_view) {
        // The model is not closed here, because OnHide does that; calling it in both places would
        // close it twice.
        if (UICanvas* canvas = Canvas()) canvas->HidePopup(PopupName::PopupQuest);
    };
}

// Name and tier on the first line; the icon, the bar with its text (or the
// claim button) and "x" + target below.
void PopupQuestShell::BuildRow(UIControl& panel, int32_t slot) {
    // Gives the row's centre: slot 0 lands at 150 + 95 + 20 = 265, slot 1 at 455 and slot 2 at
    // 645. Boxes are 170 high, so 20 units stay free between rows.
    const float top = kRowTop + kRowHeight * static_cast<float>(slot) + kRowHeight * 0.5f + 20;
    UIControl& box = AddControl(panel, UIVisual::Bar, {{0.5f, 0}, {0, top}, {580, kRowHeight - 20}});
    box.m_Style = UIStyle::Dark;
    Row& row = m_Rows[static_cast<std::size_t>(slot)];
    AddText(box, {{0, 0}, {70, 32}, {110, 36}}, kSlotNames[slot], 24, UIStyle::Cream);
    row.name = &AddText(box, {{0.5f, 0}, {55, 34}, {430, 44}}, "", 30, UIStyle::Cream);
    row.icon = &AddControl(box, UIVisual::Icon, {{0, 1}, {70, -62}, {84, 84}});
    // The track is placed by its centre, so 140 + 150 puts the left edge of a 300 wide bar at 140.
    UIControl& track = AddControl(box, UIVisual::Bar, {{0, 1}, {140 + 150, -62}, {300, 44}});
    track.m_Style = UIStyle::Dark;
    row.fill = &AddControl(track, UIVisual::Button, {{0, 0.5f}, {10, 0}, {0, BAR_HEIGHT}});
    row.fill->m_Style = kSlotStyles[slot];
    row.progress = &AddText(track, {{0.5f, 0.5f}, {0, 0}, {280, 40}}, "", 28, UIStyle::Cream);
    row.target = &AddText(box, {{1, 1}, {-60, -62}, {90, 44}}, "", 30, UIStyle::Cream);
    row.claim = &AddControl(box, UIVisual::Button, {{0, 1}, {140 + 150, -62}, {250, 76}}, "Claim");
    row.claim->m_Style = UIStyle::Orange;
    row.claim->m_TextSize = 32;
    row.claim->SetClickable("OnClaimQuest");
    // The slot is captured by value, since the handler runs long after BuildRow has returned.
    row.claim->m_OnClick = [this, slot](std::string_view argument) { Claim(slot, argument); };
}

void PopupQuestShell::Claim(int32_t slot, std::string_view argument) {
    // ClickNumber gets the row's slot as its fallback; when it yields no number, the click does
    // nothing.
    if (const std::optional<int32_t> chosen = ClickNumber(argument, slot)) m_Quests.OnClaimQuest(*chosen);
}

bool PopupQuestShell::Wanted() const { return m_Model.m_Visible; }

void PopupQuestShell::OnShow() {
    UIPopup::OnShow();
    // A model that is already visible was opened elsewhere and keeps the way it was shown; only a
    // closed one is opened here.
    if (!m_Model.m_Visible) m_Model.Show(false);
    Refresh();
}

void PopupQuestShell::OnHide() {
    UIPopup::OnHide();
    m_Model.OnClose();
}

void PopupQuestShell::LateUpdate(float) { Refresh(); }

void PopupQuestShell::Refresh() {
    for (std::size_t slot = 0; slot < m_Rows.size(); ++slot) {
        const QuestItem& item = m_Quests.m_QuestItems[slot];
        Row& row = m_Rows[slot];
        row.name->m_Text = item.m_QuestNameText;
        row.icon->m_Image.picture = item.m_TargetIcon;
        row.target->m_Text = item.m_TargetCountText;
        row.fill->m_Rect.size.x = item.m_ProgressWidth;
        // The offset is the fill's centre, so half the width is added to hold the left edge at 10.
        // A width of 140 gives 80, and 280 gives 150, ending at 290 inside the 300 track.
        row.fill->m_Rect.offset.x = 10 + item.m_ProgressWidth * 0.5f;
        row.fill->SetActive(item.m_ProgressShown && !item.m_ClaimShown);
        // The label text is rebuilt only when the source text changes, which spares a PlainText
        // conversion per row in each frame.
        if (row.rich != item.m_ProgressText) {
            row.rich = item.m_ProgressText;
            row.progress->m_Text = QuestRow::PlainText(row.rich);
        }
        row.progress->SetActive(item.m_ProgressTextShown);
        row.claim->SetActive(item.m_ClaimShown);
    }
}

}  // namespace hexpop
