#pragma once
#include <vector>
#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

namespace engine {

// A fading strip behind a moving node: the node's world position is recorded every frame and
// each point lives `time` seconds; width and colour run from start (at the node) to end (the
// oldest point). Template settings use the field names ("startColor": "#RRGGBBAA", "order").
class TrailRenderer : public Component, public Drawable {
public:
    float time = 0.25f;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    bool emitting = true;
    BlendMode blend = BlendMode::Alpha;

    void Configure(const nlohmann::json& settings) override;
    void OnEnable() override;
    void LateUpdate() override;

    // Forgets every point (a pooled object that jumps to a new place).
    void Clear();
    int positionCount() const { return int(points_.size()); }

    int sortingOrder() const override { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    void Draw(RenderContext& ctx) override;

private:
    struct Point {
        Vec2 position;
        double born;
    };
    void Record();
    void Expire(double now);
    float Age(size_t i, double now) const;  // 0 new .. 1 about to go
    Vec2 EdgeAt(size_t i, double now) const;

    // A vector rather than a deque: a trail keeps its few dozen points without allocating anew
    // each time it grows past a block of them.
    std::vector<Point> points_;
    int sortingOrder_ = 0;
};

}  // namespace engine
