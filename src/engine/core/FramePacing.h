#pragma once

namespace engine {

// Whether a window paces its frames at 60 a second (Engine::TrySingle<FramePacing>()). A scene
// that shows a still picture while it works through steps that each wait a frame (the loading
// scene around its timed waits) lets those frames run back to back, undrawn: nothing on screen
// moves, so only the player's wait gets shorter. No timed wait may run meanwhile, as each frame
// still counts its fixed sixtieth of a second.
class FramePacing {
public:
    // Steps that stall (a load that never ends) are paced again after this many frames, rather
    // than spin the processor behind the picture.
    static constexpr int kMostStillFrames = 120;

    void setStill(bool still) {
        still_ = still;
        taken_ = 0;
    }
    bool still() const { return still_ && taken_ < kMostStillFrames; }
    // The window runs one frame back to back: whether it may.
    bool TakeStillFrame() {
        if (!still()) return false;
        ++taken_;
        return true;
    }

private:
    bool still_ = false;
    int taken_ = 0;
};

}  // namespace engine
