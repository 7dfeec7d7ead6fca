#pragma once
#include "engine/core/Component.h"
#include "engine/math/Affine.h"
#include "engine/math/Vec.h"

namespace engine {

// Orthographic camera: orthographicSize is half the view height in world units; the view is
// always 9:16 (the window letterboxes). Screen coordinates are pixels, origin bottom left.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

    void Configure(const nlohmann::json& settings) override;
    void Awake() override;
    void OnDestroy() override;

    // The first live, active and enabled camera (in the order they woke up); nullptr when none.
    static Camera* main();

    float viewHeight() const { return orthographicSize * 2; }
    float viewWidth() const { return viewHeight() * 9.f / 16.f; }
    // Through Engine::Current().screenSize(); the view height spans the screen height.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // World to target pixels (y down) for a target of this size.
    Affine WorldToPixels(int width, int height) const;
};

}  // namespace engine
