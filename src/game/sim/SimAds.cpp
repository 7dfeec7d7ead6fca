/*
 * Starts the ad service for a simulated run and drives the local ad network around each frame.
 * Settle and Watch look the network up on every call and do nothing when there is none.
 */
#include "game/sim/SimAds.h"

#include <chrono>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/ads/AdServiceManager.h"
#include "game/startup/AdHandler.h"
#include "services/ads/LocalAdNetwork.h"

namespace Vexbrook {
namespace {
constexpr auto kAnswerWait = std::chrono::seconds(1);

services::LocalAdNetwork* Network() {
    return engine::Engine::Current().TrySingle<services::LocalAdNetwork>();
}
}  // namespace

SimAds::SimAds() : handler(std::make_unique<AdHandler>()) {}
// Defined here because the header only declares AdHandler, and unique_ptr needs the full type to
// delete it.
SimAds::~SimAds() = default;

void SimAds::Start() {
    engine::Engine& e = engine::Engine::Current();
    engine::Node* application = e.survivorsRoot()->CreateChild("SimAdService");
    KeshCore::AdServiceManager::AttachTo(application)->InitializeAds(handler.get());
}

void SimAds::Settle() const {
    // The limit keeps a network that stays busy from holding the frame for good.
    if (services::LocalAdNetwork* network = Network()) network->thread().WaitIdle(kAnswerWait);
}

void SimAds::Watch() const {
    services::LocalAdNetwork* network = Network();
    if (network && network->shownFormat()) network->FinishShown();
}

}  // namespace Vexbrook
