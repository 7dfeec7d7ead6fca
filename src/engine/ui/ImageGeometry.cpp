/*
 * Computes matching pairs of screen-side and texture-side shapes without keeping any state. Shapes
 * are worked out in a unit square with y up, and Map carries them into both spaces.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre of the unit square at this angle (degrees) leaves it.
Vec2 BoundaryPoint(float degrees) {
    float r = degrees * kPi / 180.f;
    Vec2 d{std::cos(r), std::sin(r)};
    // Scales the longer component to 0.5, the distance from centre to side. At 0 degrees this
    // gives (1, 0.5), at 45 degrees the corner (1, 1).
    float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2{0.5f, 0.5f} + d * t;
}

ImageGeometry::Vertex Map(Vec2 unit, const Rect& rect, const Rect& src) {
    return {{rect.x + unit.x * rect.w, rect.y + unit.y * rect.h},
            {src.x + unit.x * src.w, src.y + (1 - unit.y) * src.h}};
}
}  // namespace

Rect ImageGeometry::PreserveAspect(Rect rect, Vec2 pivot, float aspect) {
    if (aspect <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    // Too wide: a 200 by 100 rectangle with aspect 1 becomes 100 wide, and a pivot of 0.5 moves it
    // 50 to the right.
    if (rect.w / rect.h > aspect) {
        float w = rect.h * aspect;
        rect.x += (rect.w - w) * pivot.x;
        rect.w = w;
    } else {
        float h = rect.w / aspect;
        rect.y += (rect.h - h) * pivot.y;
        rect.h = h;
    }
    return rect;
}

ImageGeometry::Piece ImageGeometry::LinearFill(Rect rect, Rect src, bool horizontal, int origin,
                                               float amount) {
    float f = std::clamp(amount, 0.f, 1.f);
    if (horizontal) {
        // Both rectangles are cut alike, so the picture is uncovered rather than squeezed. At
        // width 100 and amount 0.25 from the right, x moves by 75 and the width becomes 25.
        if (origin == 1) {
            rect.x += rect.w * (1 - f);
            src.x += src.w * (1 - f);
        }
        rect.w *= f;
        src.w *= f;
    } else {
        if (origin == 1)
            rect.y += rect.h * (1 - f);
        else
            src.y += src.h * (1 - f);  // the bottom of the image is the end of the region
        rect.h *= f;
        src.h *= f;
    }
    return {rect, src};
}

std::vector<ImageGeometry::Vertex> ImageGeometry::RadialFill(Rect rect, Rect src, int origin, bool clockwise,
                                                             float amount) {
    float sweep = std::clamp(amount, 0.f, 1.f) * 360.f;
    if (sweep <= 0) return {};
    // Origins 0 to 3 give -90, 0, 90 and 180 degrees; other values are clamped to the nearest of
    // these.
    float start = -90.f + 90.f * float(std::clamp(origin, 0, 3));
    float dir = clockwise ? -1.f : 1.f;
    // The fan's rim: where the sweep starts, every corner it passes, where it ends.
    std::vector<Vec2> rim{BoundaryPoint(start)};
    std::vector<float> corners;
    for (int k = -4; k < 8; ++k) {
        float a = 45.f + 90.f * float(k);
        float along = (a - start) * dir;
        if (along > 0 && along < sweep) corners.push_back(along);
    }
    // Corners were found by rising angle, which is backwards for a clockwise sweep. Sorting by
    // distance along the sweep puts them in rim order: a clockwise quarter from the top runs (0.5,
    // 1), (1, 1), (1, 0.5), making two triangles.
    std::sort(corners.begin(), corners.end());
    for (float along : corners) rim.push_back(BoundaryPoint(start + along * dir));
    rim.push_back(BoundaryPoint(start + sweep * dir));
    std::vector<Vertex> out;
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        out.push_back(Map({0.5f, 0.5f}, rect, src));
        out.push_back(Map(rim[i], rect, src));
        out.push_back(Map(rim[i + 1], rect, src));
    }
    return out;
}

}  // namespace engine
