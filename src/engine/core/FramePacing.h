#pragma once

namespace engine {

// Whether a window paces its frames at 60 a second (Engine::TrySingle<FramePacing>()). A scene
// that shows a still picture while it works through steps that each wait a frame (the loading
// scene around its timed waits) lets those frames run back to back, undrawn: nothing on screen
// moves, so only the player's wait gets shorter. No timed wait may run meanwhile, as each frame
// still counts its fixed sixtieth of a second.
class FramePacing {
public:
    void setStill(bool still) { still_ = still; }
    bool still() const { return still_; }

private:
    bool still_ = false;
};

}  // namespace engine
