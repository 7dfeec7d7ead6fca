#pragma once
#include <vector>
#include "engine/math/Affine.h"
#include "engine/math/Vec.h"

namespace engine {

class Canvas;
class Graphic;
class Node;

// Finds what the pointer hits: the canvases that draw on their own, top-most first (higher
// sorting order first; the same order in reverse of drawing: later in the scene first), and in
// each the last-drawn raycast target under the point whose canvas groups block raycasts and
// whose rect masks contain the point.
class UiRaycaster {
public:
    // Kept by the engine context until the next call. The canvases of the live trees are looked
    // for again only once the tree has changed; which of them take raycasts, and in which order,
    // is decided on every call.
    static const std::vector<Canvas*>& CanvasesTopFirst();
    static Graphic* Raycast(Vec2 screen);

private:
    // parentToWorld: the world matrix of n's parent, so each node's matrix is one product on the
    // way down instead of a walk up to the root for every mask and graphic.
    static Graphic* RaycastNode(Node* n, const Affine& parentToWorld, Vec2 world, const Canvas* owner,
                                bool blocks);
};

}  // namespace engine
