#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"

namespace engine {
namespace {
// Points closer than this to the last one add nothing visible.
constexpr float kMinStep = 0.001f;
constexpr double kMostReserved = 240;
}  // namespace

void TrailRenderer::Configure(const nlohmann::json& settings) {
    SettingsReader in(settings, "TrailRenderer");
    in.Read("time", time);
    in.Read("startWidth", startWidth);
    in.Read("endWidth", endWidth);
    in.Read("startColor", startColor);
    in.Read("endColor", endColor);
    in.Read("emitting", emitting);
    in.Read("order", sortingOrder_);
    bool additive = blend == BlendMode::Additive;
    in.Read("additive", additive);
    blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    // Room for the points a trail holds at the normal pace (one a frame), taken while the object
    // is built: its first flight then adds none. Bounded so a bad "time" cannot ask for much.
    points_.reserve(size_t(std::clamp(double(time) / Time::kStep, 0.0, kMostReserved)) + 2);
}

void TrailRenderer::OnEnable() {
    Clear();
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    // Runs even while not emitting, so an existing trail still fades away.
    Expire(Engine::Current().time().time);
    if (emitting) Record();
}

void TrailRenderer::Record() {
    Vec2 p = node()->position().xy();
    double now = Engine::Current().time().time;
    // The distance is measured from the last recorded point, not from the last frame, so slow
    // movement adds up: at 0.0004 a frame, the third frame is 0.0012 away and is recorded.
    if (!points_.empty() && Vec2::Distance(points_.back().position, p) < kMinStep) {
        points_.back().born = now;  // resting: the newest point stays fresh
        return;
    }
    points_.push_back({p, now});
}

void TrailRenderer::Expire(double now) {
    auto kept =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= time; });
    points_.erase(points_.begin(), kept);
}

float TrailRenderer::Age(size_t i, double now) const {
    // With a time of 0.25, a point born 0.1 seconds ago has age 0.4. Draw returns early unless
    // time is positive, which keeps this division valid.
    return std::clamp(float((now - points_[i].born) / time), 0.f, 1.f);
}

// Each point's edge is perpendicular to the path through it (its neighbours), so consecutive
// quads share their edges: no gaps or overlaps where the trail turns.
Vec2 TrailRenderer::EdgeAt(size_t i, double now) const {
    // At either end the missing neighbour is replaced by the point itself, so the first and last
    // edges follow their single segment.
    Vec2 along = points_[std::min(i + 1, points_.size() - 1)].position - points_[i > 0 ? i - 1 : 0].position;
    float len = along.Length();
    // Neighbours at the same place, as when the path doubles back exactly, give no direction; the
    // strip narrows to nothing there.
    if (len <= 0) return {};
    float width = startWidth + (endWidth - startWidth) * Age(i, now);
    // Dividing by len makes the result half the width long: along (3, 4) with width 0.2 gives
    // (-0.08, 0.06), whose length is 0.1.
    return Vec2{-along.y, along.x} * (width / 2 / len);
}

void TrailRenderer::Draw(RenderContext& ctx) {
    if (points_.size() < 2 || time <= 0) return;
    double now = Engine::Current().time().time;
    auto tint = [&](size_t i) { return Color::Lerp(startColor, endColor, Age(i, now)); };
    Vec2 edgeA = EdgeAt(0, now);
    Color colorA = tint(0);
    for (size_t i = 1; i < points_.size(); ++i) {
        Vec2 edgeB = EdgeAt(i, now);
        Color colorB = tint(i);
        Vec2 a = points_[i - 1].position, b = points_[i].position;
        // The corners go round the quad's outline, and the colours below must keep the same order.
        Vec2 corners[4] = {a - edgeA, b - edgeB, b + edgeB, a + edgeA};
        Color colors[4] = {colorA, colorB, colorB, colorA};
        ctx.FillQuad(corners, colors, blend);
        edgeA = edgeB;
        colorA = colorB;
    }
}

BRICKMOOR_REGISTER_COMPONENT(TrailRenderer);

}  // namespace engine
