#pragma once
#include <atomic>
#include <memory>
#include <string>
#include "services/ads/Ad.h"

namespace services {

class LocalAdNetwork;

// An ad of the stand-in network; showing and hiding go through the network on the main thread.
class LocalAd : public Ad, public std::enable_shared_from_this<LocalAd> {
public:
    LocalAd(LocalAdNetwork& network, AdFormat format, std::string unitId)
        : network_(network), format_(format), unitId_(std::move(unitId)) {}

    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unitId_; }
    bool IsReady() const override { return !used_ && !destroyed_; }
    void Show(AdEvents events) override;
    void Hide() override;
    void Destroy() override;

    // Uses a full-screen ad up for a show; false when it was shown or destroyed before.
    bool TakeForShow() { return !destroyed_ && !used_.exchange(true); }

private:
    LocalAdNetwork& network_;
    const AdFormat format_;
    const std::string unitId_;
    std::atomic<bool> used_{false};
    std::atomic<bool> destroyed_{false};
};

}  // namespace services
