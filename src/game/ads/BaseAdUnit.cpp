/*
 * Moves an ad unit through its states and passes its events on to the receiver. Each handler sets
 * the state before it notifies, so a receiver that asks the unit from inside an event sees the new
 * state. Callbacks made by Guard enter through RunAttached, which holds the recursive lock for the
 * whole handler. Detach takes the same lock and clears adMnger, and that null pointer is what
 * turns later events away.
 */
#include "game/ads/BaseAdUnit.h"

#include "engine/core/Engine.h"
#include "game/ads/IAdCallback.h"

namespace KeshCore {

BaseAdUnit::BaseAdUnit(AdServiceManager* adMnger)
    : adMnger(adMnger),
      network(services::AdNetwork::Instance()),
      mainThread(&engine::Engine::Current().mainThread()) {}

void BaseAdUnit::HandleOnAdLoaded() {
    SetAdState(AdState::AD_LOADED);
    Notify([this](IAdCallback& c) { c.OnAdLoaded(this); });
}

void BaseAdUnit::HandleOnAdFailedToLoad(const services::AdError& /*error*/) {
    SetAdState(AdState::AD_FAILED);
    Notify([this](IAdCallback& c) { c.OnAdFailedToLoad(this); });
}

void BaseAdUnit::HandleOnAdOpened() {
    SetAdState(AdState::AD_SHOWING);
    Notify([this](IAdCallback& c) { c.OnAdOpened(this); });
}

void BaseAdUnit::HandleOnAdClosed() {
    SetAdState(AdState::AD_CLOSED);
    Notify([this](IAdCallback& c) { c.OnAdClosed(this, false); });
}

void BaseAdUnit::setAdCallback(IAdCallback* newCallback) {
    std::lock_guard lock(stateLock);
    callback = newCallback;
}

void BaseAdUnit::SetAdState(AdState newState) {
    std::lock_guard lock(stateLock);
    _mAdState = newState;
}

AdState BaseAdUnit::GetAdState() const {
    std::lock_guard lock(stateLock);
    return _mAdState;
}

bool BaseAdUnit::IsAdLoaded() const {
    const AdState state = GetAdState();
    return state == AdState::AD_LOADED || state == AdState::AD_HIDDEN;
}

void BaseAdUnit::Notify(const std::function<void(IAdCallback&)>& tell) {
    // Told under the lock, so that a receiver is never called once Detach has returned.
    std::lock_guard lock(stateLock);
    if (callback) tell(*callback);
}

void BaseAdUnit::Detach() {
    std::lock_guard lock(stateLock);
    ReleaseAd();
    callback = nullptr;
    adMnger = nullptr;
}

// The test and the call share one hold of the lock, so a Detach on another thread cannot clear
// adMnger halfway through a handler.
void BaseAdUnit::RunAttached(const std::function<void()>& fn) {
    std::lock_guard lock(stateLock);
    if (adMnger) fn();
}

}  // namespace KeshCore
