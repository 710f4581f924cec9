// The looks of the kinds that are drawn other than by their sprite alone,
// one file each; LookCatalogue names which kind uses which.
#pragma once

#include <memory>

#include "view/looks/KindLook.h"

namespace hexpop {

// Every dino kind: its skeleton (upright, hidden while it appears), the
// fidget's hop and the break's shrink and fade, the thunder warning.
std::unique_ptr<KindLook> MakeDinoLook(Vec2 offset = {});
// Bubbles that carry an icon (move bubbles, tree, magnet, paper plane):
// the kind's picture of the colour, which shows the icon.
std::unique_ptr<KindLook> MakeIconedBubbleLook();
// Moss: its mesh, and the bubble it has swallowed as an icon.
std::unique_ptr<KindLook> MakeMossLook();
// Thunder cloud: its skeleton, the count, the bloom's pulse.
std::unique_ptr<KindLook> MakeThunderCloudLook();
// Torpedo: its skeleton and the count its skin names.
std::unique_ptr<KindLook> MakeTorpedoLook();
// Two-hit balloon: the damaged picture once it has broken.
std::unique_ptr<KindLook> MakeBalloon2HPLook();

}  // namespace hexpop
