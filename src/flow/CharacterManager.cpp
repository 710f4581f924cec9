/*
 * Turns presses and releases near the shooter into pet and pre-boost taps, and plays the
 * character's opening ability. A press arms the pet through selectedPet and the release acts on
 * it, while the pre-boost icon reacts to the release alone. Both rewards go through
 * IngameBoosters, with energy dots spawned on the board as the visible part. Positions are worked
 * out from the gun on each call, so figures and tap boxes move with it.
 */
#include "flow/CharacterManager.h"

#include "board/Board.h"
#include "core/EnumNaming.h"
#include "core/Random.h"
#include "flow/IngameBoosters.h"
#include "objects/TargetsPanel.h"
#include "platform/GameEvents.h"
#include "platform/Scene.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"
#include "ui/AdmobController.h"
#include "ui/SceneControl.h"

namespace hexpop {

HEXPOP_DEFINE_ENUM_NAMES(CHARACTER_TYPE, HEXPOP_CHARACTER_TYPE)

namespace {

constexpr Vec2 kPetBoxCorner{-1.2f, 0.5f};
constexpr Vec2 kPetBoxSize{2.4f, 3.0f};
constexpr float kPreboostBoxHalf = 0.6f;
constexpr Vec2 kPetDotFrom{-0.5f, 2.0f};

// The left and bottom edges belong to the box, the right and top ones do not. With the shooter at
// (0, 0) the pet stands at (4.3, -3), so its box covers x from 3.1 up to 5.5 and y from -2.5 up to
// 0.5.
bool InBox(Vec2 p, Vec2 corner, Vec2 size) {
    return p.x >= corner.x && p.x < corner.x + size.x && p.y >= corner.y && p.y < corner.y + size.y;
}

Vec3 At(Vec2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

CharacterManager::CharacterManager(Scene& scene, Board& board, IngameBoosters& boosters)
    : Node(scene, "CharacterManager"),
      m_Board(board),
      m_Boosters(boosters) {}

void CharacterManager::PlayAnim(std::string anim, bool /*loop*/, bool /*idle*/) { m_CharacterAnim = std::move(anim); }

// Characters other than the Scare Crow and the Wizard leave before any animation is requested.
void CharacterManager::OpeningAbility() {
    const bool scareCrow = m_CurrentCharacter == CHARACTER_TYPE::SCARE_CROW;
    if (!scareCrow && m_CurrentCharacter != CHARACTER_TYPE::WIZARD) return;
    PlayAnim("combo1", false, true);
    const Vec3 from = At(GetCharacterPosition() + OPENING_DOTS_FROM);
    if (scareCrow) {
        const Node* counter = m_Board.uiOrder ? m_Board.uiOrder->MovesCounter() : nullptr;
        // Without a moves counter the dots get their own start as target, so the call still
        // carries ADD_MOVE.
        m_Board.SpawnEneryDot(OBJECT_COLOR::ORANGE, from, counter ? counter->Position() : from, ENERY_DOT_END::ADD_MOVE,
                              OPENING_DOTS, OPENING_DOT_GAP);
        return;
    }
    const Node* circle = m_Board.gun ? m_Board.gun->bigCircle : nullptr;
    m_Board.SpawnEneryDot(OBJECT_COLOR::ORANGE, from, circle ? circle->Position() : from, ENERY_DOT_END::THREE_BUBBLE,
                          OPENING_DOTS, 0.0f);
}

void CharacterManager::OnPress(Vec2 world, int32_t level, bool aiming) {
    // Arming needs the same box, level and aiming conditions as the release, so a finger that
    // slides onto the pet from elsewhere does not tap it.
    if (InPetBox(world) && level >= PET_FROM_LEVEL && !aiming) selectedPet = true;
}

void CharacterManager::OnRelease(Vec2 world, int32_t level, bool aiming) {
    if (InPetBox(world) && level >= PET_FROM_LEVEL && !aiming && selectedPet && BubbleLoaded()) TapPet();
    if (InPreboostBox(world) && !usedPreBooster && BubbleLoaded()) TapPreboost();
    // Cleared on every release, even one outside the boxes, so an old press cannot arm a later
    // one.
    selectedPet = false;
}

bool CharacterManager::PreboostIconShown() const {
    const bool hasIcon = m_CurrentCharacter == CHARACTER_TYPE::LION || m_CurrentCharacter == CHARACTER_TYPE::TIN_MAN;
    return hasIcon && !m_IconHidden;
}

// The reward does not wait for the advertisement's outcome.
void CharacterManager::TapPet() {
    // A pet that is not yet full only plays one of two idle animations; no advertisement is asked
    // for.
    if (!m_PetMana.IsFullProgress()) {
        PlayPetAnim(Random::Current().Range(0, 2) == 0 ? "idle2" : "idle3");
        return;
    }
    AdmobController* ads = AdmobController::Instance();
    // Leaving here keeps the mana full, so the player can tap again once an advertisement is
    // loaded.
    if (!ads || (!ads->IsInterstialsLoaded() && !ads->IsRewardVideoLoaded())) {
        if (m_SceneControl) m_SceneControl->ShowNoInternet();
        return;
    }
    // The rewarded video is preferred; the interstitial is used only when no video is loaded.
    if (ads->IsRewardVideoLoaded()) ads->ShowRewardVideo(RewardVideoType::BOOST_INGAME);
    else ads->ForceShowInterstitial2();
    if (GameEvents* events = GameEvents::Current()) events->OnAnalytics("get_ingame_boost", {});
    m_PetMana.ResetProgress();
    m_Boosters.RandomIngameBooster();
    PlayPetAnim("combo");
    m_Board.SpawnEneryDot(OBJECT_COLOR::ORANGE, At(PetPosition() + kPetDotFrom), LoadedBubblePosition(),
                          ENERY_DOT_END::NONE, 1, 0.0f, false);
}

void CharacterManager::PlayPetAnim(const char* anim) {
    m_PetAnim = anim;
    // Restarting the clock gives each request its full PET_ANIM_SECONDS, even when the same
    // animation is asked for again.
    m_PetAnimTime = 0;
}

void CharacterManager::Update(float deltaTime) {
    m_PetAnimTime += deltaTime;
    // The resting pet returns before KeepAwake, so it does not ask the scene to stay awake.
    if (m_PetAnim == "idle1") return;
    if (m_PetAnimTime >= PET_ANIM_SECONDS) PlayPetAnim("idle1");
    else GetScene().KeepAwake(deltaTime);  // the pet hops
}

void CharacterManager::TapPreboost() {
    const bool lion = m_CurrentCharacter == CHARACTER_TYPE::LION;
    if (!lion && m_CurrentCharacter != CHARACTER_TYPE::TIN_MAN) return;
    m_Board.SpawnEneryDot(lion ? OBJECT_COLOR::GREEN : OBJECT_COLOR::ORANGE, At(AnchorPreboost()),
                          LoadedBubblePosition(), ENERY_DOT_END::NONE, OPENING_DOTS, 0.0f, false);
    // Set before the icon starts to shrink: the icon counts as shown for another 0.4 s, and
    // OnRelease relies on this flag to refuse a second tap in that time.
    usedPreBooster = true;
    StartSequence(coHideIcon());
    m_Boosters.EquipPreboost(lion ? OBJECT_ID::BOMB_FIVE : OBJECT_ID::LIGHTING);
}

Sequence CharacterManager::coHideIcon() {
    // The scale falls linearly with frame time: at t = 0.1 it is 0.75, at 0.2 it is 0.5. The step
    // reads deltaTime after the wait, so it adds the time of the frame just resumed.
    for (float t = 0; t < ICON_SHRINK_SECONDS; t += static_cast<float>(GetScene().Time().deltaTime)) {
        m_IconScale = 1.0f - t / ICON_SHRINK_SECONDS;
        co_await WaitForFrame{};
    }
    // The last frame rarely lands exactly on zero, so the end state is set by hand.
    m_IconScale = 0;
    m_IconHidden = true;
}

// Without a gun the offset is taken from the world origin.
Vec2 CharacterManager::AtShooter(Vec2 offset) const {
    return (m_Board.gun ? m_Board.gun->Position().xy() : Vec2{}) + offset;
}

bool CharacterManager::InPetBox(Vec2 p) const { return InBox(p, PetPosition() + kPetBoxCorner, kPetBoxSize); }

bool CharacterManager::InPreboostBox(Vec2 p) const {
    const Vec2 half{kPreboostBoxHalf, kPreboostBoxHalf};
    return InBox(p, AnchorPreboost() - half, half * 2.0f);
}

// Gives the origin when no bubble is loaded; OnRelease checks BubbleLoaded before either tap gets
// here.
Vec3 CharacterManager::LoadedBubblePosition() const {
    const PlayerBubble* b = m_Board.gun ? m_Board.gun->playerBubble : nullptr;
    return b ? b->Position() : Vec3{};
}

bool CharacterManager::BubbleLoaded() const { return m_Board.gun && m_Board.gun->playerBubble; }

}  // namespace hexpop
