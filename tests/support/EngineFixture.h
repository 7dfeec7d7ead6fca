#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <functional>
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
    // Steps frames until done() holds, for at most `limit` of wall time (replies from real
    // threads and sockets); false when it never did.
    bool StepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Ends the context and starts a fresh one on the same data folder.
    void Restart();

    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;

private:
    void Start();
};

}  // namespace testing_support
