/*
 * Blends two vectors by splitting each into a length and a unit direction, turning the direction
 * by a share of the angle between them and scaling back; near-zero, nearly parallel and opposite
 * inputs each take their own branch.
 */
#include "platform/Slerp.h"

#include <algorithm>
#include <cmath>

namespace hexpop {
namespace {

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = Length(a), lb = Length(b);
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    const Vec3 ua = a * (1 / la), ub = b * (1 / lb);
    const float length = la + (lb - la) * t;
    // atan2 keeps small angles exact where acos of a dot near 1 would not.
    const float cosAngle = Dot(ua, ub);
    const float sinAngle = Length(Cross(ua, ub));
    const float angle = std::atan2(sinAngle, cosAngle);
    if (angle < 1e-5f) return Lerp(ua, ub, t) * length;
    // Tiny angles have returned by now, so a sine near 0 means opposite directions, where these
    // divisions would blow up. Perpendicular inputs at t = 0.5 get weights of about 0.707 each.
    if (sinAngle > 1e-5f) {
        const float wa = std::sin((1 - t) * angle) / sinAngle;
        const float wb = std::sin(t * angle) / sinAngle;
        return (ua * wa + ub * wb) * length;
    }
    // Opposite directions: turn through any plane that contains them.
    Vec3 ortho = std::abs(ua.x) < 0.9f ? Vec3{0, -ua.z, ua.y} : Vec3{-ua.y, ua.x, 0};
    // The 0.9 test picks an axis swap whose length is at least about 0.43, so this division is
    // well defined.
    ortho = ortho * (1 / Length(ortho));
    const float turned = angle * t;
    return (ua * std::cos(turned) + ortho * std::sin(turned)) * length;
}

}  // namespace hexpop
