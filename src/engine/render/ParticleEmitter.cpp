/*
 * Simulates particles on the CPU and draws them as sprites or plain quads. Play arms the burst and
 * resets the clock; each Update then ages and moves the living particles before Emit adds new
 * ones. Once emission has ended and the list is empty, Update goes idle and calls onStopped. Awake
 * seeds the random stream that Spawn draws from, so it has to run before the first emission.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"

namespace engine {
namespace {
// Emitters woken in this engine context so far: each one's stream starts elsewhere.
struct EmitterCount {
    uint64_t woken = 0;
};

// A one-to-one scramble of 64 bits: neighbouring inputs such as 0 and 1 give unrelated outputs.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

void ParticleEmitter::Configure(const nlohmann::json& settings) {
    SettingsReader in(settings, "ParticleEmitter");
    in.Read("playOnAwake", playOnAwake);
    in.Read("burstCount", burstCount);
    in.Read("rateOverTime", rateOverTime);
    in.Read("duration", duration);
    in.Read("loop", loop);
    in.Read("lifetime", lifetime);
    if (auto speed = in.Pair("startSpeed")) startSpeedMin = speed->x, startSpeedMax = speed->y;
    in.Read("startSize", startSize);
    in.Read("startColor", startColor);
    in.Read("endColor", endColor);
    in.Read("gravity", gravity);
    in.Read("angle", angle);
    in.Read("spread", spread);
    in.Read("maxParticles", maxParticles);
    in.Read("order", sortingOrder_);
    // Starts from the current mode, so a Read that leaves the flag alone keeps it.
    bool additive = blend == BlendMode::Additive;
    in.Read("additive", additive);
    blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    if (auto ref = in.Text("sprite")) sprite = Resources::LoadSpriteRef(*ref);
}

void ParticleEmitter::Awake() {
    Engine& e = Engine::Current();
    uint64_t index = e.Single<EmitterCount>().woken++;
    random_.seed(uint32_t(Mix(e.config().seed ^ Mix(index))));
}

void ParticleEmitter::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
    // Going idle here means Update returns early, so disabling does not call onStopped.
    playing_ = emitting_ = false;
    particles_.clear();
}

void ParticleEmitter::Play() {
    // Particles in flight stay; a restart adds to them.
    playing_ = emitting_ = burstDue_ = true;
    elapsed_ = owed_ = 0;
}

void ParticleEmitter::Stop() {
    emitting_ = false;
}

void ParticleEmitter::Update() {
    if (!playing_) return;
    float dt = Engine::Current().time().deltaTime;
    // Runs before Emit, so new particles are first drawn at the node with age 0.
    Simulate(dt);
    if (emitting_) Emit(dt);
    if (emitting_ || !particles_.empty()) return;
    // Cleared before the callback, so onStopped may call Play again without it being undone.
    playing_ = false;
    if (onStopped) onStopped();
}

void ParticleEmitter::Emit(float dt) {
    if (burstDue_) {
        for (int i = 0; i < burstCount; ++i) Spawn();
        burstDue_ = false;
    }
    owed_ += std::max(0.f, rateOverTime) * dt;
    // At rate 10 and dt 0.25, 2.5 are owed: two spawn and 0.5 carries over.
    for (; owed_ >= 1; owed_ -= 1) Spawn();
    elapsed_ += dt;
    if (elapsed_ < duration) return;
    if (!loop) {
        emitting_ = false;
    } else if (duration > 0) {
        // Keeps the overshoot so loops don't drift; the new burst comes with the next Update. At
        // zero duration a looping emitter bursts once and just keeps its rate.
        elapsed_ -= duration;
        burstDue_ = true;
    }
}

void ParticleEmitter::Spawn() {
    // The stream is drawn from even when the cap drops a particle, so the cap never shifts it.
    float degrees = angle + (Random01() - 0.5f) * spread;
    float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * Random01();
    if (int(particles_.size()) >= maxParticles) return;
    float r = degrees * 3.14159265358979f / 180.f;
    particles_.push_back({node()->position().xy(), Vec2{std::cos(r), std::sin(r)} * speed, 0});
}

void ParticleEmitter::Simulate(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity first, so the move already includes this step's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

float ParticleEmitter::Random01() {
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(random_() >> 8) * (1.f / 16777216.f);
}

void ParticleEmitter::Draw(RenderContext& ctx) {
    float half = startSize / 2;
    for (const auto& p : particles_) {
        // The guard avoids dividing by a zero lifetime.
        Color c = Color::Lerp(startColor, endColor, lifetime > 0 ? std::min(1.f, p.age / lifetime) : 1.f);
        if (sprite) {
            ctx.DrawSprite(*sprite, Affine::TRS(p.position, 0, Vec3::One()), c, {startSize, startSize},
                           blend);
            continue;
        }
        // Lower left first, counter-clockwise, as FillQuad's quads expect.
        Vec2 corners[4] = {p.position + Vec2{-half, -half}, p.position + Vec2{half, -half},
                           p.position + Vec2{half, half}, p.position + Vec2{-half, half}};
        ctx.FillQuad(corners, c, blend);
    }
}

BRICKMOOR_REGISTER_COMPONENT(ParticleEmitter);

}  // namespace engine
