// The game manager: the process-wide service object of the game.
//
// It owns the player profile (m_PlayerInfo), the life counter and the level
// bundle, fills the object pools at start-up, keeps the booster catalogue
// and the shared look of the seven bubble colours (the BubblePalette), credits coins and
// boosters, and plays the little flights in which a reward travels to its
// counter on screen. The program's wiring builds one instance, sets its
// scene values (pool lists, targets, bundle) and calls Start() once;
// afterwards the frame loop drives Update().
//
// Instance() returns the registered instance, or nullptr when none exists.
// It never makes one on demand: an empty manager would silently hide a
// missing piece of wiring.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/EventManager.h"
#include "core/Sequence.h"
#include "objects/BubblePalette.h"
#include "platform/LevelBundle.h"
#include "platform/Node.h"
#include "platform/Prefab.h"
#include "platform/SettingsStore.h"
#include "platform/SimplePool.h"
#include "platform/WallClock.h"
#include "progress/ChestServices.h"
#include "progress/PlayerInfo.h"
#include "progress/TimeRefillUnit.h"

namespace hexpop {

struct PoolBoardObjectModel {
    OBJECT_ID id = OBJECT_ID::NONE;
    int32_t count = 0;
    Prefab prefab;
};

struct PoolEffectModel {
    EFFECT_ID id = EFFECT_ID::NONE;
    int32_t count = 0;
    Prefab prefab;
    // The effects of play go with the level; the reward flyers outlive it.
    PoolScope scope = PoolScope::Level;
};

struct PoolPlayerBubbleModel {
    OBJECT_ID id = OBJECT_ID::NONE;
    int32_t count = 0;
    Prefab prefab;
};

class GameManager : public Node, public BubblePalette, public ChestRewards {
public:
    static constexpr int32_t LIFE_REFILL_SECONDS = 900;
    static constexpr double COIN_INTERVAL = 0.1;
    static constexpr double BOOSTER_INTERVAL = 0.15;
    static constexpr int32_t COINS_PER_GAIN = 5;

    GameManager(Scene& scene, SettingsStore& store, const WallClock& clock, EventManager& events);
    ~GameManager() override;

    static GameManager* Instance() { return s_Instance; }

    // Scene values, set by the wiring before Start().
    std::vector<PoolBoardObjectModel> m_PoolBoardObjects;
    std::vector<PoolEffectModel> m_PoolEffects;
    std::vector<PoolPlayerBubbleModel> m_PoolPlayerBubbles;
    // m_BubbleColors and m_BubbleSprites, the look of the bubble colours,
    // are the BubblePalette's.
    // Icon picture of each booster, indexed by BOOSTER_TYPE 0..6.
    std::vector<std::string> m_BoosterSprites;
    // Read by the level map; empty while the game runs.
    std::vector<GAME_MODE> m_GameModeLevels;
    Node* m_CoinBar = nullptr;      // target of flying coins
    Node* m_PlayButton = nullptr;   // the level map's Play button: target of flying boosters
    Node* m_SceneObject = nullptr;  // the scene controller's object: parent of the flyers

    PlayerInfo m_PlayerInfo;
    TimeRefillUnit m_LifeRefillCounter;
    // The opened level bundle "maps"; null until Start() opened or accepted one.
    const LevelBundle* bundle = nullptr;

    // A bundle handed over by the wiring, or a way to open it at start-up.
    void SetBundle(std::unique_ptr<LevelBundle> opened);
    void SetBundleOpener(std::function<std::unique_ptr<LevelBundle>()> open);

    // Start-up, once: bundle, life counter, pools (board objects, effects,
    // shooter bubbles, each in list order), profile. Without a bundle it
    // logs an error and stops before the rest. Later calls do nothing.
    void Start();
    bool Started() const { return m_Started; }
    // Preloads the pool lists (board objects, effects, shooter bubbles, each
    // in list order); a pool already there only gets more instances.
    void PreloadPools();
    // Advances the life counter.
    void Update(float deltaTime) override;

    static std::string GetPoolNameById(OBJECT_ID objectId);
    static std::string GetPoolNameByEffect(EFFECT_ID effectId);
    static std::string GetPlayerBubbePoolNameById(OBJECT_ID objectId);

    // Text asset `name` of the bundle ("level_" + (level − 1)), or nothing.
    std::optional<std::string> GetMap(const std::string& name) const;

    static std::string GetBoosterName(int32_t m_Id);
    static std::string GetBoosterDesc(int32_t m_Id);
    static int32_t GetBoosterPrice(int32_t m_Id);
    // Requires 0 ≤ m_Id < m_BoosterSprites.size(); otherwise "" (and an error).
    const std::string& GetBoosterSprite(int32_t m_Id) const;

    // Stock of booster m_Id ± num through the profile (which saves it), then
    // "ResetBoosterButton". Not checked against zero.
    void AddBooster(int32_t m_Id, int32_t num) override;
    void ConsumeBooster(int32_t m_Id, int32_t num);

    // amount ≤ 0: the profile's AddGold at once. amount > 0: five coins fly
    // to the coin bar, each crediting amount / 5 as it arrives.
    void AddGold(int32_t amount) override;
    // `num` coins fly to m_CoinBar with picture 0, each crediting `amount`.
    void FlyerCoinEffect(int32_t num, int32_t amount);
    // `num` coins fly to `target` with picture `type`, 0.1 s apart.
    void EffectGetCoin(Vec3 target, int32_t num, int32_t type, int32_t amount);
    // One booster icon flies to the Play button after wait × 0.15 s; it
    // credits nothing (callers AddBooster themselves).
    void FlyerBoosterEffect(int32_t boosterType, int32_t wait) override;

    std::string GetTimeToNextAddLife() const;
    void ConsumeLife();
    void AddLife();
    void AddLifeToFull();
    int32_t GetCurrentLife() const;

    EventManager& Events() { return m_Events; }

private:
    Sequence coEffectGetCoin(Vec3 target, int32_t num, int32_t type, int32_t amount);
    Sequence coFlyerBooster(int32_t boosterType, int32_t wait);
    bool OpenBundle();
    // An instance of effect pool `pool` as a T, scale 1, at the origin of
    // m_SceneObject; null (and the instance parked) when the pool fails.
    template <class T>
    T* SpawnFlyer(EFFECT_ID pool);
    void ChangeBooster(int32_t m_Id, int64_t delta);

    EventManager& m_Events;
    std::unique_ptr<LevelBundle> m_OwnedBundle;
    std::function<std::unique_ptr<LevelBundle>()> m_OpenBundle;
    bool m_Started = false;

    static inline GameManager* s_Instance = nullptr;
};

}  // namespace hexpop
