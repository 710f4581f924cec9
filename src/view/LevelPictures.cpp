#include "view/LevelPictures.h"

#include <algorithm>
#include <string_view>

#include "assets/art/ArtSynth.h"
#include "board/Board.h"
#include "core/Enums.h"
#include "flow/GameScene.h"
#include "flow/LevelEffects.h"
#include "objects/BoardObject.h"
#include "view/looks/EffectLook.h"
#include "view/looks/KindLook.h"

namespace hexpop {
namespace {

constexpr std::string_view kKindPrefix = "kind_";
constexpr std::string_view kEffectPrefix = "effect_";
// The "great" banner's pictures: "effect_GREAT" and its variants.
constexpr std::string_view kGreatPrefix = "effect_GREAT";
constexpr std::string_view kBubblePrefix = "bubble_";
// Pictures of play that no board object names.
constexpr std::string_view kPlayPrefixes[] = {"effect_", "marker_", "mark_", "preview_dot",
                                              "warning", "coin",    "order_"};

bool IsColourName(std::string_view s) {
    for (int c = 1; c <= 7; ++c)
        if (s == EnumName(static_cast<OBJECT_COLOR>(c))) return true;
    return false;
}

bool IsNumber(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The kind a "kind_" picture belongs to, given the kinds' names: the name
// itself, or the name before a colour or a number.
bool OfKind(std::string_view picture, std::string_view kind) {
    if (!picture.starts_with(kKindPrefix)) return false;
    picture.remove_prefix(kKindPrefix.size());
    if (!picture.starts_with(kind)) return false;
    picture.remove_prefix(kind.size());
    if (picture.empty()) return true;
    if (picture.front() != '_') return false;
    picture.remove_prefix(1);
    return IsColourName(picture) || IsNumber(picture);
}

bool PlayPicture(std::string_view name) {
    return std::any_of(std::begin(kPlayPrefixes), std::end(kPlayPrefixes),
                       [&](std::string_view p) { return name.starts_with(p); });
}

// The effect an "effect_" picture shows.
std::optional<EFFECT_ID> EffectOf(std::string_view name) {
    if (name.starts_with(kGreatPrefix)) return EFFECT_ID::GREAT;
    if (name.starts_with(kEffectPrefix)) return ParseEnum<EFFECT_ID>(name.substr(kEffectPrefix.size()));
    return std::nullopt;
}

// The world width `name` is mostly drawn at (see the header).
float DrawnWidth(std::string_view name, int catalogueWidth, float tileSize) {
    const std::optional<EFFECT_ID> effect = EffectOf(name);
    if (!effect) return static_cast<float>(catalogueWidth) / static_cast<float>(ArtSynth::kCellPixels) * tileSize;
    return EffectLookOf(*effect).size;
}

// A picture of play that this level can show: an effect's only when the
// level can show the effect and it is drawn with that picture (the great
// banner with its variants).
bool LaterPicture(std::string_view name, const EffectSet& effects) {
    if (!PlayPicture(name)) return false;
    const std::optional<EFFECT_ID> effect = EffectOf(name);
    if (!effect) return true;
    if (*effect == EFFECT_ID::GREAT) return effects.Has(*effect) && name != kGreatPrefix;
    return effects.Has(*effect) && ShowsOwnPicture(*effect);
}

}  // namespace

void LevelPictures(const GameScene& game, LevelPictureLists& out) {
    out.first.clear();
    out.later.clear();
    const auto& catalogue = ArtSynth::Catalogue();
    const KindPictures kindPictures;
    std::vector<bool> shown(catalogue.size(), false),
        kinds(static_cast<std::size_t>(ToInt(OBJECT_ID::BUBBLE_PLANE)) + 1);
    auto show = [&](PictureId id) {
        if (id.index < shown.size()) shown[id.index] = true;
    };
    for (const Node* child : game.board->bubbleGroup->Children()) {
        const auto* obj = dynamic_cast<const BoardObject*>(child);
        if (!obj || !obj->ActiveInHierarchy()) continue;
        const int kind = ToInt(obj->m_Id);
        if (kind >= 0 && static_cast<std::size_t>(kind) < kinds.size()) kinds[static_cast<std::size_t>(kind)] = true;
        show(kindPictures.Of(obj->m_Id, obj->m_Color));
        show(ArtSynth::Id(obj->m_Sprite.picture));
    }
    const EffectSet effects = LevelEffects(game);
    std::vector<bool> variant(catalogue.size(), false);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (!kinds[k]) continue;
        const std::string kind = EnumName(static_cast<OBJECT_ID>(k));
        for (std::size_t i = 0; i < catalogue.size(); ++i) variant[i] = variant[i] || OfKind(catalogue[i].name, kind);
    }
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const LevelPicture picture{PictureId{static_cast<uint16_t>(i)},
                                   DrawnWidth(catalogue[i].name, catalogue[i].width, game.board->tileSize)};
        if (shown[i] || catalogue[i].name.starts_with(kBubblePrefix)) out.first.push_back(picture);
        else if (variant[i] || LaterPicture(catalogue[i].name, effects)) out.later.push_back(picture);
    }
}

}  // namespace hexpop
