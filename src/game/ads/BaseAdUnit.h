#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include "engine/core/MainThreadQueue.h"
#include "game/ads/AdState.h"
#include "services/ads/AdNetwork.h"

namespace KeshCore {

class AdServiceManager;
class IAdCallback;

// One ad unit of the ad network. Its events come on the network's thread while the game asks
// from the main one, so everything a unit holds (state, receiver, ad) is read and written under
// its own lock. Units are owned by their AdServiceManager through shared pointers: an event that
// arrives after the unit has gone, or after the manager let it go, is dropped.
class BaseAdUnit : public std::enable_shared_from_this<BaseAdUnit> {
public:
    // Built on the main thread, where the network and the main-thread queue are taken.
    explicit BaseAdUnit(AdServiceManager* adMnger);
    virtual ~BaseAdUnit() = default;
    BaseAdUnit(const BaseAdUnit&) = delete;
    BaseAdUnit& operator=(const BaseAdUnit&) = delete;

    virtual void HandleOnAdClosed();
    virtual void HandleOnAdOpened();
    virtual void HandleOnAdFailedToLoad(const services::AdError& error);
    virtual void HandleOnAdLoaded();

    void setAdCallback(IAdCallback* newCallback);
    void SetAdState(AdState newState);
    AdState GetAdState() const;
    bool IsAdRequesting() const { return GetAdState() == AdState::AD_REQUESTING; }
    // A hidden banner still counts as loaded.
    bool IsAdLoaded() const;
    bool IsAdShowing() const { return GetAdState() == AdState::AD_SHOWING; }
    bool IsAdFailed() const { return GetAdState() == AdState::AD_FAILED; }

    // Lets go of the manager, the receiver and the ad (the manager is going). Waits for an event
    // being handled on the network's thread; later ones are dropped.
    void Detach();

protected:
    // Tells the receiver, if one is set.
    void Notify(const std::function<void(IAdCallback&)>& tell);

    // A handler of this unit as a callback for the network's thread: it runs under the lock,
    // unless the unit has gone or was detached.
    template <class Unit, class... A>
    std::function<void(A...)> Guard(void (Unit::*handler)(A...)) {
        return [weak = weak_from_this(), handler](A... args) {
            if (auto self = weak.lock())
                self->RunAttached([&] { (static_cast<Unit&>(*self).*handler)(args...); });
        };
    }
    // The same, run on the main thread during a later frame (for what reads the engine's clock,
    // settings or store, which belong to the main thread).
    template <class Unit>
    std::function<void()> GuardOnMainThread(void (Unit::*handler)()) {
        return [queue = mainThread, guarded = Guard(handler)] { queue->Post(guarded); };
    }
    // What a subclass drops when its manager lets it go.
    virtual void ReleaseAd() = 0;

    // Recursive: a receiver may ask the unit again from inside an event.
    mutable std::recursive_mutex stateLock;
    IAdCallback* callback = nullptr;
    AdServiceManager* adMnger;
    services::AdNetwork& network;
    engine::MainThreadQueue* mainThread;

private:
    void RunAttached(const std::function<void()>& fn);

    AdState _mAdState = AdState::AD_INIT;
};

}  // namespace KeshCore
