#pragma once
#include <functional>
#include <random>
#include <vector>
#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

namespace engine {

// A small particle system in world space. An emission lasts `duration` seconds: `burstCount`
// particles at its start, then `rateOverTime` a second; it repeats when looping. Particles fly
// from the node in a cone (`angle` ± `spread` / 2 degrees), fall with `gravity` and fade from
// startColor to endColor over their lifetime. Each emitter draws from its own random stream,
// seeded from the engine's seed and its place in the wake-up order, so runs repeat exactly.
// Template settings use the field names ("startSpeed": [min, max], "order", "additive", "sprite").
class ParticleEmitter : public Component, public Drawable {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
    };

    bool playOnAwake = true;
    int burstCount = 0;
    float rateOverTime = 10;
    float duration = 1;
    bool loop = true;
    float lifetime = 1;
    float startSpeedMin = 1, startSpeedMax = 2;
    float startSize = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    Vec2 gravity{0, 0};
    float angle = 90, spread = 360;
    SpritePtr sprite;  // a plain square when none
    BlendMode blend = BlendMode::Alpha;
    int maxParticles = 500;
    // Once, when the last particle has died after Stop or after a non-looping emission ended.
    std::function<void()> onStopped;

    void Configure(const nlohmann::json& settings) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    // Ends the emission; the particles in flight live out their lifetime.
    void Stop();
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    int sortingOrder() const override { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    void Draw(RenderContext& ctx) override;

private:
    void Emit(float dt);
    void Spawn();
    void Simulate(float dt);
    float Random01();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    float elapsed_ = 0;
    float owed_ = 0;  // particles due from the rate, fractional
    int sortingOrder_ = 0;
};

}  // namespace engine
