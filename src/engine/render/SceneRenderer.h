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
    void DrawScene(Engine& engine, RenderContext& ctx);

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
