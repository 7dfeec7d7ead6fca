#pragma once
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

namespace audio_test {

// Interleaved samples of a quiet tone, this many frames long.
inline std::vector<float> Tone(int frames, int channels = 1) {
    std::vector<float> samples(size_t(frames * channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(float(i) * 0.1f);
    return samples;
}

// Whether a line with this text, at this level or above, was written since the last look.
inline bool Logged(engine::LogLevel atLeast, const std::string& text) {
    for (auto& line : engine::Log::TakeLines())
        if (line.level >= atLeast && line.text.find(text) != std::string::npos) return true;
    return false;
}

// A fresh context per test whose assets folder holds the sounds the test writes.
class AudioTest : public ::testing::Test {
protected:
    explicit AudioTest(bool headless = true) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::EngineConfig config;
        config.assetsDir = dir_.path();
        config.dataDir = dir_.path() / "data";
        config.headless = headless;
        engine_ = std::make_unique<engine::Engine>(config);
        engine_->scenes().Register("Test", [](engine::Scene&) {});
        engine_->scenes().LoadSceneNow("Test");
        engine::Log::TakeLines();
    }

    engine::Audio& audio() { return engine_->Single<engine::Audio>(); }
    engine::Node* root() { return engine_->scenes().active()->root(); }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }

    // A sine tone of this many frames at this rate, as "<assets>/<path>.wav".
    void WriteWav(const std::string& path, int frames, int frequency = 8000, int channels = 1) {
        std::filesystem::create_directories((dir_.path() / path).parent_path());
        std::ofstream out(dir_.path() / (path + ".wav"), std::ios::binary);
        std::vector<uint8_t> bytes =
            engine::AudioClip::EncodeWav(Tone(frames, channels), channels, frequency);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A source on a fresh node under the scene, not playing on its own.
    engine::AudioSource* AddSource(const std::string& group = "Sound", engine::AudioClip* clip = nullptr) {
        auto* source = root()->CreateChild("source")->AddComponent<engine::AudioSource>();
        source->setPlayOnAwake(false);
        source->setOutputGroup(group);
        source->setClip(clip);
        return source;
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace audio_test
