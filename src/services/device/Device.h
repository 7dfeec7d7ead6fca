#pragma once
#include <string>

namespace services {

enum class ToastLength { Short, Long };

// The device outside the game: short messages over the game, the system's browser, share sheet
// and clipboard, vibration, the platform's name. Any thread.
class Device {
public:
    virtual ~Device() = default;

    // Shown over the game for a while (short or long), one after another.
    virtual void ShowToast(const std::string& message, ToastLength length) = 0;
    // Opens an http(s) address in the system's browser or store app.
    virtual void OpenUrl(const std::string& url) = 0;
    // Hands a text to the system's share sheet.
    virtual void Share(const std::string& subject, const std::string& text) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual void Vibrate(int milliseconds) = 0;
    // The platform the game runs on, as the system names it ("Linux", "Windows", "Android", ...).
    virtual std::string PlatformName() const = 0;

    // The device of the running engine context, made on first use. Call it on the main thread (the
    // engine's singletons are not shared between threads); what it returns takes calls from any.
    static Device& Instance();
};

}  // namespace services
