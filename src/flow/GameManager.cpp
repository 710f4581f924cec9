/*
 * Start opens the level bundle first and goes on to lives, pools and profile only if that worked.
 * A positive gold gain becomes a timed sequence that sends pooled coins out one after another,
 * while a booster gain changes the stock at once in ChangeBooster and its flight is only for show.
 * Both kinds of flight draw their node through SpawnFlyer, which hangs it under m_SceneObject, so
 * the effect pools and the scene pointers have to be in place before a reward is shown.
 */
#include "flow/GameManager.h"

#include "core/DebugLog.h"
#include "core/GlobalConfig.h"
#include "core/Saturating.h"
#include "flow/BoosterCatalogue.h"
#include "flow/FlyerBooster.h"
#include "flow/FlyerCoin.h"
#include "objects/PoolNames.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "progress/KeyString.h"
#include "progress/QuestManager.h"

namespace hexpop {

namespace {

// The order is shared with DefaultBubbleSprites: entry i of both lists describes the same colour,
// so a change to one needs the same change in the other.
std::vector<GameManager::Color> DefaultBubbleColors() {
    return {
        {66, 135, 245, 255},   // BLUE
        {76, 196, 84, 255},    // GREEN
        {255, 152, 31, 255},   // ORANGE
        {247, 112, 183, 255},  // PINK
        {150, 86, 219, 255},   // PURPLE
        {232, 57, 57, 255},    // RED
        {250, 214, 45, 255},   // YELLOW
    };
}

std::vector<std::string> DefaultBubbleSprites() {
    return {"bubble_blue",   "bubble_green", "bubble_orange", "bubble_pink",
            "bubble_purple", "bubble_red",   "bubble_yellow"};
}

// The position in the list is the booster id that GetBoosterSprite looks up. The third pre-booster
// therefore stands last, at 6, and not beside the other two at 0 and 1.
std::vector<std::string> DefaultBoosterSprites() {
    return {"booster_preboost1", "booster_preboost2", "booster_boost1",   "booster_boost2",
            "booster_boost3",    "booster_boost4",    "booster_preboost3"};
}

}  // namespace

GameManager::GameManager(Scene& scene, SettingsStore& store, const WallClock& clock, EventManager& events)
    : Node(scene, "GameManager"),
      BubblePalette(DefaultBubbleColors(), DefaultBubbleSprites()),
      m_BoosterSprites(DefaultBoosterSprites()),
      m_PlayerInfo(store, QuestManager::QuestIdLimits(DefaultQuestTable())),
      m_LifeRefillCounter(LIFE_REFILL_SECONDS, GlobalConfig::MAX_LIFE, GlobalConfig::MAX_LIFE,
                          KeyString::KEY_LIFE_REFILL, store, clock),
      m_Events(events) {
    // The newest instance wins the registration; the older one stays alive but is no longer
    // reachable through Instance().
    if (s_Instance) DebugLog::LogWarning("GameManager: a second instance replaces the registered one");
    s_Instance = this;
}

GameManager::~GameManager() {
    // Sequences refer to the fields below; end them while those still live.
    StopAllSequences();
    // Only the registered instance clears the pointer, so destroying a replaced manager leaves its
    // successor registered.
    if (s_Instance == this) s_Instance = nullptr;
}

// Taking a new bundle frees the one owned before, so pointers copied from `bundle` earlier go
// stale. A null argument leaves the manager without a bundle.
void GameManager::SetBundle(std::unique_ptr<LevelBundle> opened) {
    m_OwnedBundle = std::move(opened);
    bundle = m_OwnedBundle.get();
}

void GameManager::SetBundleOpener(std::function<std::unique_ptr<LevelBundle>()> open) {
    m_OpenBundle = std::move(open);
}

void GameManager::Start() {
    if (m_Started) return;
    // Set before the bundle is tried, so a failed start is not repeated by a second call, and
    // Started() is true after a failure too.
    m_Started = true;
    if (!OpenBundle()) {
        DebugLog::LogError("GameManager: the level bundle \"maps\" failed to load");
        return;
    }
    m_LifeRefillCounter.Load();
    PreloadPools();
    m_PlayerInfo.Load();
}

bool GameManager::OpenBundle() {
    // A bundle that is already set takes precedence and the opener is not called. The opener may
    // return null, which the caller sees as false.
    if (!bundle && m_OpenBundle) SetBundle(m_OpenBundle());
    return bundle != nullptr;
}

void GameManager::PreloadPools() {
    for (const PoolBoardObjectModel& m : m_PoolBoardObjects)
        SimplePool::Preload(m.prefab, m.count, GetPoolNameById(m.id));
    for (const PoolEffectModel& m : m_PoolEffects)
        SimplePool::Preload(m.prefab, m.count, GetPoolNameByEffect(m.id), m.scope);
    for (const PoolPlayerBubbleModel& m : m_PoolPlayerBubbles)
        SimplePool::Preload(m.prefab, m.count, GetPlayerBubbePoolNameById(m.id));
}

void GameManager::Update(float /*deltaTime*/) { m_LifeRefillCounter.Update(); }

std::string GameManager::GetPoolNameById(OBJECT_ID objectId) { return BoardObjectPoolName(objectId); }

std::string GameManager::GetPoolNameByEffect(EFFECT_ID effectId) { return EffectPoolName(effectId); }

std::string GameManager::GetPlayerBubbePoolNameById(OBJECT_ID objectId) { return PlayerBubblePoolName(objectId); }

// Without a bundle the answer is nullopt, the same type of answer a caller must already handle for
// a missing text.
std::optional<std::string> GameManager::GetMap(const std::string& name) const {
    if (!bundle) return std::nullopt;
    return bundle->GetText(name);
}

std::string GameManager::GetBoosterName(int32_t m_Id) { return std::string(BoosterCatalogue::GetName(m_Id)); }

std::string GameManager::GetBoosterDesc(int32_t m_Id) { return std::string(BoosterCatalogue::GetDesc(m_Id)); }

int32_t GameManager::GetBoosterPrice(int32_t m_Id) { return BoosterCatalogue::GetPrice(m_Id); }

const std::string& GameManager::GetBoosterSprite(int32_t m_Id) const {
    // The method returns a reference, so the fallback has to outlive the call. The reference
    // returned for a valid id points into m_BoosterSprites and lasts only until that list is
    // changed.
    static const std::string none;
    if (m_Id < 0 || static_cast<std::size_t>(m_Id) >= m_BoosterSprites.size()) {
        DebugLog::LogError("GameManager: no booster sprite for booster ", m_Id);
        return none;
    }
    return m_BoosterSprites[static_cast<std::size_t>(m_Id)];
}

void GameManager::AddBooster(int32_t m_Id, int32_t num) { ChangeBooster(m_Id, num); }

// Widened before the sign is turned: negating the lowest int32_t would overflow in 32 bits.
void GameManager::ConsumeBooster(int32_t m_Id, int32_t num) { ChangeBooster(m_Id, -static_cast<int64_t>(num)); }

// The sum is formed in 64 bits and narrowed only at the end, so a stock of 2147483647 plus 1
// cannot wrap round to a negative number. The event follows the write, so a listener that reads
// the stock gets the new amount.
void GameManager::ChangeBooster(int32_t m_Id, int64_t delta) {
    const int64_t stock = m_PlayerInfo.GetBoostAmount(m_Id);
    m_PlayerInfo.SetBoostAmount(m_Id, SaturatedInt32(stock + delta));
    m_Events.TriggerEvent(EventManager::RESET_BOOSTER_BUTTON);
}

template <class T>
T* GameManager::SpawnFlyer(EFFECT_ID pool) {
    Node* n = SimplePool::Spawn(GetPoolNameByEffect(pool), Vec3{});
    if (!n) return nullptr;
    // The pool is chosen by id and holds plain nodes, so the type is checked here. A node of
    // another type goes back to its pool instead of staying active in the scene.
    auto* flyer = dynamic_cast<T*>(n);
    if (!flyer) {
        DebugLog::LogError("GameManager: pool ", EnumName(pool), " does not hold flyers");
        SimplePool::Despawn(n);
        return nullptr;
    }
    // A reused instance may still carry the scale and place of its last flight. The parent is set
    // before the local position, which makes the zero offset relative to m_SceneObject.
    n->SetLocalScale(1.0f);
    n->SetParent(m_SceneObject);
    n->SetLocalPosition(Vec3{});
    return flyer;
}

void GameManager::AddGold(int32_t amount) {
    if (amount <= 0) {
        m_PlayerInfo.AddGold(amount);
        return;
    }
    // The gain is split evenly over the coins: 50 becomes five coins of 10. The profile is not
    // touched here, so the balance does not yet include the gain when this call returns.
    FlyerCoinEffect(COINS_PER_GAIN, amount / COINS_PER_GAIN);
}

void GameManager::FlyerCoinEffect(int32_t num, int32_t amount) {
    // The position is read once, so every coin of this batch gets the same target even if the bar
    // moves meanwhile. Without a bar the coins head for the world origin.
    const Vec3 target = m_CoinBar ? m_CoinBar->Position() : Vec3{};
    EffectGetCoin(target, num, 0, amount);
}

void GameManager::EffectGetCoin(Vec3 target, int32_t num, int32_t type, int32_t amount) {
    StartSequence(coEffectGetCoin(target, num, type, amount));
}

// The parameters are taken by value because the sequence goes on after its caller has returned.
// With five coins the last one leaves 0.4 s after the first; the pause runs even when no coin
// could be spawned.
Sequence GameManager::coEffectGetCoin(Vec3 target, int32_t num, int32_t type, int32_t amount) {
    for (int32_t i = 0; i < num; ++i) {
        if (auto* coin = SpawnFlyer<FlyerCoin>(EFFECT_ID::FLYER_COIN)) coin->Fly(target, amount, type);
        co_await WaitForSeconds(COIN_INTERVAL);
    }
}

void GameManager::FlyerBoosterEffect(int32_t boosterType, int32_t wait) {
    StartSequence(coFlyerBooster(boosterType, wait));
}

Sequence GameManager::coFlyerBooster(int32_t boosterType, int32_t wait) {
    // A wait of 3 delays the icon by 0.45 s, so callers can stagger several boosters by passing
    // rising numbers. Zero or less skips the pause.
    if (wait > 0) co_await WaitForSeconds(wait * BOOSTER_INTERVAL);
    if (auto* flyer = SpawnFlyer<FlyerBooster>(EFFECT_ID::FLYER_BOOSTER)) {
        // Read after the wait, unlike the coins' target, so the icon aims at where the button is
        // when it leaves.
        const Vec3 target = m_PlayButton ? m_PlayButton->Position() : Vec3{};
        flyer->Fly(target, boosterType);
    }
}

std::string GameManager::GetTimeToNextAddLife() const { return m_LifeRefillCounter.GetTimeToNextAdd(2, "FULL"); }

void GameManager::ConsumeLife() { m_LifeRefillCounter.Consume(); }

void GameManager::AddLife() { m_LifeRefillCounter.Add(1); }

void GameManager::AddLifeToFull() {
    // Adds just the difference, which is 0 when the lives are already full.
    m_LifeRefillCounter.Add(GlobalConfig::MAX_LIFE - m_LifeRefillCounter.m_CurrentValue);
}

int32_t GameManager::GetCurrentLife() const { return m_LifeRefillCounter.m_CurrentValue; }

}  // namespace hexpop
