#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/RenderContext.h"

namespace engine {

class SettingsReader;

// A widget that draws into its node's rectangle (an image, a text), drawn by its canvas in
// hierarchy order. `color` is what a designer or an animator sets; a selectable's state tint
// (CrossFadeColor) multiplies it without touching it.
class Graphic : public Component, public Tintable {
public:
    bool raycastTarget = true;  // the pointer can hit it

    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }

    // Fades the state tint to target over duration seconds of unscaled time (0: at once).
    void CrossFadeColor(Color target, float duration);
    // The state tint now.
    Color crossFadeColor() const;

    void Awake() override;
    // Draws with the alpha of the canvas groups above it.
    virtual void DrawGraphic(RenderContext& ctx, float groupAlpha) = 0;
    // Whether a point in its node's coordinates hits it (inside its rectangle). The raycaster
    // brings the point down the tree itself, so it is not turned from world space per graphic.
    virtual bool RaycastLocal(Vec2 local) const;

protected:
    // Settings every graphic shares: "color", "raycast".
    void ConfigureGraphic(const SettingsReader& settings);
    // The colour to draw with: color x state tint, alpha x group alpha.
    Color DrawTint(float groupAlpha) const;
    // A rectangle in this node's coordinates as world corners (lower left first, counter-clockwise).
    void LocalToWorld(const Rect& local, Vec2 out[4]) const;

private:
    Color color_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
};

}  // namespace engine
