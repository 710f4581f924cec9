/*
 * Builds a table of looks indexed by kind number, once, in the constructor, from rows that pair a
 * kind with a factory. A lookup afterwards is a range test and an index. Kinds without a row keep
 * a null slot and share one plain sprite look, so a reference always comes back, owned by the
 * catalogue.
 */
#include "view/looks/LookCatalogue.h"

#include "view/looks/KindLooks.h"

namespace hexpop {
namespace {

// The triangles' pictures are centred half a cell (0.49 world units) below
// their anchor cell, the reverser's half a cell above it; the hexagons sit
// on their anchor cell.
constexpr Vec2 kTriangleBelow{0, -0.49f};
constexpr Vec2 kTriangleAbove{0, 0.49f};

struct Row {
    OBJECT_ID kind;
    std::unique_ptr<KindLook> (*make)();
};

using enum OBJECT_ID;
const Row kRows[] = {
    {DINO, [] { return MakeDinoLook(); }},
    {DINO_ROTATE, [] { return MakeDinoLook(); }},
    {DINO_COLOR, [] { return MakeDinoLook(); }},
    {DINO_IN_CAGE, [] { return MakeDinoLook(); }},
    {DINO_BUBBLE, [] { return MakeDinoLook(); }},
    {DINO_BUBBLE_HEXA, [] { return MakeDinoLook(); }},
    {DINO_BUBBLE_TRIANGLE, [] { return MakeDinoLook(kTriangleBelow); }},
    {DINO_COLOR_DIAMOND, [] { return MakeDinoLook(); }},
    {DINO_BUBBLE_TRIANGLE_REVERSER, [] { return MakeDinoLook(kTriangleAbove); }},
    {BUBBLE_TRIANGLE, [] { return std::make_unique<KindLook>(kTriangleBelow); }},
    {BUBBLE_ADD_MOVE, MakeIconedBubbleLook},
    {BUBBLE_ADD_5_MOVE, MakeIconedBubbleLook},
    {BUBBLE_CONSUME_MOVE, MakeIconedBubbleLook},
    {BUBBLE_MAGNET, MakeIconedBubbleLook},
    {BUBBLE_PLANE, MakeIconedBubbleLook},
    {BUBBLE_TREE, MakeIconedBubbleLook},
    {MOSS, MakeMossLook},
    {THUNDER_CLOUD, MakeThunderCloudLook},
    {TORPEDO, MakeTorpedoLook},
    {BALLOON_2HP, MakeBalloon2HPLook},
};

}  // namespace

LookCatalogue::LookCatalogue() {
    // BUBBLE_PLANE fixes the table's size, so a kind with a higher number needs a larger table
    // before it can have a row.
    m_ByKind.resize(static_cast<std::size_t>(ToInt(BUBBLE_PLANE)) + 1);
    for (const Row& row : kRows) m_ByKind[static_cast<std::size_t>(ToInt(row.kind))] = row.make();
}

const KindLook& LookCatalogue::For(OBJECT_ID kind) const {
    const int i = ToInt(kind);
    // The range test has to precede the index; an empty slot ends at the same sprite look.
    if (i < 0 || static_cast<std::size_t>(i) >= m_ByKind.size() || !m_ByKind[static_cast<std::size_t>(i)])
        return m_Sprite;
    return *m_ByKind[static_cast<std::size_t>(i)];
}

}  // namespace hexpop
