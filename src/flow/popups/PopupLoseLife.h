// The leave-level confirmation, opened by the pause popup's home
// (m_HomeType 0: "Go Home") and restart (1: "Restart?") controls. It warns
// what leaving costs (the crown of a level not yet decided, the life spent
// on the level) and offers a restart with a pre-game booster for a video,
// the offer changing every 3 s. OnHome and OnRestart act once per showing.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "ui/UIPopup.h"

namespace hexpop {

class PlayScene;

class PopupLoseLife : public UIPopup {
public:
    static constexpr float OFFER_SECONDS = 3.0f;

    PopupLoseLife(Scene& scene, PlayScene& playScene);

    void OnShow() override;
    void Update(float deltaTime) override;

    void OnHome();
    void OnRestart();
    void OnRestartWithBooster();
    // The video's reward: the level starts again with the booster on offer.
    void OnRewarded();

    BOOSTER_TYPE OfferedBooster() const { return m_Types[m_Offer]; }

    UIControl* m_Title = nullptr;
    UIControl* m_ButtonHome = nullptr;
    UIControl* m_ButtonRetry = nullptr;
    UIControl* m_CrownWarning = nullptr;
    UIControl* m_Booster = nullptr;

private:
    std::vector<BOOSTER_TYPE> m_Types{BOOSTER_TYPE::PREBOOST1, BOOSTER_TYPE::PREBOOST2, BOOSTER_TYPE::PREBOOST3};
    PlayScene& m_PlayScene;
    std::size_t m_Offer = 0;
    float m_OfferTime = 0;
    bool pressed = false;
};

}  // namespace hexpop
