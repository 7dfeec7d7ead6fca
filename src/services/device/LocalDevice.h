#pragma once
#include <deque>
#include <optional>
#include "services/device/Device.h"
#include "services/device/MainThreadHop.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace services {

// The desktop device. Toasts are drawn at the bottom centre of the window, one after another,
// for 2 s (short) or 3.5 s (long) of unscaled time, and logged as "ShowToast: <message>" when
// asked for. Addresses open through SDL's URL opener, never in a headless run. Sharing has no
// sheet here: the text goes to the clipboard. The clipboard is SDL's when a video subsystem is
// up; every call is logged. Vibration is a log line.
class LocalDevice : public Device {
public:
    static constexpr double kShortToastSeconds = 2.0;
    static constexpr double kLongToastSeconds = 3.5;

    void ShowToast(const std::string& message, ToastLength length) override;
    void OpenUrl(const std::string& url) override;
    void Share(const std::string& subject, const std::string& text) override;
    void CopyToClipboard(const std::string& text) override;
    void Vibrate(int milliseconds) override;
    std::string PlatformName() const override;

    // The toast on screen (main thread).
    std::optional<std::string> toastShown() const;
    // Toasts waiting behind the one on screen.
    size_t toastsWaiting() const { return toasts_.size(); }

private:
    struct Toast {
        std::string message;
        double seconds;
    };
    void ShowNextToast();
    void LayOut(engine::Node* toast, const std::string& message);

    MainThreadHop hop_;
    std::deque<Toast> toasts_;
    engine::Node* shown_ = nullptr;
    std::string shownMessage_;
};

}  // namespace services
