#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/Component.h"

namespace services {

// Where the stand-ins live in the running context: a node that survives scene changes, holding
// their overlays (an ad, the purchase dialog, the banner, toasts) and their clock, calls that run
// on the main thread once a span of unscaled time has passed (frames in headless runs).
//
// When the context ends the node goes with the other survivors; the stand-ins hear of it first
// (OnTeardown) and stop their threads then, so that no callback reaches a game object that the
// same teardown is destroying.
class StandInStage : public engine::Component {
public:
    // The stage of the running context, made on first use; nullptr once the context is ending.
    static StandInStage* Get();
    // The stage if there is one, without making it.
    static StandInStage* Find();

    // Runs call on the main thread after seconds of unscaled time (never within this call).
    // Calls go with the stage.
    void After(const void* owner, double seconds, std::function<void()> call);
    // Calls of this owner still waiting.
    int pendingCalls(const void* owner) const;
    // Runs when the stage goes; one per owner (a second replaces the first).
    void OnTeardown(const void* owner, std::function<void()> hook);

    // An overlay built from a template under the stage, or a bare node of that name when the
    // template cannot be built (the overlay then works unseen).
    engine::Node* Open(const std::string& templatePath, const std::string& name);

    void Update() override;
    void OnDestroy() override;

private:
    struct Call {
        const void* owner;
        std::function<void()> fn;
    };
    // Due time in unscaled seconds; calls due at the same time keep their order.
    std::multimap<double, Call> calls_;
    std::vector<std::pair<const void*, std::function<void()>>> teardown_;
};

}  // namespace services
