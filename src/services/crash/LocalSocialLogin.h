#pragma once
#include <memory>
#include "services/crash/SocialLogin.h"

namespace services {

// The stand-in: initialisation answers on the next frame with the outcome of the setting
// "social_login_outcome" ("success", the default, or "failure"); activations are logged and counted.
class LocalSocialLogin : public SocialLogin {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void(bool)> done) override;
    void ActivateApp() override;
    int activations() const { return activations_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace services
