/*
 * Turns a list of points into a smooth curve that can be walked by fraction. Build fills the point
 * list and a table of running chord lengths, and the queries only read them. Evaluate converts a
 * fraction to a length, the length to a curve parameter through the table, and the parameter to a
 * segment and a position inside it.
 */
#include "platform/CatmullRom.h"

#include <algorithm>

namespace hexpop {

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    // At t = 0 only 2 * b remains, and at t = 1 the terms sum to 2 * c, so the halved result meets
    // both middle points.
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

void CatmullRomPath::Build(std::span<const Vec3> points, Parametrisation p) {
    m_Param = p;
    // A point repeated in a row adds nothing to the curve but a zero-length
    // segment, which the spline would turn into a small loop; it is kept
    // once, and the ends' own repetition as control points does the rest.
    m_Count = 0;
    auto add = [this](Vec3 q) {
        if (m_Count == 0 || !(q == m_Points[m_Count - 1])) m_Points[m_Count++] = q;
    };
    // Stops at 15 kept points, leaving a slot for the last one: 20 distinct points keep the first
    // 15 and the 20th. When all fit, the final add is usually a repeat and is dropped.
    for (std::size_t i = 0; i < points.size() && m_Count + 1 < kMaxPoints; ++i) add(points[i]);
    if (!points.empty()) add(points.back());

    m_Length = 0;
    m_Cumulative[0] = 0;
    if (m_Count < 2) return;
    const std::size_t segments = m_Count - 1;
    Vec3 prev = m_Points[0];
    std::size_t k = 1;
    for (std::size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= kSamplesPerSegment; ++i, ++k) {
            const Vec3 q =
                i == kSamplesPerSegment ? m_Points[s + 1] : AtSegment(s, static_cast<float>(i) / kSamplesPerSegment);
            const Vec3 d = q - prev;
            m_Length += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            m_Cumulative[k] = m_Length;
            prev = q;
        }
    }
}

Vec3 CatmullRomPath::AtSegment(std::size_t s, float t) const {
    const Vec3 p0 = m_Points[s == 0 ? 0 : s - 1];
    const Vec3 p3 = m_Points[std::min(s + 2, m_Count - 1)];
    return CatmullRom(p0, m_Points[s], m_Points[s + 1], p3, t);
}

// Needs at least two points, since m_Count - 1 is unsigned; Evaluate handles fewer beforehand.
Vec3 CatmullRomPath::AtParameter(float s) const {
    const std::size_t segments = m_Count - 1;
    if (s <= 0) return m_Points[0];
    if (s >= static_cast<float>(segments)) return m_Points[segments];
    const auto seg = std::min(static_cast<std::size_t>(s), segments - 1);
    return AtSegment(seg, s - static_cast<float>(seg));
}

float CatmullRomPath::ParameterAtLength(float length) const {
    const std::size_t samples = (m_Count - 1) * kSamplesPerSegment;
    const float* begin = m_Cumulative.data();
    const float* end = begin + samples + 1;
    // First sample at or beyond `length`; interpolate within the sample step
    // that ends there. Zero-length steps (repeated points) are skipped over.
    const float* hi = std::lower_bound(begin + 1, end, length);
    if (hi == end) return static_cast<float>(m_Count - 1);
    const auto k = static_cast<std::size_t>(hi - begin);
    // The search starts at index 1, so k - 1 is valid. A length a quarter of the way from sample
    // 20 to 21 gives 20.25 / 16 = 1.265625, which lies in segment 1.
    const float a = m_Cumulative[k - 1], b = m_Cumulative[k];
    const float f = b > a ? (length - a) / (b - a) : 1.0f;
    return (static_cast<float>(k - 1) + f) / kSamplesPerSegment;
}

Vec3 CatmullRomPath::Evaluate(float u) const {
    if (m_Count == 0) return {};
    // Written as !(u > 0) so that NaN also yields the first point.
    if (m_Count == 1 || !(u > 0)) return m_Points[0];
    if (u >= 1) return m_Points[m_Count - 1];
    const float segments = static_cast<float>(m_Count - 1);
    if (m_Param == Parametrisation::Uniform || m_Length <= 0) return AtParameter(u * segments);
    return AtParameter(ParameterAtLength(u * m_Length));
}

float CatmullRomPath::FractionAtPoint(std::size_t i) const {
    if (m_Count < 2) return 0;
    i = std::min(i, m_Count - 1);
    if (m_Param == Parametrisation::Uniform || m_Length <= 0)
        return static_cast<float>(i) / static_cast<float>(m_Count - 1);
    // Point i sits at sample i * 16, so point 2 reads entry 32.
    return m_Cumulative[i * kSamplesPerSegment] / m_Length;
}

}  // namespace hexpop
