/*
 * Holds one constant table of kinds and answers lookups from it. SetsByValue turns the rows' bits
 * into KIND_SETS, indexed by OBJECT_ID value, at compile time, so InKindSet reads an array instead
 * of searching the rows. KindRows hands out the whole table and KindEffects searches it, while
 * KindPoolName takes its names from the enum. The header's trait lookups test a row's bit before
 * they cast, so a class that implements HasHitPoints still gives null from HitPointsOf unless its
 * row has the HitPoints bit.
 */
#include "objects/KindCatalogue.h"

#include <algorithm>

#include "objects/Balloon.h"
#include "objects/Balloon2HP.h"
#include "objects/Bat.h"
#include "objects/BlackHole.h"
#include "objects/BombFive.h"
#include "objects/BombThree.h"
#include "objects/Boomerang.h"
#include "objects/Bubble.h"
#include "objects/BubbleAdd5Move.h"
#include "objects/BubbleAddMove.h"
#include "objects/BubbleConsumeMove.h"
#include "objects/BubbleHexa.h"
#include "objects/BubbleMagnet.h"
#include "objects/BubbleNoColor.h"
#include "objects/BubblePaperPlane.h"
#include "objects/BubbleSecret.h"
#include "objects/BubbleTree.h"
#include "objects/BubbleTriangle.h"
#include "objects/Diamond.h"
#include "objects/Dino.h"
#include "objects/DinoBubble.h"
#include "objects/DinoBubbleHexa.h"
#include "objects/DinoBubbleTriangle.h"
#include "objects/DinoBubbleTriangleReverser.h"
#include "objects/DinoColor.h"
#include "objects/DinoColorDiamond.h"
#include "objects/DinoInCage.h"
#include "objects/DinoRotate.h"
#include "objects/FireFlyBubble.h"
#include "objects/Lighting.h"
#include "objects/Meteor.h"
#include "objects/Moss.h"
#include "objects/PoisonBubble.h"
#include "objects/RainbowThree.h"
#include "objects/Stone.h"
#include "objects/ThunderCloud.h"
#include "objects/Torpedo.h"

