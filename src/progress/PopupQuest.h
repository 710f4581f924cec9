// The quest popup's model: its three rows are the quest manager's, each
// refreshed as the popup shows. Opened from the map's quest button, or by
// the after-level chain, which marks it (m_LetGo) so that closing it
// continues the chain half a second later.
#pragma once

#include <functional>

#include "platform/Node.h"

namespace hexpop {

class QuestManager;

class PopupQuest : public Node {
public:
    PopupQuest(Scene& scene, QuestManager& quests);

    bool m_LetGo = false;
    bool m_Visible = false;
    // Continues the level flow when a marked popup closes (the scene
    // controller's let-go after half a second: the rating check, then the
    // offer of the next level).
    std::function<void()> m_OnLetGo;
    // Told each time the popup shows.
    std::function<void()> m_OnShow;

    void Show(bool letGo);
    // Shows it `delay` seconds from now.
    void ShowAfter(double delay, bool letGo);
    // Hides the popup; a marked one continues the chain.
    void OnClose();

private:
    Sequence coShowAfter(double delay, bool letGo);

    QuestManager& m_Quests;
};

}  // namespace hexpop
