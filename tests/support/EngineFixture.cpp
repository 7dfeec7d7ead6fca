/*
 * Gives each test a headless engine on its own temporary data folder and steps it frame by frame.
 * Start builds the engine and loads an empty scene; Restart repeats that on the same folder, so
 * what was saved there carries over.
 */
#include "support/EngineFixture.h"

#include <random>
#include <thread>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("brickmoor-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() {
    Start();
}

EngineTest::~EngineTest() {
    engine_.reset();
}

void EngineTest::Start() {
    engine::EngineConfig config;
    config.dataDir = dir_.path() / "data";
    config.assetsDir = BRICKMOOR_ASSETS_DIR;
    config.headless = true;
    // As a headless run of the game: frames wait for the work they hand to other threads.
    config.repeatable = true;
    std::filesystem::create_directories(config.dataDir);
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->scenes().Register("Test", [](engine::Scene&) {});
    engine_->scenes().LoadSceneNow("Test");
}

void EngineTest::StepFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
}

bool EngineTest::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Checked before the time limit, so a condition that already holds steps no frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void EngineTest::Restart() {
    // The old engine must be gone before the new one opens the same folder; assigning over it
    // would build the new one first.
    engine_.reset();
    Start();
}

}  // namespace testing_support
