/*
 * Drives widgets under a canvas with a simulated pointer, taking positions in canvas units and
 * converting them to screen units for the input. Frames are stepped as the pointer acts so that
 * widgets can react.
 */
#include "ScrollUiFixture.h"

#include "engine/ui/Canvas.h"

using namespace engine;

namespace scroll_test {
namespace {
Vec2 Screen(Vec2 canvas) {
    return Canvas::CanvasToScreen(canvas);
}
}  // namespace

ScrollUiTest::ScrollUiTest() {
    canvas = root()->CreateChild("Canvas");
    canvas->AddComponent<Canvas>();
}

Node* ScrollUiTest::MakeRect(Node* parent, const std::string& name, Vec2 size, Vec2 pos) {
    Node* n = parent->CreateChild(name);
    n->AddRect().sizeDelta = size;
    n->setAnchoredPosition(pos);
    return n;
}

void ScrollUiTest::Tap(Vec2 at) {
    engine().input().PointerDown(Screen(at));
    StepFrames(1);
    engine().input().PointerUp(Screen(at));
    StepFrames(1);
}

void ScrollUiTest::Drag(Vec2 from, Vec2 to, int steps, bool flick) {
    Input& input = engine().input();
    input.PointerDown(Screen(from));
    StepFrames(1);
    // With 4 steps the moves land at 1/4, 1/2, 3/4 and exactly at the end. A flick needs at least
    // one step, since its lift happens inside this loop.
    for (int i = 1; i <= steps; ++i) {
        input.PointerMove(Screen(Vec2::Lerp(from, to, float(i) / float(steps))));
        if (flick && i == steps) input.PointerUp(Screen(to));
        StepFrames(1);
    }
    if (flick) return;
    input.PointerUp(Screen(to));
    StepFrames(1);
}

}  // namespace scroll_test
