#pragma once

#include <cmath>

// A point or direction in world or local space. The game is 2D, but depth (z) orders drawing and
// matters for the collect flight, so it is carried everywhere.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float px, float py, float pz = 0.0f) : x(px), y(py), z(pz) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    constexpr bool operator==(const Vector3& o) const = default;
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float planarDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    static Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};
