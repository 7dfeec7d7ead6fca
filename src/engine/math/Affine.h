/*
 * Builds, combines, applies and inverts 2D transforms held as two column vectors, (a, b) and (c,
 * d), plus a translation.
 */
#pragma once
#include <cmath>
#include "engine/math/Vec.h"

namespace engine {

// 2D affine transform (rotation about z, scale, translation); z passes through unchanged.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // | a c tx |
    float tx = 0, ty = 0;              // | b d ty |

    // Scales first, then rotates counter-clockwise, then translates: with 90 degrees and scale (2,
    // 1), the point (1, 0) lands at about t + (0, 2).
    static Affine TRS(Vec3 t, float rotationDeg, Vec3 s) {
        float r = rotationDeg * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right operand is applied first, so parent * child maps child coordinates outward.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A zero scale on either axis cannot be undone; the identity is returned instead.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // A length, so the sign is lost: an x scale of -1 reads as 1 with a half turn in RotationDeg.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    float RotationDeg() const { return std::atan2(b, a) * 180.f / 3.14159265358979f; }
};

}  // namespace engine
