// World-space collision shapes and the exact geometry between them, in
// double precision: circle sweeps (a ray is a sweep of radius 0), distances
// and overlaps. Used by Physics2D; free of any scene state.
//
// Conventions (the queries of Physics2D document them to callers):
// - Sweeps take a unit direction. A sweep that starts strictly overlapping
//   the shape reports `startInside` and t = 0. One that starts in exact
//   touch hits at t = 0 only when moving inwards; tangent contact along the
//   way is a hit.
// - Shapes with area overlap when they share interior points; a segment
//   overlaps what it touches.
#pragma once

#include <cmath>

#include "platform/Vec.h"

namespace hexpop {

struct DVec2 {
    double x = 0, y = 0;
    constexpr DVec2() = default;
    constexpr DVec2(double x_, double y_) : x(x_), y(y_) {}
    explicit constexpr DVec2(Vec2 v) : x(v.x), y(v.y) {}
    constexpr DVec2 operator+(DVec2 o) const { return {x + o.x, y + o.y}; }
    constexpr DVec2 operator-(DVec2 o) const { return {x - o.x, y - o.y}; }
    constexpr DVec2 operator-() const { return {-x, -y}; }
    constexpr DVec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr DVec2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vec2 ToFloat() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

constexpr double Dot(DVec2 a, DVec2 b) { return a.x * b.x + a.y * b.y; }
constexpr double Cross(DVec2 a, DVec2 b) { return a.x * b.y - a.y * b.x; }
inline double Length(DVec2 v) { return std::sqrt(Dot(v, v)); }

enum class ColliderShape : unsigned char { Circle, Box, Segment };

struct WorldShape {
    ColliderShape kind = ColliderShape::Circle;
    DVec2 center;                    // circle and box
    double radius = 0;               // circle
    DVec2 axisX{1, 0}, axisY{0, 1};  // box orientation (unit, orthogonal)
    DVec2 half;                      // box half extents along its axes
    DVec2 a, b;                      // segment end points
};

struct SweepResult {
    double t = 0;  // distance travelled by the centre
    DVec2 normal;  // at the contact, pointing at the sweeper
    DVec2 point;   // contact point on the shape
    bool startInside = false;
};

// Sweeps a circle of `radius` (>= 0) from `origin` along `unitDir` for at
// most `maxT`; true on a hit, described in `out`.
bool SweepCircle(const WorldShape& shape, DVec2 origin, DVec2 unitDir, double radius, double maxT, SweepResult& out);

// Distance from a point / a segment to the shape (0 when they meet).
double DistanceToPoint(const WorldShape& shape, DVec2 p);
double DistanceToSegment(const WorldShape& shape, DVec2 p0, DVec2 p1);

// The point lies strictly inside the shape (never for a segment).
bool ContainsPoint(const WorldShape& shape, DVec2 p);
bool Overlaps(const WorldShape& s, const WorldShape& o);

}  // namespace hexpop
