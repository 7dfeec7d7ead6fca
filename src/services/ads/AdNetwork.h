#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "services/ads/Ad.h"
#include "services/ads/AdEvents.h"
#include "services/ads/AdFormat.h"

namespace services {

// The mobile advertising network: banner, interstitial, rewarded, rewarded interstitial and
// app-open ads for the publisher's ad unit ids. Callbacks come on the network's own thread, as
// a real SDK delivers them; the game hands over to the main thread itself. Any thread may call.
class AdNetwork {
public:
    // done() on the network's thread once the network is ready.
    using InitCallback = std::function<void()>;
    // On the network's thread: the ad, or nullptr and why not.
    using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, const AdError& error)>;

    // What the publisher asks of every ad request; unset members are left to the network.
    struct RequestConfiguration {
        std::optional<bool> tagForChildDirectedTreatment;
        std::string maxAdContentRating;  // "G", "PG", "T", "MA"; empty: unset
        bool operator==(const RequestConfiguration&) const = default;
    };

    virtual ~AdNetwork() = default;
    virtual void SetRequestConfiguration(RequestConfiguration configuration) = 0;
    virtual RequestConfiguration requestConfiguration() const = 0;
    // Whether the app pauses while a full-screen ad is on screen; only iPhones honour it.
    virtual void SetIOSAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(InitCallback done) = 0;
    virtual bool initialized() const = 0;
    // Asks for one ad of a format for an ad unit.
    virtual void Load(AdFormat format, const std::string& unitId, LoadCallback done) = 0;

    // The network of the running engine context, made on first use. Call it on the main thread (the
    // engine's singletons are not shared between threads); what it returns takes calls from any.
    static AdNetwork& Instance();
};

}  // namespace services
