/*
 * Writes the player's gold into the label's text. The first enabling starts a delayed redraw,
 * later ones redraw at once, and a coin event redraws in between; these paths all end in Redraw.
 */
#include "ui/UILabel.h"

#include <string>

#include "progress/PlayerInfo.h"
#include "ui/UICanvas.h"

namespace hexpop {

UILabel::UILabel(Scene& scene, LabelName labelName)
    : UIControl(scene, EnumName(labelName), UIVisual::Label),
      m_LabelName(labelName) {
    m_Events = EventManager::Current();
    if (m_Events && labelName == LabelName::LabelAllGold)
        m_Listening = m_Events->StartListening(EventManager::UPDATE_TEXT_COIN, [this] { Redraw(); });
}

UILabel::~UILabel() {
    // The bus may be gone already; then there is nothing to leave.
    if (m_Events && EventManager::Current() == m_Events) m_Events->StopListening(m_Listening);
}

void UILabel::OnEnable() {
    if (m_Started) {
        Redraw();
        return;
    }
    // Set before the sequence runs, so an enabling during the delay redraws directly and starts no
    // second sequence.
    m_Started = true;
    StartSequence(coStart());
}

Sequence UILabel::coStart() {
    co_await WaitForSeconds(START_DELAY);
    Redraw();
}

void UILabel::Redraw() {
    if (m_LabelName != LabelName::LabelAllGold) return;
    const UICanvas* canvas = Canvas();
    // Without a canvas or a profile the old text stays.
    if (canvas && canvas->m_Profile) m_Text = std::to_string(canvas->m_Profile->m_Gold);
}

}  // namespace hexpop
