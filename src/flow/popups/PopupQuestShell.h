// The quest popup on the canvas (PopupName PopupQuest): three rows, one per
// quest slot, each with the quest's name, its icon and "x" + target, the
// progress bar (280 units at the target) with the progress text, and the
// claim button in place of the text once the target is reached. Its
// contents follow the quest manager's rows every frame; the popup opens
// and closes with the quest popup's model (the after-level chain marks it,
// the map's quest button opens it bare), and closing it here closes the
// model, which continues a marked chain.
//
// Operations: OnClaimQuest (argument: the slot; without one, the row's
// own slot) and OnClose.
#pragma once

#include <array>
#include <string>

#include "ui/UIPopup.h"

namespace hexpop {

class PopupQuest;
class QuestManager;
class QuestItem;

class PopupQuestShell : public UIPopup {
public:
    static constexpr float BAR_HEIGHT = 30;

    PopupQuestShell(Scene& scene, PopupQuest& model, QuestManager& quests);

    void OnShow() override;
    void OnHide() override;
    // After the frame's sequences, so that what is drawn and hit-tested
    // is the model as it stands.
    void LateUpdate(float deltaTime) override;
    // Whether the model wants the popup open.
    bool Wanted() const;

private:
    struct Row {
        UIControl* name = nullptr;
        UIControl* icon = nullptr;
        UIControl* target = nullptr;
        UIControl* fill = nullptr;
        UIControl* progress = nullptr;
        UIControl* claim = nullptr;
        std::string rich;  // the progress text the label was made from
    };

    void BuildRow(UIControl& panel, int32_t slot);
    void Refresh();
    void Claim(int32_t slot, std::string_view argument);

    PopupQuest& m_Model;
    QuestManager& m_Quests;
    std::array<Row, 3> m_Rows{};
};

}  // namespace hexpop
