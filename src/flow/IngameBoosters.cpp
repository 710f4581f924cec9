/*
 * Swaps the bubble in the shooter for special shots and back, and settles who pays. OnClick picks
 * the payer from the button's access, charge and stock, then EquipBooster starts a timed sequence
 * that shrinks the queue and calls LoadShot or UnloadShot. Two values link a load to its later
 * unload: savedColor, the colour of the bubble that was replaced, and m_LoadedPaid, whether the
 * stock was charged. Given shots take a shorter path through EquipPreboost, which charges nothing.
 * StartLevel clears what the last level left and sets the level number that Access compares with.
 */
#include "flow/IngameBoosters.h"

#include <array>

#include "core/Random.h"
#include "flow/GameManager.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"

namespace hexpop {
namespace {

// Sizes that the two waiting bubbles return to when UnloadShot brings the queue back; the loaded
// one returns to 1.
constexpr float kNextScale = 0.8f;
constexpr float kThirdScale = 0.6f;

}  // namespace

IngameBoosters::IngameBoosters(Scene& scene, Gun& gun, GameManager& manager, PowerBooster& nuclear, PowerBooster& bomb)
    : Node(scene, "IngameBoosters"),
      m_PowerBooster1(nuclear),
      m_PowerBooster2(bomb),
      m_Gun(gun),
      m_Manager(manager) {
    // The power buttons are made by the caller, so their booster and introduction level are filled
    // in here; LevelToUnlock reads them back.
    m_PowerBooster1.m_Id = BOOSTER_TYPE::BOOST3;
    m_PowerBooster1.m_LevelToUnlock = DefaultLevelToUnlock(BOOSTER_TYPE::BOOST3);
    m_PowerBooster2.m_Id = BOOSTER_TYPE::BOOST4;
    m_PowerBooster2.m_LevelToUnlock = DefaultLevelToUnlock(BOOSTER_TYPE::BOOST4);
}

OBJECT_ID IngameBoosters::ShotKind(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::BOOST1: return OBJECT_ID::METEOR;
        case BOOSTER_TYPE::BOOST2: return OBJECT_ID::LIGHTING;
        case BOOSTER_TYPE::BOOST3: return OBJECT_ID::BOOMERANG;
        case BOOSTER_TYPE::BOOST4: return OBJECT_ID::BOMB_FIVE;
        default: return OBJECT_ID::NONE;
    }
}

BOOSTER_TYPE IngameBoosters::BoosterOfShot(OBJECT_ID kind) {
    switch (kind) {
        case OBJECT_ID::BOMB_FIVE: return BOOSTER_TYPE::BOOST4;
        case OBJECT_ID::LIGHTING: return BOOSTER_TYPE::BOOST2;
        case OBJECT_ID::BOOMERANG: return BOOSTER_TYPE::BOOST3;
        // METEOR ends up here together with kinds that belong to no booster, so BOOST1 alone does
        // not prove that a booster shot is loaded.
        default: return BOOSTER_TYPE::BOOST1;
    }
}

void IngameBoosters::StartLevel(int32_t level, GAME_MODE mode) {
    // A load or gift still waiting from the last level would otherwise swap a bubble in the new
    // one. A stopped sequence cannot reach its own reset, so m_Equipping has to be cleared by hand
    // below, or OnClick would go on answering Busy.
    StopAllSequences();
    m_PlayingLevel = level;
    m_GameMode = mode;
    m_Equipping = false;
    m_LoadedPaid = false;
    m_TutorialIngame = false;
    m_TutorialIngameMask = BOOSTER_TYPE::NONE;
    for (PowerBooster* b : {&m_PowerBooster1, &m_PowerBooster2}) {
        b->SetPlayingLevel(level);
        b->StartUncharged();
    }
}

void IngameBoosters::ShowIntroduction() {
    // BOOST3 is not in the list, so its introduction level opens no panel here.
    for (BOOSTER_TYPE type : {BOOSTER_TYPE::BOOST4, BOOSTER_TYPE::BOOST1, BOOSTER_TYPE::BOOST2}) {
        if (LevelToUnlock(type) != m_PlayingLevel) continue;
        m_TutorialIngameText =
            "You just unlocked the " + GameManager::GetBoosterName(ToInt(type)) + "\nIt's FREE at this level, enjoy!";
        m_TutorialIngame = true;
        m_TutorialIngameMask = type;
    }
}

IngameBoosters::Tap IngameBoosters::OnClick(BOOSTER_TYPE type) {
    if (ShotKind(type) == OBJECT_ID::NONE) return Tap::Nothing;
    // A second sequence would shrink and replace the same bubble as the first, so taps are dropped
    // until the running one ends.
    if (m_Equipping) return Tap::Busy;
    const BoosterAccess access = Access(type);
    if (access == BoosterAccess::Locked) return Tap::Nothing;
    if (access == BoosterAccess::Free) {
        EquipBooster(type, false, true);
        return Tap::Equip;
    }
    return TapStocked(type);
}

