#pragma once
#include <functional>

namespace engine {
class Button;
}

namespace Vexbrook {

class BasePopup;

// Wires a popup's own buttons. A popup's buttons still take taps while it fades out, so a second
// quick tap would act on a run the first tap already left; a bound action runs only while its
// popup is the one at the head of the queue.
class PopupButtons {
public:
    // The button named name below the popup, wired with the click sound; nullptr, with an error
    // line, when the popup's template has none.
    static engine::Button* Bind(BasePopup& popup, const char* name, std::function<void()> action);
    static bool IsShown(const BasePopup& popup);
};

}  // namespace Vexbrook
