#include "board/ShotCountdowns.h"

#include "board/Board.h"
#include "board/InView.h"
#include "objects/BoardObject.h"
#include "objects/KindCatalogue.h"

namespace hexpop {
namespace {

// Counts down the object of `t` when it is still of `kind` (and, for a
// cloud, has a count left).
void CountDown(Tile& t, OBJECT_ID kind, bool needsCount, float maxDelay) {
    BoardObject* o = t.BoardObject;
    if (!o || o->m_Id != kind || (needsCount && o->GetThunderCount() <= 0)) return;
    if (HasCountdown* c = CountdownOf(*o)) c->CountDown(t, maxDelay);
}

}  // namespace

void ShotCountdowns::RunCountdowns() {
    m_DinoCells.clear();
    m_CloudCells.clear();
    m_TorpedoCells.clear();
    ForEachInView(m_Board, [this](Tile& t) {
        if (!m_Board.IsOccupied(t)) return;
        const OBJECT_ID id = t.BoardObject->m_Id;
        if (IsDino(id)) m_DinoCells.push_back(&t);
        else if (id == OBJECT_ID::THUNDER_CLOUD) m_CloudCells.push_back(&t);
        else if (id == OBJECT_ID::TORPEDO) m_TorpedoCells.push_back(&t);
    });
    const float maxDelay = m_Board.perShot.maxDelay;
    if (!m_CloudCells.empty()) {
        for (Tile* t : m_DinoCells)
            if (t->BoardObject) t->BoardObject->HideWarningThunderCloud();
        for (Tile* t : m_CloudCells) CountDown(*t, OBJECT_ID::THUNDER_CLOUD, true, maxDelay);
        if (!m_Board.perLevel.forceLose) WarnTargets();
    }
    for (Tile* t : m_TorpedoCells) CountDown(*t, OBJECT_ID::TORPEDO, false, maxDelay);
}

// The clouds are listed afresh: a count that ran out turned its target
// into a cloud.
void ShotCountdowns::WarnTargets() {
    m_CloudCells.clear();
    ForEachInView(m_Board, [this](Tile& t) {
        if (m_Board.IsOccupied(t) && t.BoardObject->m_Id == OBJECT_ID::THUNDER_CLOUD) m_CloudCells.push_back(&t);
    });
    std::vector<Tile*>& warned = m_Board.perLevel.m_WarningOrders;
    warned.clear();
    for (Tile* t : m_CloudCells)
        if (t->BoardObject->GetThunderCount() > 0) m_Board.IsNearbyOrder(*t);
    if (warned.empty()) return;
    m_Board.m_AnimWarningThunderCloud.SetTrigger("warning");
    for (Tile* t : warned)
        if (t && t->BoardObject) t->BoardObject->ShowWarningThunderCloud();
}

}  // namespace hexpop
