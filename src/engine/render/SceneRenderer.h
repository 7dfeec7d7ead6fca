#pragma once
#include <vector>
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Engine;
class Node;

// Draws a frame: clears to the main camera's background, sets the view from it (a default
// camera of size 5 at the origin when the scene has none), then draws every active, enabled
// Drawable of the live scene and of the nodes that survive scene changes, by sortingOrder
// (ties keep scene order: the scene first, then the survivors, each depth-first).
class SceneRenderer {
public:
    // The picture takes the target's top pictureHeight pixels (all of it when 0); a strip below
    // it shows what lies below the view.
    void DrawScene(Engine& engine, RenderContext& ctx, int pictureHeight = 0);

private:
    void Collect(Node* node);

    struct Entry {
        Drawable* drawable;
        int order;
    };
    std::vector<Entry> entries_;
    Camera fallback_;
};

}  // namespace engine
