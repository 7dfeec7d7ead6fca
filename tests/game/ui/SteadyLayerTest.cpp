#include <SDL.h>
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "engine/backend/SurfaceTarget.h"
#include "engine/render/SceneRenderer.h"
#include "support/game/PopupSceneFixture.h"

namespace {

// Frames drawn with the steady layer and without it, side by side, from the same scene state:
// the layer only saves drawing, so every frame must come out the same, pixel for pixel, while
// popups open and close, the board fills, a chain merges and the score counts.
class SteadyLayerTest : public testing_support::PopupSceneTest {
protected:
    // Steps and draws frames with both targets; fails on the first that differs.
    void DrawFrames(int count, const std::string& what) {
        for (int i = 0; i < count; ++i) {
            engine().Step();
            ASSERT_TRUE(layered.Draw(engine(), scene));
            ASSERT_TRUE(plain.Draw(engine(), scene));
            ASSERT_TRUE(Same()) << what << ", frame " << i << " of " << count
                                << " (calls in the layer: " << layered.layer().callsInLayer() << ")";
        }
    }
    bool Same() const {
        const SDL_Surface *a = layered.surface(), *b = plain.surface();
        if (a->w != b->w || a->h != b->h) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                            static_cast<const Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
                return false;
        return true;
    }

    engine::SceneRenderer scene;
    engine::SurfaceTarget layered{true}, plain{false};
};

TEST_F(SteadyLayerTest, FramesAreTheSameWithTheLayerAsWithout) {
    DrawFrames(40, "home opening");
    Run("start classic\nplace 0 6 2\nplace 0 5 1\nplace 0 4 0\nplace 3 6 4\nhand 0\nnext 1");
    DrawFrames(30, "a fresh board");
    const long steadyFrames = layered.layer().framesFromLayer();
    EXPECT_GT(steadyFrames, 10) << "the layer was not used while nothing moved";
    Run("shoot 0");
    DrawFrames(90, "a chain and the score counting");
    Run("shoot 3");
    DrawFrames(60, "a second shot");
    Run("press btnPause");
    DrawFrames(40, "the pause popup opening");
    EXPECT_GT(layered.layer().framesFromLayer(), steadyFrames + 60)
        << "the layer was not used while blocks moved";
}

}  // namespace
