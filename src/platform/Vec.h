// 2-D and 3-D vectors of world units (y up). Positions carry a depth (z)
// that only orders drawing; geometry works in x and y.
#pragma once

#include <cmath>

namespace hexpop {

// Components start at 0. Division does not check its divisor, so callers must rule out 0
// themselves.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly, without a tolerance; computed values that should match may
    // differ by rounding.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances; compare it with the squared limit, such
    // as 25 for a distance of 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector too short to have a usable direction gives the zero vector instead of a division by
    // nearly 0, so the result's length is either about 1 or exactly 0.
    Vec2 Normalized() const {
        const float l = Length();
        return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
    }
};

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when `b` lies counter-clockwise of `a`: (1, 0) and (0, 1) give 1, and swapping them
// gives -1. Parallel vectors give 0.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 passes wherever a Vec3 is taken, with depth 0 unless one is given.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

// `v` turned by `degrees` counter-clockwise about the origin, in single
// precision.
inline Vec2 Rotate(Vec2 v, float degrees) {
    // Multiplies before dividing, so the last bit may differ from a product with kDegToRad.
    // Turning (1, 0) by 90 gives (0, 1) up to rounding.
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace hexpop
