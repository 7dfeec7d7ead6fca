/*
 * Passes showing and hiding on to the network with a shared pointer, which keeps the ad alive
 * until the network has dealt with it.
 */
#include "services/ads/LocalAd.h"

#include "services/ads/LocalAdNetwork.h"

namespace services {

void LocalAd::Show(AdEvents events) {
    network_.Present(shared_from_this(), std::move(events));
}

void LocalAd::Hide() {
    network_.HideBanner(shared_from_this());
}

void LocalAd::Destroy() {
    // Set at once, so a show that is still on its way to the main thread finds the ad destroyed.
    destroyed_ = true;
    network_.HideBanner(shared_from_this());
}

}  // namespace services
