// One look per board object kind, found by the kind's OBJECT_ID. The rows
// of LookCatalogue.cpp name the kinds whose look is their own (the dinos,
// moss, thunder clouds, torpedoes, the two-hit balloon, the bubbles with an
// icon) and where multi-cell pictures sit; every other kind draws its
// sprite. A new kind that looks like none of these adds its row there and
// its look beside the others.
#pragma once

#include <memory>
#include <vector>

#include "core/Enums.h"
#include "view/looks/KindLook.h"

namespace hexpop {

class LookCatalogue {
public:
    LookCatalogue();

    // The look of `kind`; the sprite look for any value without a row.
    const KindLook& For(OBJECT_ID kind) const;

private:
    KindLook m_Sprite;
    std::vector<std::unique_ptr<KindLook>> m_ByKind;  // null: m_Sprite
};

}  // namespace hexpop