// Above the introduction level: a charged power button pays; otherwise the
// stock does, and an empty one asks for the buy popup unless the tap
// unloads this booster's own shot.
IngameBoosters::Tap IngameBoosters::TapStocked(BOOSTER_TYPE type) {
    PowerBooster* power = PowerButton(type);
    if (power && power->m_IsPowered) {
        EquipBooster(type, true, false);
        power->ResetProgress();
        return Tap::Equip;
    }
    const PlayerBubble* loaded = m_Gun.playerBubble;
    // With stock 0 and a BUBBLE loaded, a tap on BOOST1 leads to the popup. With stock 0 and
    // METEOR loaded, the same tap passes this test and goes on to unload it, which costs nothing.
    if (Stock(type) <= 0 && (!loaded || loaded->m_Id != ShotKind(type))) {
        if (!loaded) return Tap::Nothing;
        if (onBuyRequest) onBuyRequest(type);
        // The answer is BuyPopup even when no onBuyRequest is set.
        return Tap::BuyPopup;
    }
    EquipBooster(type, false, false);
    return Tap::Equip;
}

void IngameBoosters::EquipBooster(BOOSTER_TYPE type, bool /*fromPower*/, bool free) {
    StartSequence(coEquipBooster(type, free));
}

// What happens depends on the bubble found after the shrink. A BUBBLE is replaced by the shot; a
// booster shot is unloaded, and if it belonged to another booster the sequence runs once more.
// With LIGHTING loaded and BOOST1 tapped, the first 0.2 s ends with the saved bubble back and
// BOOST2 refunded, the next 0.2 s with METEOR loaded. Tapping BOOST2 instead stops after the
// unload.
Sequence IngameBoosters::coEquipBooster(BOOSTER_TYPE type, bool free) {
    m_TutorialIngame = false;
    if (ShotKind(type) == OBJECT_ID::NONE || !m_Gun.playerBubble) co_return;
    m_Equipping = true;
    ShrinkQueue();
    co_await WaitForSeconds(SHRINK_SECONDS);
    // The loaded bubble is read again because it can change or go during the wait. Each way out
    // from here has to clear m_Equipping.
    PlayerBubble* loaded = m_Gun.playerBubble;
    if (!loaded) {
        m_Equipping = false;
        co_return;
    }
    if (loaded->m_Id == OBJECT_ID::BUBBLE) {
        LoadShot(type, free);
        m_Equipping = false;
        co_return;
    }
    const BOOSTER_TYPE was = BoosterOfShot(loaded->m_Id);
    UnloadShot(was);
    // The nested run meets the BUBBLE that UnloadShot has just made, so it loads and does not
    // unload again.
    if (was != type) co_await coEquipBooster(type, free);
    m_Equipping = false;
}

void IngameBoosters::LoadShot(BOOSTER_TYPE type, bool free) {
    PlayerBubble* loaded = m_Gun.playerBubble;
    // The colour has to be taken before Despawn hands the bubble back to the pool, where it can be
    // reused.
    savedColor = loaded->m_Color;
    SimplePool::Despawn(loaded);
    m_Gun.playerBubble = m_Gun.MakeBubble(ShotKind(type), OBJECT_COLOR::NONE, m_Gun.anchorDots, 0.0f);
    Grow(m_Gun.playerBubble, 1.0f);
    // Cleared before the early returns, so a load that takes nothing from the stock also returns
    // nothing to it; Pay sets it again.
    m_LoadedPaid = false;
    if (free || m_FreePlay) return;
    const PowerBooster* power = PowerButton(type);
    if (power && power->m_IsPowered) return;
    Pay(type);
}

// LoadShot grows the new shot only, so the two waiting bubbles, shrunk to 0 by ShrinkQueue, are
// grown here along with the loaded one.
void IngameBoosters::UnloadShot(BOOSTER_TYPE was) {
    SimplePool::Despawn(m_Gun.playerBubble);
    m_Gun.playerBubble = m_Gun.MakeBubble(OBJECT_ID::BUBBLE, savedColor, m_Gun.anchorDots, 0.0f);
    Grow(m_Gun.playerBubble, 1.0f);
    Grow(m_Gun.playerBubble2, kNextScale);
    Grow(m_Gun.playerBubble3, kThirdScale);
    // Also when the tap is free: a switch at another booster's introduction
    // level still returns the paid one.
    GiveBack(was);
    // The payment has been returned, so it must not be returned a second time.
    m_LoadedPaid = false;
}

// A charged power button takes its shot back into the charge; otherwise
// the stock gets back what the load took from it.
void IngameBoosters::GiveBack(BOOSTER_TYPE booster) {
    PowerBooster* power = PowerButton(booster);
    if (power && power->m_IsPowered) {
        power->AddProgress(1);
        return;
    }
    // A paid load takes a stock of 3 to 2 and this brings it back to 3; after a free load the flag
    // is false and the stock stays at 3.
    if (m_LoadedPaid) m_Manager.AddBooster(ToInt(booster), 1);
}

void IngameBoosters::Pay(BOOSTER_TYPE type) {
    m_Manager.ConsumeBooster(ToInt(type), 1);
    m_LoadedPaid = true;
}

void IngameBoosters::EquipPreboost(OBJECT_ID id) { StartSequence(coEquipPreboost(id)); }

