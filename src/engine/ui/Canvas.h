#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/RenderContext.h"

namespace engine {

// The root of a UI tree, drawn in "screen space - camera": a root canvas sizes its rectangle to
// the reference 1080x1920 canvas units and places and scales its node every frame so that it
// covers the camera view exactly, so every widget has a real world position (an effect can fly
// from a block on the board to a counter in the header).
//
// A root canvas draws its subtree in hierarchy order; a nested canvas with overrideSorting draws
// its own subtree at its own sorting order (its parent skips it). Canvas coordinates, used by
// the automation driver, run from (0, 0) at the bottom left to (1080, 1920).
//
// Canvases also drive the event system: the first canvas updated in a frame has it process the
// pointer (see EventSystem).
class Canvas : public Component, public Drawable {
public:
    static constexpr Vec2 kReferenceSize{1080, 1920};
    // Canvas units per sprite unit: a sprite of 1 unit is 100 canvas units wide at native size.
    static constexpr float kReferencePixelsPerUnit = 100;

    bool overrideSorting = false;  // nested canvases only: draw on its own at sortingOrder

    int sortingOrder() const override { return order_; }
    void setSortingOrder(int order) { order_ = order; }

    void Configure(const nlohmann::json& settings) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void Draw(RenderContext& ctx) override;

    // Not below another canvas.
    bool isRootCanvas() const;
    // Draws and takes raycasts on its own: a root canvas or a nested one that overrides sorting.
    bool isSortingRoot() const { return overrideSorting || isRootCanvas(); }
    Canvas* rootCanvas();
    // The nearest canvas at or above a node, nullptr when it is not in a UI tree.
    static Canvas* Of(const Node* node);

    // Places a root canvas over the camera view (Camera::main(), or the default view of size 5
    // at the origin). Drawing and raycasts call it, so it is current whenever it matters.
    void UpdatePlacement();

    // Canvas coordinates <-> world, through this canvas's root.
    Vec2 CanvasToWorld(Vec2 canvas);
    Vec2 WorldToCanvas(Vec2 world);
    Vec2 ScreenToWorld(Vec2 screen) { return CanvasToWorld(ScreenToCanvas(screen)); }
    // Screen pixels (origin bottom left) <-> canvas coordinates; the view height spans the screen.
    static Vec2 CanvasToScreen(Vec2 canvas);
    static Vec2 ScreenToCanvas(Vec2 screen);
    // A screen point in a UI node's own coordinates (its pivot at the origin).
    static Vec2 ScreenToLocal(const Node* node, Vec2 screen);
    // Screen pixels per canvas unit.
    static float PixelsPerCanvasUnit();

private:
    void DrawNode(RenderContext& ctx, Node* n, float alpha);

    int order_ = 0;
};

}  // namespace engine
