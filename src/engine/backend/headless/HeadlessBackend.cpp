/*
 * Ties one engine to an offscreen frame: Open must come before Draw, and a screenshot redraws
 * first, so it shows the engine's current state.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessBackend::Open(Engine& engine) {
    engine_ = &engine;
    return true;
}

bool HeadlessBackend::Draw() {
    if (!engine_) {
        Log::Error("headless backend: draw asked before Open");
        return false;
    }
    return frame_.Draw(*engine_, scene_);
}

bool HeadlessBackend::Screenshot(const std::filesystem::path& file) {
    return Draw() && frame_.SavePng(file);
}

}  // namespace engine
