#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include "engine/core/Engine.h"

namespace testing_support {

// A fresh temporary folder, removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A fresh process-like engine context per test, headless, with its own data folder.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    engine::Engine& engine() { return *engine_; }
    // The active scene's root (a scene named "Test" is loaded for each test).
    engine::Node* root() { return engine_->scenes().active()->root(); }
    void StepFrames(int n);
    // Ends the context and starts a fresh one on the same data folder.
    void Restart();

    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;

private:
    void Start();
};

}  // namespace testing_support
