/*
 * Sets up an engine context for tests of the game's app code, with helpers that run routines, make
 * silent clips and list playing sources. The constructor leaves a host component in the scene, and
 * RunToEnd starts its routines on that host.
 */
#include "game/app/AppFixture.h"

#include <memory>
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace testing_support {

AppTest::AppTest(bool generatedSounds) {
    if (!generatedSounds) {
        // The settings are copied before the engine that holds them is destroyed. The new engine
        // gets its own scene, so the host below has a root to hang from.
        engine::EngineConfig config = engine().config();
        config.generatedAssetsDir.clear();
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(config);
        engine().scenes().Register("Test", [](engine::Scene&) {});
        engine().scenes().LoadSceneNow("Test");
    }
    host = root()->CreateChild("Host")->AddComponent<engine::Component>();
}

int AppTest::RunToEnd(engine::Routine routine) {
    engine::RoutineHandle handle = host->StartRoutine(std::move(routine));
    int frames = 0;
    // Clips arrive from the audio loader's thread, so the wait is bounded in wall time.
    EXPECT_TRUE(StepUntil([&] {
        bool running = engine().routines().IsRunning(handle);
        // Counts one for each check that finds the routine running, so a routine already over at
        // the first check gives 0.
        frames += running;
        return !running;
    })) << "the routine did not end";
    return frames;
}

engine::AudioClip* AppTest::AddClip(const std::string& path, float seconds) {
    constexpr int rate = 8000;
    // Three seconds give 3 × 8000 = 24000 zero samples on one channel.
    std::vector<float> samples(size_t(seconds * rate), 0.f);
    return engine().Single<engine::Audio>().AddClip(
        std::make_unique<engine::AudioClip>(path, samples, 1, rate));
}

std::vector<engine::AudioSource*> AppTest::Playing(engine::Node* under) {
    std::vector<engine::AudioSource*> playing;
    for (engine::AudioSource* s : under->GetComponentsInChildren<engine::AudioSource>(true))
        if (s->isPlaying()) playing.push_back(s);
    return playing;
}

}  // namespace testing_support
