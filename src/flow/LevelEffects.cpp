#include "flow/LevelEffects.h"

#include <vector>

#include "board/Board.h"
#include "flow/BoosterAccess.h"
#include "flow/GameScene.h"
#include "flow/IngameBoosters.h"
#include "flow/LevelController.h"
#include "objects/BoardObject.h"
#include "objects/KindCatalogue.h"

namespace hexpop {
namespace {

using E = EFFECT_ID;

// Every level: bubbles pop and land, scores rise, a big group shows the
// great banner, the moves left burst after a win, targets and rewards fly,
// and the characters' and the pet's energy dots fly to the shooter.
constexpr EffectSet kPlay{E::EXPLOSIVE,     E::ADD_SCORE,  E::BUBBLE_IMPACT, E::GREAT,     E::MOVE_LEFT,
                          E::ORDER_COLLECT, E::FLYER_COIN, E::FLYER_BOOSTER, E::ENERGY_DOT};
// The pre-game boosters: the paper plane flies in as a fire-fly and stays
// as a plane; the five bubbles fly in as dots.
constexpr EffectSet kPreboosts{E::FIRE_FLY_BUBBLE_FLY, E::ENERGY_DOT_2};
constexpr BOOSTER_TYPE kIngameBoosters[] = {BOOSTER_TYPE::BOOST1, BOOSTER_TYPE::BOOST2, BOOSTER_TYPE::BOOST3,
                                            BOOSTER_TYPE::BOOST4};

// The special shots the shooter can hold at `level` with `character`.
void AddShots(int32_t level, CHARACTER_TYPE character, EffectSet& out) {
    for (BOOSTER_TYPE booster : kIngameBoosters)
        if (AccessAt(DefaultLevelToUnlock(booster), level) != BoosterAccess::Locked)
            out |= KindEffects(IngameBoosters::ShotKind(booster));
    if (level >= CharacterManager::PET_FROM_LEVEL)
        for (OBJECT_ID shot : IngameBoosters::REWARD_SHOTS) out |= KindEffects(shot);
    if (character == CHARACTER_TYPE::LION) out |= KindEffects(OBJECT_ID::BOMB_FIVE);
    if (character == CHARACTER_TYPE::TIN_MAN) out |= KindEffects(OBJECT_ID::LIGHTING);
    out |= kPreboosts | KindEffects(OBJECT_ID::BUBBLE_PLANE);
}

}  // namespace

EffectSet LevelEffects(GAME_MODE mode, int32_t level, CHARACTER_TYPE character, std::span<const OBJECT_ID> kinds) {
    EffectSet out = kPlay;
    if (mode == GAME_MODE::DINO_ROTATE) out.Add(E::DINO_ROTATE_BREAK);
    for (OBJECT_ID kind : kinds) out |= KindEffects(kind);
    AddShots(level, character, out);
    return out;
}

EffectSet LevelEffects(const GameScene& game) {
    std::vector<OBJECT_ID> kinds;
    for (const Node* child : game.board->bubbleGroup->Children()) {
        const auto* obj = dynamic_cast<const BoardObject*>(child);
        if (obj && obj->ActiveInHierarchy()) kinds.push_back(obj->m_Id);
    }
    return LevelEffects(game.board->gameMode, game.controller->Level(), game.characters->m_CurrentCharacter, kinds);
}

}  // namespace hexpop