Sequence IngameBoosters::coEquipPreboost(OBJECT_ID id) {
    co_await WaitForSeconds(GIVE_DELAY);
    // The slot is chosen after the delay, so a bubble fired during the 0.8 s sends the gift to the
    // next place. The anchor is picked by the same test and must match the slot.
    PlayerBubble** slot = m_Gun.playerBubble ? &m_Gun.playerBubble : &m_Gun.playerBubble2;
    const Node* anchor = m_Gun.playerBubble ? m_Gun.anchorDots : m_Gun.anchorBubble2;
    if (*slot) {
        // Unloading a given shot brings back the bubble it replaced.
        if ((*slot)->m_Id == OBJECT_ID::BUBBLE) savedColor = (*slot)->m_Color;
        SimplePool::Despawn(*slot);
        *slot = m_Gun.MakeBubble(id, OBJECT_COLOR::NONE, anchor, 1.0f);
        // A given shot was not paid for, so unloading it must add nothing to the stock.
        if (slot == &m_Gun.playerBubble) m_LoadedPaid = false;
    }
    SoundPlayer::Play(SoundName::Booster);
}

void IngameBoosters::RandomIngameBooster() {
    // The draw is made even when the next line overrides it, so the random sequence moves on
    // equally in every mode.
    OBJECT_ID kind = REWARD_SHOTS[static_cast<std::size_t>(Random::Current().Range(0, 3))];
    if (m_GameMode == GAME_MODE::DINO_ROTATE || m_PlayingLevel == BOMB_REWARD_LEVEL) kind = OBJECT_ID::BOMB_FIVE;
    EquipPreboost(kind);
}

BoosterAccess IngameBoosters::Access(BOOSTER_TYPE type) const {
    const BoosterAccess access = AccessAt(LevelToUnlock(type), m_PlayingLevel);
    // Free play changes Stock to Free and leaves Locked alone, so it does not open buttons before
    // their level.
    return m_FreePlay && access == BoosterAccess::Stock ? BoosterAccess::Free : access;
}

BOOSTER_TYPE IngameBoosters::LoadedBooster() const {
    const PlayerBubble* loaded = m_Gun.playerBubble;
    if (!loaded) return BOOSTER_TYPE::NONE;
    const BOOSTER_TYPE type = BoosterOfShot(loaded->m_Id);
    // Mapping back through ShotKind sorts out the BOOST1 default: a BUBBLE gives BOOST1, whose
    // shot is METEOR, so the answer is NONE.
    return ShotKind(type) == loaded->m_Id ? type : BOOSTER_TYPE::NONE;
}

BoosterMarks IngameBoosters::Marks(BOOSTER_TYPE type) const {
    if (const PowerBooster* power = PowerButton(type)) return power->Marks(Stock(type));
    return StockMarks(Access(type), Stock(type));
}

void IngameBoosters::Update(float deltaTime) {
    m_PowerBooster1.Update(deltaTime);
    m_PowerBooster2.Update(deltaTime);
    Scene& scene = GetScene();
    for (const PowerBooster* booster : {&m_PowerBooster1, &m_PowerBooster2}) {
        // A charge still moving asks again on each frame, while a combo label needs a single wake
        // when it ends: at time 12.0 with 1.5 s left, that is 13.5.
        if (booster->Following()) scene.KeepAwake(deltaTime);
        if (booster->ComboShown()) scene.WakeAt(scene.Time().time + booster->ComboSecondsLeft());
    }
}

void IngameBoosters::Grow(PlayerBubble* bubble, float scale) {
    if (bubble) GetScene().Tweens().ScaleTo(*bubble, scale, SHRINK_SECONDS);
}

void IngameBoosters::ShrinkQueue() {
    // Places in the queue can be empty, so each is tested.
    for (PlayerBubble* b : {m_Gun.playerBubble, m_Gun.playerBubble2, m_Gun.playerBubble3})
        if (b) GetScene().Tweens().ScaleTo(*b, 0.0f, SHRINK_SECONDS);
}

int32_t IngameBoosters::Stock(BOOSTER_TYPE type) const { return m_Manager.m_PlayerInfo.GetBoostAmount(type); }

// Null means a button without a charge, which the stock alone pays for; callers must test for it.
PowerBooster* IngameBoosters::PowerButton(BOOSTER_TYPE type) const {
    if (type == BOOSTER_TYPE::BOOST3) return &m_PowerBooster1;
    if (type == BOOSTER_TYPE::BOOST4) return &m_PowerBooster2;
    return nullptr;
}

int32_t IngameBoosters::LevelToUnlock(BOOSTER_TYPE type) const {
    switch (type) {
        case BOOSTER_TYPE::BOOST1: return m_Booster1.m_LevelToUnlock;
        case BOOSTER_TYPE::BOOST2: return m_Booster2.m_LevelToUnlock;
        case BOOSTER_TYPE::BOOST3: return m_PowerBooster1.m_LevelToUnlock;
        case BOOSTER_TYPE::BOOST4: return m_PowerBooster2.m_LevelToUnlock;
        default: return 0;
    }
}

}  // namespace hexpop
