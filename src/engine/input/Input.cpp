/*
 * Turns pointer and key events queued between frames into one touch state that holds for a whole
 * frame. Pushed events wait in queues; BeginFrame ages the touch left from the last frame, then
 * takes moves up to and including one press or release. The key names form a separate table,
 * searched in both directions.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
constexpr std::pair<Key, const char*> kKeyNames[] = {
    {Key::Left, "Left"},     {Key::Right, "Right"},   {Key::Digit1, "1"}, {Key::Digit2, "2"},
    {Key::Digit3, "3"},      {Key::Digit4, "4"},      {Key::Digit5, "5"}, {Key::Space, "Space"},
    {Key::Return, "Return"}, {Key::Escape, "Escape"}, {Key::M, "M"},
};
}  // namespace

const char* KeyName(Key key) {
    for (const auto& [k, name] : kKeyNames)
        if (k == key) return name;
    return "";
}

std::optional<Key> KeyNamed(std::string_view name) {
    for (const auto& [k, n] : kKeyNames)
        if (name == n) return k;
    return std::nullopt;
}

int Input::GetKeyDown(Key key) const {
    return int(std::count(keysDown_.begin(), keysDown_.end(), key));
}

void Input::BeginFrame() {
    // Last frame's presses land in keyQueue_ and are cleared there; keys pushed from now on wait
    // for the next frame.
    keysDown_.swap(keyQueue_);
    keyQueue_.clear();
    Vec2 before = current_.position;
    if (hasTouch_) {
        if (current_.phase == TouchPhase::Ended || current_.phase == TouchPhase::Canceled)
            hasTouch_ = false;
        else
            current_.phase = TouchPhase::Stationary;
    }
    // Moves merge; a press or a release ends this frame's share of the queue.
    while (!queue_.empty()) {
        Event e = queue_.front();
        if (e.kind == Kind::Move) {
            queue_.pop_front();
            current_.position = e.pos;
            if (pressed_) current_.phase = TouchPhase::Moved;
            continue;
        }
        if (e.kind == Kind::Down) {
            if (pressed_) {  // a second press without a release: end the first one first
                // The press stays queued: the next frame drops this ended touch and then begins
                // the new one.
                current_.phase = TouchPhase::Ended;
                pressed_ = false;
                break;
            }
            if (hasTouch_) break;  // the previous touch is still ending
            queue_.pop_front();
            pressed_ = true;
            hasTouch_ = true;
            current_.position = e.pos;
            current_.phase = TouchPhase::Began;
            // A new touch starts with a zero delta, however far away the pointer was before.
            before = e.pos;
            break;
        }
        queue_.pop_front();
        if (!pressed_) continue;  // a release without a press
        pressed_ = false;
        current_.position = e.pos;
        current_.phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
    }
    if (hasTouch_ && current_.phase == TouchPhase::Stationary && !(current_.position == before))
        current_.phase = TouchPhase::Moved;
    // Merged moves add up: from x 10 through 14 to 20 in one frame gives a delta of 10.
    current_.deltaPosition = current_.position - before;
}

}  // namespace engine
