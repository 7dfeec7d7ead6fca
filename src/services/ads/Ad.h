#pragma once
#include <string>
#include "services/ads/AdEvents.h"
#include "services/ads/AdFormat.h"

namespace services {

// A loaded ad, handed out by AdNetwork::Load. Its owner keeps it until it has been shown (a
// full-screen ad shows once) or is no longer wanted. Any thread.
class Ad {
public:
    virtual ~Ad() = default;
    virtual AdFormat format() const = 0;
    virtual const std::string& unitId() const = 0;
    // Can still be shown: not destroyed and, for a full-screen ad, not shown yet.
    virtual bool IsReady() const = 0;
    // A full-screen ad is presented over the game, with its events (see AdEvents). A banner is
    // put at the bottom of the window (it raises none of these events) until hidden.
    virtual void Show(AdEvents events) = 0;
    // A banner leaves the screen and stays loaded; a full-screen ad is closed by the player.
    virtual void Hide() = 0;
    // Lets it go: a banner leaves the screen; neither can be shown again.
    virtual void Destroy() = 0;
};

}  // namespace services
