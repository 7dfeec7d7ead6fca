/*
 * Plays the login service from a setting: Init reads the wanted outcome at once but answers
 * through the main-thread queue. Activations are only counted and logged.
 */
#include "services/crash/LocalSocialLogin.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace services {

SocialLogin& SocialLogin::Instance() {
    return engine::Engine::Current().Single<LocalSocialLogin>();
}

void LocalSocialLogin::Init(std::function<void(bool)> done) {
    auto& engine = engine::Engine::Current();
    const std::string outcome =
        engine.Single<engine::Settings>().GetString("social_login_outcome", "success");
    if (outcome != "success" && outcome != "failure")
        engine::Log::Warningf("setting social_login_outcome \"{}\" is not success or failure; using success",
                              outcome);
    const bool ok = outcome != "failure";
    // The call may run after this object is gone; the weak pointer to life_ tells it whether the
    // members may still be touched.
    engine.mainThread().Post([this, life = std::weak_ptr<const int>(life_), ok, done = std::move(done)] {
        if (life.expired()) return;
        // A later Init that fails does not undo an earlier success.
        initialized_ = initialized_ || ok;
        engine::Log::Infof("social login {}", ok ? "initialised" : "failed to initialise");
        if (done) done(ok);
    });
}

void LocalSocialLogin::ActivateApp() {
    ++activations_;
    engine::Log::Info("social login: app activation reported");
}

}  // namespace services
