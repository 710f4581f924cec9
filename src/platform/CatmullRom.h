// Smooth paths through a list of points: uniform Catmull-Rom splines.
//
// The curve passes through every point in order. A point repeated in a row
// counts once, and beyond the two ends the end points serve as their own
// control points, so p, p, q, ..., t, t leaves p heading for q and arrives
// at t without loops. By default the
// path is walked at constant speed: Evaluate(u) lies at the fraction u of
// the path's length, measured on a sampled table. With Parametrisation::
// Uniform each segment between two points takes an equal share of u
// instead. Storage is fixed (kMaxPoints points and their table), so a path
// never allocates; extra points beyond kMaxPoints are dropped except the
// last, which always stays the end of the path.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/Vec.h"

namespace hexpop {

// The point at t (0 to 1) of the uniform Catmull-Rom segment from p1 to p2.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

class CatmullRomPath {
public:
    enum class Parametrisation : unsigned char { ArcLength, Uniform };

    static constexpr std::size_t kMaxPoints = 16;
    static constexpr int kSamplesPerSegment = 16;

    CatmullRomPath() = default;
    explicit CatmullRomPath(std::span<const Vec3> points, Parametrisation p = Parametrisation::ArcLength) {
        Build(points, p);
    }

    // Replaces the path. An empty list gives an empty path that evaluates
    // to the origin; one point gives a path that stays on it.
    void Build(std::span<const Vec3> points, Parametrisation p = Parametrisation::ArcLength);

    // The point at fraction u (clamped to 0..1): the first point at 0, the
    // last at 1, exactly.
    Vec3 Evaluate(float u) const;

    // The points kept (repeats in a row count once).
    std::size_t PointCount() const { return m_Count; }
    Vec3 Point(std::size_t i) const { return m_Points[i]; }
    // Length along the curve as measured by the sample table.
    float Length() const { return m_Length; }
    Parametrisation GetParametrisation() const { return m_Param; }
    // The fraction u at which the path passes point i.
    float FractionAtPoint(std::size_t i) const;

private:
    Vec3 AtSegment(std::size_t segment, float t) const;
    Vec3 AtParameter(float s) const;  // s in [0, segments]
    float ParameterAtLength(float length) const;

    static constexpr std::size_t kMaxSamples = (kMaxPoints - 1) * kSamplesPerSegment + 1;

    std::array<Vec3, kMaxPoints> m_Points{};
    std::array<float, kMaxSamples> m_Cumulative{};  // length from the start at each sample
    std::size_t m_Count = 0;
    float m_Length = 0;
    Parametrisation m_Param = Parametrisation::ArcLength;
};

}  // namespace hexpop
