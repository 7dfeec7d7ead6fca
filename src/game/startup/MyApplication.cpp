/*
 * Builds the game's application object and runs its loading steps in a fixed order.
 * AttachApplication creates the node and component, Awake sets up the ad layer, and Initialize
 * then awaits ads, sound and sprites one after another before calling the stored callback. The
 * static _instance is what AdManager reads, so it answers nullptr whenever no application is
 * alive.
 */
#include "game/startup/MyApplication.h"

#include <array>
#include <string>
#include <vector>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/ads/AdServiceManager.h"
#include "game/app/AudioNameConfig.h"
#include "game/app/SoundManager.h"
#include "game/app/SpriteManager.h"
#include "game/app/SpriteNameConfig.h"
#include "services/ads/AdNetwork.h"

namespace Vexbrook {
namespace {
template <size_t N>
std::vector<std::string> Paths(const std::array<const char*, N>& names) {
    // Each C string is copied into an owned std::string.
    return std::vector<std::string>(names.begin(), names.end());
}
}  // namespace

MyApplication* MyApplication::_instance = nullptr;

MyApplication::~MyApplication() {
    // Cleared only by the object it points to, so destroying an older application cannot
    // unregister a newer one.
    if (_instance == this) _instance = nullptr;
}

MyApplication* MyApplication::AttachApplication(std::function<void()> onApplicationCompleteAction) {
    engine::Engine& e = engine::Engine::Current();
    engine::Node* parent = e.scenes().active() ? e.scenes().active()->root() : e.survivorsRoot();
    auto* app = parent->CreateChild(OBJECT_NAME)->AddComponent<MyApplication>();
    // Set after AddComponent has returned, so code running inside that call cannot see the
    // callback.
    app->onApplicationCompleteAction = std::move(onApplicationCompleteAction);
    return app;
}

KeshCore::AdServiceManager* MyApplication::AdManager() {
    return _instance ? _instance->adMnger : nullptr;
}

void MyApplication::Awake() {
    BaseApplication::Awake();
    adMnger = KeshCore::AdServiceManager::AttachTo(node());
    adHandler = std::make_unique<AdHandler>();
    // Set last: until then AdManager gives nullptr and not a half-built application.
    _instance = this;
}

void MyApplication::OnDestroy() {
    BaseApplication::OnDestroy();
    if (_instance == this) _instance = nullptr;
}

engine::Routine MyApplication::Initialize() {
    co_await InitAdManager();
    co_await InitSoundManager();
    co_await InitSpriteManager();
    if (onApplicationCompleteAction) onApplicationCompleteAction();
}

engine::Routine MyApplication::InitAdManager() {
    services::AdNetwork& network = services::AdNetwork::Instance();
    network.SetIOSAppPauseOnBackground(true);
    network.SetRequestConfiguration({.tagForChildDirectedTreatment = false, .maxAdContentRating = "G"});
    // The network's readiness is not waited for: the units are made whenever it answers.
    adMnger->InitializeAds(adHandler.get());
    co_await engine::NextFrame{};
}

engine::Routine MyApplication::InitSoundManager() {
    // The temporary list lives until the co_await completes, so Load can read it across
    // suspensions.
    co_await sndMnger->Load(AudioNameConfig::AUDIO_MIXER, Paths(AudioNameConfig::ALL_AUDIOS));
}

engine::Routine MyApplication::InitSpriteManager() {
    co_await spriteMnger->LoadAll(Paths(SpriteNameConfig::ALL_BLOCK_SKIN_SPRITES));
    co_await spriteMnger->LoadAll(Paths(SpriteNameConfig::ALL_BACKGROUND_SPRITES));
}

BRICKMOOR_REGISTER_COMPONENT(MyApplication);

}  // namespace Vexbrook
