#pragma once
#include <string>
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

namespace scroll_test {

// A fresh headless context with a canvas, widgets in canvas units and a pointer driven in canvas
// coordinates (origin bottom left, 1080 x 1920).
class ScrollUiTest : public testing_support::EngineTest {
protected:
    ScrollUiTest();

    // A child with a rectangle of this size, centred on its parent, pos from the centre.
    engine::Node* MakeRect(engine::Node* parent, const std::string& name, engine::Vec2 size,
                           engine::Vec2 pos = {});

    // Down, a frame, up, a frame.
    void Tap(engine::Vec2 canvas);
    // Down at from, then `steps` moves of one frame each to `to`. A flick lifts the finger with
    // the last move, still moving; otherwise the finger stops there and lifts a frame later.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps, bool flick = false);

    engine::Node* canvas = nullptr;
};

}  // namespace scroll_test
