// Spherical interpolation of two vectors, the path of the arcing flights
// (order tokens, move icons, energy dots, fire-flies).
#pragma once

#include "platform/Vec.h"

namespace hexpop {

// The direction turns at a steady rate on the great circle through both
// vectors while the length changes linearly. t is clamped to [0, 1], so
// t = 1 gives `b` exactly up to rounding.
Vec3 Slerp(Vec3 a, Vec3 b, float t);

}  // namespace hexpop
