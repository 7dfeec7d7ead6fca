#pragma once
#include <functional>

namespace services {

// The social-login service: initialised once, then told about each app activation.
class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    virtual bool IsInitialized() const = 0;
    // done(success) runs on the main thread during a later frame.
    virtual void Init(std::function<void(bool)> done) = 0;
    virtual void ActivateApp() = 0;

    // The service of the running engine context.
    static SocialLogin& Instance();
};

}  // namespace services
