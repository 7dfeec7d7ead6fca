#pragma once
#include <filesystem>
#include "engine/backend/SurfaceTarget.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

class Engine;

// No window and no audio device: the engine steps as fast as the caller steps it, and nothing
// is drawn unless asked (Draw, Screenshot), into an image of the screen size through a software
// renderer. Works with no display at all.
class HeadlessBackend {
public:
    bool Open(Engine& engine);
    void Close() { engine_ = nullptr; }
    bool isOpen() const { return engine_ != nullptr; }

    // Draws the current scene into the frame image.
    bool Draw();
    // Draws, then writes the frame as a PNG.
    bool Screenshot(const std::filesystem::path& file);
    const SurfaceTarget& frame() const { return frame_; }

private:
    Engine* engine_ = nullptr;
    SceneRenderer scene_;
    SurfaceTarget frame_;
};

}  // namespace engine
