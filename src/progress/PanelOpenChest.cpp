/*
 * Takes a chest popup from opening to payout through a chain of timed sequences: Appear starts
 * coOpening, which calls OnOpen, which starts coReveal, which ends in Reveal, where the booster is
 * drawn and added. From then on OnOpen acts as the collect button: it runs the chain again while
 * m_Amount is above zero, and otherwise pays the coins gathered in m_CoinAdd. Setup has to come
 * before Appear, as it resets that sum and sets the chest and count the chain reads. The button
 * flags are state too: Revealed() reads them and Close clears them, which stops a second payout.
 */
#include "progress/PanelOpenChest.h"

#include "core/Random.h"
#include "platform/SoundPlayer.h"
#include "progress/ChestContents.h"

namespace hexpop {
namespace {

std::vector<std::string> DefaultRewardSprites() {
    return {"coin",           "booster_preboost1", "booster_preboost2", "booster_boost1",
            "booster_boost2", "booster_boost3",    "booster_boost4",    "booster_preboost3"};
}

}  // namespace

void CardOpen::Setup(const std::string& image, int32_t count) {
    m_Image = image;
    m_Count = "x" + std::to_string(count);
    m_Shown = true;
}

PanelOpenChest::PanelOpenChest(Scene& scene, PlayerInfo& profile, ChestRewards& rewards, ChestAds& ads)
    : Node(scene, "PanelOpenChest"),
      m_RewardSprites(DefaultRewardSprites()),
      m_Profile(profile),
      m_Rewards(rewards),
      m_Ads(ads) {}

// The coin sum is reset here and not in Appear, because Appear runs again between the chests of
// one batch. Two chests of 50 coins each thus pay 100 at the end.
void PanelOpenChest::Setup(CHEST_ID chestId, int32_t amount, bool isLetGo) {
    m_CoinAdd = 0;
    m_Id = chestId;
    m_Amount = amount;
    m_LetGoAfter = isLetGo;
    const ChestContents* contents = ContentsOf(chestId);
    m_QuestModelShown = contents && contents->questModel;
}

void PanelOpenChest::Appear() {
    m_Visible = true;
    HideButtons();
    m_ButtonRewardShown = false;
    m_ButtonCloseShown = false;
    for (CardOpen& card : m_Cards) card.m_Shown = false;
    m_Opened = false;
    // Has to precede the new start, or it would stop that too. A reveal left waiting from an
    // earlier showing would otherwise draw a second booster.
    StopAllSequences();
    StartSequence(coOpening());
}

Sequence PanelOpenChest::coOpening() {
    m_ModelAlpha = 0;
    co_await WaitForFrame{};
    const ChestContents* contents = ContentsOf(m_Id);
    if (contents && contents->questModel) m_Skin = contents->skin;
    m_AnimQueue = {"fall down", "open phase1"};
    co_await WaitForFrame{};
    m_ModelAlpha = 1;
    OnOpen();
}

void PanelOpenChest::OnOpen() {
    if (!m_Opened) {
        HideButtons();
        m_Opened = true;
        // From here on m_Amount is the number of chests still to open after this one.
        --m_Amount;
        StartSequence(coReveal());
        return;
    }
    // A second press, or one before the reveal, pays nothing.
    if (!m_Visible || !Revealed()) return;
    if (m_Amount > 0) {
        Appear();
        return;
    }
    m_Rewards.AddGold(m_CoinAdd);
    // Reveal has already added these boosters to the stock, so there is no AddBooster call here.
    for (std::size_t i = 0; i < rewardBoosters.size(); ++i) {
        m_Rewards.FlyerBoosterEffect(ToInt(rewardBoosters[i]), static_cast<int32_t>(i));
    }
    Close();
}

Sequence PanelOpenChest::coReveal() {
    rewardBoosters.clear();
    co_await WaitForSeconds(0.75);
    SoundPlayer::Play(SoundName::Open_Ads);
    co_await WaitForSeconds(0.2);
    Reveal();
}

void PanelOpenChest::Reveal() {
    const ChestContents* contents = ContentsOf(m_Id);
    if (!contents) {
        // A chest without contents can still be closed.
        m_ButtonClaimAloneShown = true;
        return;
    }
    m_CoinAdd += contents->coins;
    m_Cards[0].Setup(GetRewardSprite(BOOSTER_TYPE::NONE), contents->coins);
    const int32_t size = static_cast<int32_t>(contents->pool.size());
    const BOOSTER_TYPE drawn = contents->pool[static_cast<std::size_t>(Random::Current().Range(0, size))];
    m_Rewards.AddBooster(ToInt(drawn), contents->boosters);
    m_Cards[1].Setup(GetRewardSprite(drawn), contents->boosters);
    rewardBoosters.push_back(drawn);
    const bool adReady = m_Ads.IsInterstitialLoaded() || m_Ads.IsRewardVideoLoaded();
    // The open and double buttons appear as a pair, or claim-alone replaces them; either way
    // Revealed() becomes true.
    const bool offerDouble = adReady && contents->doubleOffered;
    m_ButtonOpenShown = offerDouble;
    m_ButtonDoubleShown = offerDouble;
    m_ButtonClaimAloneShown = !offerDouble;
    ++m_Profile.m_ChestCollected;
    m_Profile.Save();
}

void PanelOpenChest::OnOpenDouble() {
    if (m_Ads.IsRewardVideoLoaded()) {
        m_Ads.ShowRewardVideoDoubleChest([this] { OnOpenDoubleRewarded(); });
    } else if (m_Ads.IsInterstitialLoaded()) {
        // Paying first closes the popup, so the guard in OnOpenDoubleRewarded refuses a repeated
        // call.
        OnOpenDoubleRewarded();
        m_Ads.ForceInterstitial();
    } else if (m_OnNoInternet) {
        m_OnNoInternet();
    }
}

void PanelOpenChest::OnOpenDoubleRewarded() {
    if (!Revealed() || m_Amount != 0 || !m_Visible) return;
    m_Rewards.AddGold(2 * m_CoinAdd);
    const auto n = static_cast<int32_t>(rewardBoosters.size());
    for (int32_t i = 0; i < n; ++i) m_Rewards.FlyerBoosterEffect(ToInt(rewardBoosters[i]), i);
    // The extra boosters continue the effect index: with one booster drawn, the first loop uses 0
    // and this one uses 1.
    for (int32_t i = 0; i < n; ++i) {
        m_Rewards.AddBooster(ToInt(rewardBoosters[i]), 1);
        m_Rewards.FlyerBoosterEffect(ToInt(rewardBoosters[i]), n + i);
    }
    Close();
}

// Type 6 gives index 7, the last of the eight default pictures. NONE is tested by itself, so its
// numeric value does not matter.
const std::string& PanelOpenChest::GetRewardSprite(BOOSTER_TYPE type) const {
    const int32_t index = ToInt(type) + 1;
    const bool booster =
        index >= 1 && index < static_cast<int32_t>(m_RewardSprites.size()) && type != BOOSTER_TYPE::NONE;
    return m_RewardSprites[booster ? static_cast<std::size_t>(index) : 0];
}

void PanelOpenChest::Close() {
    m_Visible = false;
    HideButtons();
    if (m_OnHide) m_OnHide();
    if (m_LetGoAfter) StartSequence(coLetGo());
    if (m_OnClosed) m_OnClosed(m_Id);
}

Sequence PanelOpenChest::coLetGo() {
    co_await WaitForSeconds(2.0);
    if (m_OnLetGo) m_OnLetGo();
}

void PanelOpenChest::HideButtons() {
    m_ButtonOpenShown = false;
    m_ButtonDoubleShown = false;
    m_ButtonClaimAloneShown = false;
}

}  // namespace hexpop
