#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>
#include "engine/math/Vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys a desktop player uses (a gamepad's D-pad and buttons arrive as the same keys).
enum class Key { Left, Right, Digit1, Digit2, Digit3, Digit4, Digit5, Space, Return, Escape, M };
// The names scripts and recordings give the keys: "Left", "Right", "1" to "5", "Space", "Return",
// "Escape", "M".
const char* KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view name);

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The first touch only; the mouse is a touch. Backends and scripts push raw pointer events;
// each frame takes them in order, one press or release per frame, so a tap spans two frames.
class Input {
public:
    void PointerDown(Vec2 screen) { Push(Kind::Down, screen, "down"); }
    void PointerMove(Vec2 screen) { Push(Kind::Move, screen, "move"); }
    void PointerUp(Vec2 screen) { Push(Kind::Up, screen, "up"); }
    // A finger the game puts down itself (the keyboard's aim): not heard by onPointer, since a
    // recording keeps the key that made it, and its replay makes the finger again.
    void OwnPointerDown(Vec2 screen) { queue_.push_back({Kind::Down, screen}); }
    void OwnPointerMove(Vec2 screen) { queue_.push_back({Kind::Move, screen}); }
    void OwnPointerUp(Vec2 screen) { queue_.push_back({Kind::Up, screen}); }
    // The system took the touch away (focus lost mid-drag, a call coming in): it ends as
    // Canceled, never as a release.
    void Cancel() { queue_.push_back({Kind::Cancel, current_.position}); }
    // A key went down (repeats included); seen through GetKeyDown during the next frame.
    void KeyDown(Key key) { keyQueue_.push_back(key); }

    int touchCount() const { return hasTouch_ ? 1 : 0; }
    Touch GetTouch(int /*index*/) const { return current_; }
    bool GetMouseButtonDown() const { return hasTouch_ && current_.phase == TouchPhase::Began; }
    // Only a release the player made: a touch the system cancelled lets go of nothing.
    bool GetMouseButtonUp() const { return hasTouch_ && current_.phase == TouchPhase::Ended; }
    bool GetMouseButton() const { return pressed_; }
    Vec2 mousePosition() const { return current_.position; }
    bool hasPendingEvents() const { return !queue_.empty() || !keyQueue_.empty(); }
    // Times the key went down since the last frame.
    int GetKeyDown(Key key) const;

    // Start of a frame: age the last frame's touch and take queued events.
    void BeginFrame();

    // Hears every press, move and release pushed ("down", "move", "up"; screen pixels): a
    // session recorder.
    std::function<void(const char* phase, Vec2 screen)> onPointer;

private:
    enum class Kind { Down, Move, Up, Cancel };
    void Push(Kind kind, Vec2 screen, const char* phase) {
        queue_.push_back({kind, screen});
        if (onPointer) onPointer(phase, screen);
    }
    struct Event {
        Kind kind;
        Vec2 pos;
    };
    std::deque<Event> queue_;
    std::vector<Key> keyQueue_, keysDown_;
    Touch current_;
    bool hasTouch_ = false;
    bool pressed_ = false;
};

}  // namespace engine
