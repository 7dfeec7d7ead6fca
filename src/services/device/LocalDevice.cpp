#include "services/device/LocalDevice.h"

#include <SDL.h>
#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "services/device/StandInStage.h"

namespace services {
namespace {
using engine::Log;

// The toast's box around its text, in canvas units.
constexpr float kToastPaddingX = 96;
constexpr float kToastPaddingY = 48;
constexpr float kToastMinHeight = 110;
constexpr float kToastMaxWidth = 960;

bool IsWebAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}
}  // namespace

Device& Device::Instance() {
    return engine::Engine::Current().Single<LocalDevice>();
}

void LocalDevice::ShowToast(const std::string& message, ToastLength length) {
    Log::Info("ShowToast: " + message);
    const double seconds = length == ToastLength::Long ? kLongToastSeconds : kShortToastSeconds;
    hop_.Run([this, message, seconds] {
        toasts_.push_back({message, seconds});
        // With a toast on screen its timer goes on to the next; starting one here would put a
        // second over it.
        if (!shown_) ShowNextToast();
    });
}

void LocalDevice::ShowNextToast() {
    StandInStage* stage = StandInStage::Get();
    if (toasts_.empty() || !stage) return;
    Toast toast = std::move(toasts_.front());
    toasts_.pop_front();
    shown_ = stage->Open("Services/Toast", "Toast");
    shownMessage_ = toast.message;
    LayOut(shown_, toast.message);
    // A short and a long toast asked for together show from about 0 to 2 s and from 2 to 5.5 s.
    // shown_ is cleared even when no toast follows, because ShowToast starts the queue only if it
    // is null.
    stage->After(this, toast.seconds, [this] {
        engine::Destroy(shown_);
        shown_ = nullptr;
        ShowNextToast();
    });
    // The toasts on screen go with the stage.
    stage->OnTeardown(this, [this] {
        shown_ = nullptr;
        toasts_.clear();
    });
}

// The box fits the text: as wide as its line up to a limit, then wrapped and taller. Its round
// ends are circles as high as the box, over the ends of a flat body.
void LocalDevice::LayOut(engine::Node* toast, const std::string& message) {
    engine::Node* panel = engine::FindDescendant(toast, "panelToast");
    auto* text = engine::FindChild<engine::Text>(toast, "txtToast");
    // A bare node has neither part; the toast then takes its turn unseen.
    if (!panel || !text) return;
    text->text = message;
    // A line of 300 units gives a box 396 wide; one of 1000 would need 1096 and is held to 960.
    // The width is set before the height is asked for, since a wrapped text's height depends on
    // it: 120 becomes 168, while 40 gives 88 and is raised to 110.
    const float width = std::min(text->preferredWidth() + kToastPaddingX, kToastMaxWidth);
    panel->setSizeDelta({width, kToastMinHeight});
    const float height = std::max(text->preferredHeight() + kToastPaddingY, kToastMinHeight);
    panel->setSizeDelta({width, height});
    // If the body stretches with the panel, the negative delta leaves it one height narrower, half
    // a height for each round end.
    if (engine::Node* body = engine::FindDescendant(panel, "imgToastBody")) body->setSizeDelta({-height, 0});
    for (const char* end : {"imgToastLeft", "imgToastRight"})
        if (engine::Node* n = engine::FindDescendant(panel, end)) n->setSizeDelta({height, height});
}

std::optional<std::string> LocalDevice::toastShown() const {
    if (!shown_) return std::nullopt;
    return shownMessage_;
}

void LocalDevice::OpenUrl(const std::string& url) {
    // The prefix must match in lower case; anything else is refused on the calling thread, before
    // the hop.
    if (!IsWebAddress(url)) {
        Log::Warningf("OpenUrl: \"{}\" is not an http(s) address; nothing opened", url);
        return;
    }
    hop_.Run([url] {
        if (engine::Engine::Current().config().headless) {
            Log::Infof("OpenUrl: {} (a headless run opens nothing)", url);
            return;
        }
        Log::Infof("OpenUrl: {}", url);
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::Warningf("OpenUrl: {} could not be opened: {}", url, SDL_GetError());
    });
}

void LocalDevice::Share(const std::string& subject, const std::string& text) {
    Log::Infof("Share \"{}\": no share sheet on this platform; the text goes to the clipboard", subject);
    CopyToClipboard(text);
}

void LocalDevice::CopyToClipboard(const std::string& text) {
    Log::Infof("CopyToClipboard: {}", text);
    // SDL's video calls belong to the main thread.
    hop_.Run([text] {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
        if (SDL_SetClipboardText(text.c_str()) != 0)
            Log::Warningf("the clipboard refused the text: {}", SDL_GetError());
    });
}

void LocalDevice::Vibrate(int milliseconds) {
    Log::Infof("Vibrate: {} ms", milliseconds);
}

std::string LocalDevice::PlatformName() const {
    return SDL_GetPlatform();
}

}  // namespace services
