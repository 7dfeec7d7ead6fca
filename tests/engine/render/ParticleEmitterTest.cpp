/*
 * Checks particle emitters by stepping the engine a known number of frames, each a sixtieth of a
 * second, and looking at the particles that are alive. Emitters are set up from JSON and put on a
 * node, after which StepFrames() makes them emit, move and expire. The tests work out in frames
 * how many particles there must be, where they may have flown to, and when onStopped is called.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/Node.h"
#include "engine/render/ParticleEmitter.h"
#include "support/EngineFixture.h"

namespace {
using engine::ParticleEmitter;

class ParticleEmitterTest : public testing_support::EngineTest {
protected:
    // Configures the emitter before it joins the node, so it starts with its settings in place.
    // The node takes ownership; the returned pointer is good only while the node lives. The
    // position (1, 2) is what the flight test subtracts again.
    ParticleEmitter* AddEmitter(const nlohmann::json& settings) {
        auto emitter = std::make_unique<ParticleEmitter>();
        emitter->Configure(settings);
        engine::Node* n = root()->CreateChild("Effect");
        n->setLocalPosition({1, 2, 0});
        return static_cast<ParticleEmitter*>(n->AddComponent(std::move(emitter)));
    }
    // Particle positions after some frames, in a fresh context with this seed.
    std::vector<engine::Vec2> Run(uint64_t seed, int frames) {
        // The old context ends before the new one is built, so a run starts from its seed and
        // nothing left by the run before.
        engine_.reset();
        engine::EngineConfig config;
        config.seed = seed;
        engine_ = std::make_unique<engine::Engine>(config);
        // The new context needs a scene of its own before emitters can be added under root(); an
        // empty one will do.
        engine_->scenes().Register("Test", [](engine::Scene&) {});
        engine_->scenes().LoadSceneNow("Test");
        AddEmitter({{"rateOverTime", 30}, {"burstCount", 5}, {"gravity", {0, -9.8}}, {"lifetime", 2}});
        ParticleEmitter* second = AddEmitter({{"burstCount", 5}, {"rateOverTime", 0}});
        StepFrames(frames);
        std::vector<engine::Vec2> out;
        for (auto* e : root()->GetComponentsInChildren<ParticleEmitter>())
            for (auto& p : e->particles()) out.push_back(p.position);
        out.push_back(second->particles().front().velocity);
        return out;
    }
};

TEST_F(ParticleEmitterTest, SameSeedSameParticlesAndEmittersDiffer) {
    auto a = Run(42, 40);
    auto b = Run(42, 40);
    auto c = Run(43, 40);
    ASSERT_EQ(a.size(), b.size());
    // Compared without tolerance: the same seed has to give the very same positions.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The two emitters of one context draw from different streams.
    EXPECT_NE(a.back(), a[a.size() - 6]);
}

TEST_F(ParticleEmitterTest, BurstAndRateCountsAndLifetime) {
    ParticleEmitter* e =
        AddEmitter({{"burstCount", 7}, {"rateOverTime", 60}, {"lifetime", 0.5}, {"loop", true}});
    StepFrames(1);
    // The burst of 7 plus one particle for the first frame, as 60 a second is one a frame. Nine
    // frames later it is 7 + 10 = 17.
    EXPECT_EQ(e->particles().size(), 8u);
    StepFrames(9);
    EXPECT_EQ(e->particles().size(), 17u);
    StepFrames(30);  // the burst is half a second old: gone; the rate keeps 30 alive
    // One particle a frame, each living 30 frames; the tolerance of 1 takes up rounding at the age
    // limit.
    EXPECT_NEAR(int(e->particles().size()), 30, 1);
}

TEST_F(ParticleEmitterTest, OnStoppedFiresOnceAfterTheLastParticleOfAnEndedEmission) {
    ParticleEmitter* e = AddEmitter(
        {{"burstCount", 3}, {"rateOverTime", 0}, {"duration", 0.1}, {"loop", false}, {"lifetime", 0.5}});
    int stopped = 0;
    e->onStopped = [&] { ++stopped; };
    // Emission ends after 0.1 s, or 6 frames, but the particles live for 30. At frame 10 the
    // emitter therefore still counts as playing, and at frame 40 all is over.
    StepFrames(10);
    EXPECT_TRUE(e->isPlaying());
    EXPECT_EQ(stopped, 0);
    StepFrames(30);
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(stopped, 1);
    StepFrames(60);
    EXPECT_EQ(stopped, 1);
    // Playing again starts a new round, which reports its own end.
    e->Play();
    StepFrames(40);
    EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleEmitterTest, StopLetsParticlesLiveOutThenFiresOnce) {
    ParticleEmitter* e = AddEmitter({{"rateOverTime", 60}, {"lifetime", 0.25}});
    int stopped = 0;
    // The callback switches off the emitter's own node, so the emitter has to bear being disabled
    // while it reports.
    e->onStopped = [&] {
        ++stopped;
        e->node()->SetActive(false);  // pooled effects put themselves away here
    };
    StepFrames(30);
    e->Stop();
    // Particles live 15 frames here, so one frame after Stop() some are left, and 20 more see the
    // last one out.
    StepFrames(1);
    EXPECT_FALSE(e->particles().empty());
    EXPECT_EQ(stopped, 0);
    StepFrames(20);
    EXPECT_EQ(stopped, 1);
    e->node()->SetActive(true);  // plays again on enable
    EXPECT_TRUE(e->isPlaying());
    // With no particles left to wait for, the stop is reported in the next frame.
    e->Clear();
    e->Stop();
    StepFrames(1);
    EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleEmitterTest, DisablingStopsSilently) {
    ParticleEmitter* e = AddEmitter({{"rateOverTime", 60}});
    int stopped = 0;
    e->onStopped = [&] { ++stopped; };
    StepFrames(5);
    e->node()->SetActive(false);
    StepFrames(5);
    EXPECT_FALSE(e->isPlaying());
    // Disabling drops the living particles as well, unlike Stop(), and doesn't call onStopped.
    EXPECT_TRUE(e->particles().empty());
    EXPECT_EQ(stopped, 0);
}

TEST_F(ParticleEmitterTest, ParticlesFlyInTheConeAndFall) {
    ParticleEmitter* e = AddEmitter({{"burstCount", 50},
                                     {"rateOverTime", 0},
                                     {"angle", 0},
                                     {"spread", 20},
                                     {"startSpeed", {2, 3}},
                                     {"gravity", {0, -10}},
                                     {"lifetime", 5}});
    StepFrames(30);
    const float flown = 29 / 60.f;  // born in the first frame, after that frame's motion
    // A spread of 20 degrees around angle 0 reaches 10 degrees to either side.
    const float cos10 = 0.9848f, sin10 = 0.1737f;
    ASSERT_EQ(e->particles().size(), 50u);
    for (const auto& p : e->particles()) {
        engine::Vec2 moved = p.position - engine::Vec2{1, 2};
        // The slowest particle at the edge of the cone has gone 2 × 0.9848 × 0.483 ≈ 0.95 to the
        // right, and the fastest along the middle 3 × 0.483 = 1.45. Gravity has no x part, so it
        // doesn't matter here.
        EXPECT_GT(moved.x, 2 * cos10 * flown - 1e-3f);
        EXPECT_LT(moved.x, 3 * flown + 1e-3f);
        // Gravity has taken 10 × 0.483 = 4.83 off the vertical speed, which began within ±0.52, so
        // it must lie between about -5.35 and -4.31.
        EXPECT_LT(p.velocity.y, 3 * sin10 - 10 * flown + 1e-3f);
        EXPECT_GT(p.velocity.y, -3 * sin10 - 10 * flown - 1e-3f);
    }
}

}  // namespace
