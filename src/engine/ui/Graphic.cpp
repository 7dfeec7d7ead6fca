/*
 * Gives drawn widgets their shared tint fade, hit test, settings and corner mapping; a fade is
 * stored only as its two colours, start time and duration, and DrawTint works out the present tint
 * each time it is called.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"

namespace engine {
namespace {
double Now() {
    return Engine::Current().time().unscaledTime;
}
}  // namespace

void Graphic::Awake() {
    node()->AddRect();
}

void Graphic::CrossFadeColor(Color target, float duration) {
    // Must come before the fields below change: it reads the tint of the fade still running, so an
    // interrupted fade goes on from the colour showing.
    fadeFrom_ = crossFadeColor();
    fadeTo_ = target;
    fadeStart_ = Now();
    fadeDuration_ = std::max(0.f, duration);
}

Color Graphic::crossFadeColor() const {
    // Also keeps a zero duration out of the division.
    if (fadeDuration_ <= 0) return fadeTo_;
    float t = float((Now() - fadeStart_) / fadeDuration_);
    return Color::Lerp(fadeFrom_, fadeTo_, std::clamp(t, 0.f, 1.f));
}

bool Graphic::RaycastLocal(Vec2 local) const {
    return node()->localRect().Contains(local);
}

void Graphic::ConfigureGraphic(const SettingsReader& settings) {
    settings.Read("color", color_);
    settings.Read("raycast", raycastTarget);
}

Color Graphic::DrawTint(float groupAlpha) const {
    Color c = color_ * crossFadeColor();
    c.a *= groupAlpha;
    return c;
}

void Graphic::LocalToWorld(const Rect& r, Vec2 out[4]) const {
    Affine m = node()->localToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x + r.w, r.y});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x, r.y + r.h});
}

}  // namespace engine