namespace hexpop {
namespace {

using enum OBJECT_ID;
using S = KindSet;

// Each instantiation is an ordinary function, so its address fits the prefab pointer of a row and
// the table can stay constexpr. No prefab is made until someone calls that pointer with a scene.
// The name comes from the caller, which lets BOMB_FIVE and BOMB_FIVE_BP share a class under two
// pool names.
template <class T>
Prefab Make(Scene& scene, const std::string& name) {
    return Prefab::Of<T>(scene, name, name);
}

// Belonging to no set is not neutral for every predicate: IsThunderCloudCanLan tests that
// CloudProof is absent, so a cloud can spread onto these kinds.
constexpr uint32_t None = 0;
// The two bits are separate because DINO_COLOR_DIAMOND has DinoParts only: it is drawn with the
// dinos' parts, but IsDino and IsLoseIfDestroy are false for it.
constexpr uint32_t Dinos = S::Dino | S::DinoParts;
// For area kinds that a landing also sets off. BUBBLE_PLANE takes Area alone, so a bubble landing
// beside it does not set it off.
constexpr uint32_t Specials = S::SetOffByLanding | S::Area;
// Without Clearing, these bubbles do not hold back the final clear-out, unlike BUBBLE, which has
// both bits.
constexpr uint32_t MovesBubble = S::KeepsColour;

using E = EFFECT_ID;
// Effects several kinds show. A kind that turns into another (a revealed
// secret, a diamond, a tree, a poisoned bubble) lists what it turns into
// shows too.
constexpr EffectSet Pop{E::EXPLOSIVE};
// Shared by LIGHTING and LIGHTING_BP, so a change here reaches both rows. EffectSet drops ids
// outside 0 to 63 without an error, so an effect with a larger value would simply be absent from
// the set.
constexpr EffectSet Beam{E::LIGHTING_EXPLODE, E::LIGHTING_EXPLODE2};
// The meteor's blast and its shower's lines, each ending in a blast.
constexpr EffectSet Meteors{E::METEOR_EXPLODE, E::METEOR_LINE};
// Fire-flies fly to their cells and burst there.
constexpr EffectSet FireFlies{E::EXPLOSIVE, E::FIRE_FLY_BUBBLE_FLY, E::METEOR_EXPLODE};
// Move icons fly to the moves counter and pop there.
constexpr EffectSet Moves{E::EXPLOSIVE, E::BUBBLE_CONSUME_MOVE_FLY};

// Plain bubbles fill whole tall levels (11 × 99 cells at most) with room
// for the shots that land on them; the other kinds appear a few dozen at a
// time. The shooter's queue holds three, one is in flight, and the slots
// are refilled while the last shot still lands.
constexpr KindRow kKinds[] = {
    // clang-format off
    {BUBBLE,                        Make<Bubble>,                     1200, 8, S::RainbowRecolours | S::KeepsColour | S::Clearing, Pop},
    {DINO,                          Make<Dino>,                       40,   0, Dinos | S::PassThrough, {}},
    {BUBBLE_NO_COLOR,               Make<BubbleNoColor>,              200,  0, S::PassThrough, Pop},
    {DINO_ROTATE,                   Make<DinoRotate>,                 2,    0, Dinos | S::Eternal | S::CloudProof, {}},
    {DINO_COLOR,                    Make<DinoColor>,                  40,   0, Dinos | S::KeepsColour | S::Clearing, {}},
    {STONE,                         Make<Stone>,                      200,  0, S::RainbowRecolours | S::CloudProof, {E::STONE_EXPLODE}},
    {BUBBLE_SECRET,                 Make<BubbleSecret>,               100,  0, S::ReactsToPop | S::RainbowRecolours, {E::SCRET_EXPLODE, E::EXPLOSIVE}},
    {DINO_IN_CAGE,                  Make<DinoInCage>,                 40,   0, Dinos, {E::BUBBLE_TREE_EXPLODE}},
    {BOMB_FIVE,                     Make<BombFive>,                   40,   3, Specials, {E::BOMB_FIVE_EXPLODE}},
    {BOMB_THREE,                    Make<BombThree>,                  40,   0, Specials, {E::BOMB_THREE_EXPLODE}},
    {BAT,                           Make<Bat>,                        40,   0, S::RainbowRecolours | S::HitPoints | S::Flight, {E::TORPEDO_EXPLODE, E::EXPLOSIVE}},
    {LIGHTING,                      Make<Lighting>,                   40,   3, Specials, Beam},
    {MOSS,                          Make<Moss>,                       100,  0, S::RainbowRecolours, {E::MOSS_EXPLODE}},
    {DIAMOND,                       Make<Diamond>,                    100,  0, S::ReactsToPop | S::RainbowRecolours, {E::DIAMOND_EXPLODE, E::EXPLOSIVE}},
    {METEOR,                        Make<Meteor>,                     40,   3, Specials, Meteors},
    {RAINBOW_THREE,                 Make<RainbowThree>,               40,   0, Specials, {E::RAINBOW_EXPLODE, E::EXPLOSIVE}},
    {DINO_BUBBLE,                   Make<DinoBubble>,                 40,   0, Dinos | S::SetOffByLanding, {}},
    {BOOMERANG,                     Make<Boomerang>,                  10,   3, None, Pop},
    {BOMB_FIVE_BP,                  Make<BombFive>,                   10,   0, None, {E::BOMB_FIVE_EXPLODE}},
    {LIGHTING_BP,                   Make<Lighting>,                   10,   0, None, Beam},
    {METEOR_BP,                     Make<Meteor>,                     10,   0, None, Meteors},
    {FIRE_FLY_BUBBLE,               Make<FireFlyBubble>,              40,   0, Specials, FireFlies},
    {BUBBLE_CONSUME_MOVE,           Make<BubbleConsumeMove>,          40,   0, MovesBubble, Moves},
    {BUBBLE_ADD_MOVE,               Make<BubbleAddMove>,              40,   0, MovesBubble, Moves},
    {POISON_BUBBLE,                 Make<PoisonBubble>,               40,   0, S::ReactsToPop, Moves | EffectSet{E::TORPEDO_EXPLODE}},
    {BUBBLE_TREE,                   Make<BubbleTree>,                 40,   0, S::Clearing, {E::BUBBLE_TREE_EXPLODE, E::EXPLOSIVE}},
    {THUNDER_CLOUD,                 Make<ThunderCloud>,               40,   0, S::CloudProof | S::Countdown, {E::SCRET_EXPLODE}},
    {BUBBLE_ADD_5_MOVE,             Make<BubbleAdd5Move>,             40,   0, MovesBubble, Moves},
    {TORPEDO,                       Make<Torpedo>,                    40,   0, S::CloudProof | S::Countdown, Moves | EffectSet{E::TORPEDO_EXPLODE}},
    {DINO_BUBBLE_HEXA,              Make<DinoBubbleHexa>,             20,   0, Dinos | S::SetOffByLanding | S::Footprint | S::NeverShakes, {}},
    {DINO_BUBBLE_TRIANGLE,          Make<DinoBubbleTriangle>,         20,   0, Dinos | S::SetOffByLanding | S::Footprint | S::NeverShakes, {}},
    {BALLOON,                       Make<Balloon>,                    40,   0, S::SetOffByLanding | S::Anchor, {E::BALLOON_EXPLODE}},
    {BLACK_HOLE,                    Make<BlackHole>,                  40,   0, None, {E::BLACK_HOLE_EXPLODE}},
    {BALLOON_2HP,                   Make<Balloon2HP>,                 40,   0, S::ReactsToPop | S::Anchor | S::HitPoints, {E::BALLOON_2HP_EXPLODE, E::BALLOON_2HP_EXPLODE2}},
    {BUBBLE_HEXA,                   Make<BubbleHexa>,                 20,   0, S::SetOffByLanding | S::Footprint | S::NeverShakes | S::HitPoints, {E::BUBBLE_HEXA_EXPLODE}},
    {BUBBLE_TRIANGLE,               Make<BubbleTriangle>,             20,   0, S::SetOffByLanding | S::Footprint | S::HitPoints, {E::BUBBLE_TRIANGLE_EXPLODE}},
    {DINO_COLOR_DIAMOND,            Make<DinoColorDiamond>,           40,   0, S::DinoParts | S::ReactsToPop, {E::DIAMOND_EXPLODE}},
    {BUBBLE_MAGNET,                 Make<BubbleMagnet>,               40,   0, S::Clearing, {E::EXPLOSIVE, E::MAGNET_COLLECT}},
    {DINO_BUBBLE_TRIANGLE_REVERSER, Make<DinoBubbleTriangleReverser>, 20,   0, Dinos | S::SetOffByLanding | S::Footprint | S::PopsWhenCutOff | S::NeverShakes, {}},
    {BUBBLE_PLANE,                  Make<BubblePaperPlane>,           40,   3, S::Area | S::RainbowRecolours | S::KeepsColour, FireFlies},
    // clang-format on
};

// Values without a row keep the 0 they start with. For BAT the entry is bit 6 (64), bit 15 (32768)
// and bit 17 (131072), together 163904, so a test for Flight succeeds and one for Countdown fails.
// An id of KIND_VALUES or more would index past the array, which stops the build because this runs
// in a constant expression. If an id had two rows, the later one would win here, while KindEffects
// would return the effects of the earlier.
constexpr std::array<uint32_t, KIND_VALUES> SetsByValue() {
    std::array<uint32_t, KIND_VALUES> sets{};
    for (const KindRow& row : kKinds) sets[static_cast<std::size_t>(ToInt(row.id))] = row.sets;
    return sets;
}

}  // namespace

// constinit makes the build fail if the table ever needs work at run time. Static initialisers in
// other source files can therefore call the predicates without depending on the order of
// initialisation.
constinit const std::array<uint32_t, KIND_VALUES> KIND_SETS = SetsByValue();

// The span views an array with static storage, so callers may keep it for the whole run.
std::span<const KindRow> KindRows() { return kKinds; }

EffectSet KindEffects(OBJECT_ID id) {
    // A linear search over a few dozen rows, unlike the indexed KIND_SETS, so it suits setup
    // better than work done each frame.
    const auto row = std::find_if(std::begin(kKinds), std::end(kKinds), [id](const KindRow& r) { return r.id == id; });
    return row == std::end(kKinds) ? EffectSet{} : row->effects;
}

const std::string& KindPoolName(OBJECT_ID id) {
    // Built on the first call, and the language guarantees that this happens once even if several
    // threads arrive together. References into it stay valid until the program ends.
    static const std::array<std::string, KIND_VALUES> names = [] {
        std::array<std::string, KIND_VALUES> n;
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = EnumName(static_cast<OBJECT_ID>(i));
        return n;
    }();
    // Holds the name of a value outside the table. The next such call on the same thread
    // overwrites it, so copy the string if it must last; one per thread keeps threads from
    // overwriting each other's.
    static thread_local std::string other;
    // A negative value becomes a huge unsigned one, so the single comparison below rejects both
    // ends: -1 takes the fallback just as 64 does.
    const auto v = static_cast<std::size_t>(ToInt(id));
    if (v < names.size()) return names[v];
    other = EnumName(id);
    return other;
}

}  // namespace hexpop
