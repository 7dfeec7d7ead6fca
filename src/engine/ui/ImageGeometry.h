#pragma once
#include <vector>
#include "engine/math/Vec.h"

namespace engine {

// Where the parts of an image go: rectangles in the node's coordinates (y up) paired with the
// sprite's texture region in pixels (origin top left).
class ImageGeometry {
public:
    struct Piece {
        Rect local;
        Rect src;
    };
    struct Vertex {
        Vec2 local;
        Vec2 src;
    };

    // The largest rectangle of the given aspect (width / height) inside rect, placed by pivot.
    static Rect PreserveAspect(Rect rect, Vec2 pivot, float aspect);
    // A horizontal (origin 0 left, 1 right) or vertical (0 bottom, 1 top) fill of amount 0..1.
    static Piece LinearFill(Rect rect, Rect src, bool horizontal, int origin, float amount);
    // A radial fill of amount 0..1 around the centre, starting at the bottom (origin 0), right
    // (1), top (2) or left (3): a triangle list, three vertices a triangle.
    static std::vector<Vertex> RadialFill(Rect rect, Rect src, int origin, bool clockwise, float amount);
};

}  // namespace engine
