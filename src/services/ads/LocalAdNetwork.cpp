/*
 * Plays the part of an ad network inside the game, with no server behind it. Requests first hop to
 * the main thread, where the overlay, the banner and the fill credit are handled. Waiting is done
 * by delayed calls on the stage, and the game's callbacks are then posted to the network's own
 * thread. One overlay and one banner can be up at a time, and the stage's teardown lets go of
 * both. The request configuration is guarded by a mutex instead of a hop.
 */
#include "services/ads/LocalAdNetwork.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/LocalAd.h"
#include "services/device/StandInStage.h"

namespace services {
namespace {
using engine::Log;

engine::Settings& Settings() {
    return engine::Engine::Current().Single<engine::Settings>();
}
}  // namespace

AdNetwork& AdNetwork::Instance() {
    return engine::Engine::Current().Single<LocalAdNetwork>();
}

// Work that schedules calls or opens nodes gets its stage here, so the teardown hook is registered
// first. Callers must handle null, which means the game is ending.
StandInStage* LocalAdNetwork::Stage() {
    StandInStage* stage = StandInStage::Get();
    if (!stage) return nullptr;
    stage->OnTeardown(this, [this] {
        thread_.Stop();
        // Only the pointers are dropped; this hook destroys no nodes.
        overlay_ = nullptr;
        banner_.reset();
        bannerNode_ = nullptr;
        // The engine may already be gone by the time of the teardown.
        if (engine::Engine* e = engine::Engine::TryCurrent()) e->setStripBelow(0);
    });
    return stage;
}

void LocalAdNetwork::SetRequestConfiguration(RequestConfiguration configuration) {
    // Three states in one pointer: null for unset, else the tag's value. It points into
    // configuration, so it must not be used after the move below.
    const bool* child =
        configuration.tagForChildDirectedTreatment ? &*configuration.tagForChildDirectedTreatment : nullptr;
    Log::Infof(
        "test ads: requests {}, rated at most {}",
        !child   ? "not tagged for children"
        : *child ? "child-directed"
                 : "not child-directed",
        configuration.maxAdContentRating.empty() ? "as the network likes" : configuration.maxAdContentRating);
    std::lock_guard lock(configurationMutex_);
    configuration_ = std::move(configuration);
}

AdNetwork::RequestConfiguration LocalAdNetwork::requestConfiguration() const {
    std::lock_guard lock(configurationMutex_);
    return configuration_;
}

void LocalAdNetwork::Initialize(InitCallback done) {
    hop_.Run([this, done = std::move(done)] {
        StandInStage* stage = Stage();
        if (!stage) return;
        stage->After(this, 0, [this, done] {
            // Set before the callback is posted, so the flag is already up when done runs.
            initialized_ = true;
            Log::Info("test ads: the network is ready");
            if (done) thread_.Post(done);
        });
    });
}

void LocalAdNetwork::Load(AdFormat format, const std::string& unitId, LoadCallback done) {
    // The id is copied into the task, because the caller's string may be gone when it runs.
    hop_.Run([this, format, unitId, done = std::move(done)]() mutable {
        StartLoad(format, unitId, std::move(done));
    });
}

void LocalAdNetwork::StartLoad(AdFormat format, const std::string& unitId, LoadCallback done) {
    StandInStage* stage = Stage();
    if (!stage) {
        // A dropped load gets no answer: done is not called.
        Log::Warningf("test ads: the {} load for \"{}\" came while the game was ending; dropped",
                      ToString(format), unitId);
        return;
    }
    stage->After(this, LoadDelay(),
                 [this, format, unitId, done = std::move(done)] { AnswerLoad(format, unitId, done); });
}

void LocalAdNetwork::AnswerLoad(AdFormat format, const std::string& unitId, const LoadCallback& done) {
    std::shared_ptr<Ad> ad;
    AdError error;
    // An empty id is answered before the fill is asked, so a bad request uses up no fill credit.
    if (unitId.empty()) {
        error = {AdErrorCode::InvalidRequest, "Invalid request: no ad unit id"};
    } else if (!NextLoadFills()) {
        error = {AdErrorCode::NoFill, "No fill"};
    } else {
        ad = std::make_shared<LocalAd>(*this, format, unitId);
    }
    if (ad)
        Log::Infof("test ads: {} ad loaded for \"{}\"", ToString(format), unitId);
    else
        Log::Infof("test ads: {} load for \"{}\" failed: {}", ToString(format), unitId, error.message);
    if (done) thread_.Post([done, ad, error] { done(ad, error); });
}

bool LocalAdNetwork::NextLoadFills() {
    // Spreads the fills evenly instead of drawing lots, so scripts get the same result each time.
    // From a credit of 0 at rate 0.5, the first load reaches 0.5 and fails, the second reaches 1,
    // fills and leaves 0. A rate of 0 adds nothing.
    fillCredit_ += FillRate();
    if (fillCredit_ < 1) return false;
    fillCredit_ -= 1;
    return true;
}

double LocalAdNetwork::FillRate() const {
    // The override goes before the setting and is not range-checked here.
    if (fillOverride_) return *fillOverride_;
    const double rate = Settings().GetNumber("ads_fill", 1);
    if (rate >= 0 && rate <= 1) return rate;
    Log::Warningf("setting ads_fill: {} is not a share from 0 to 1; every load fills", rate);
    return 1;
}

double LocalAdNetwork::LoadDelay() const {
    const double delay = Settings().GetNumber("ads_load_delay", kDefaultLoadDelay);
    // Zero is a valid delay; only a negative one falls back to the default.
    if (delay >= 0) return delay;
    Log::Warningf("setting ads_load_delay: {} is negative; using {} s", delay, kDefaultLoadDelay);
    return kDefaultLoadDelay;
}

void LocalAdNetwork::Present(std::shared_ptr<LocalAd> ad, AdEvents events) {
    hop_.Run([this, ad = std::move(ad), events = std::move(events)]() mutable {
        if (ad->format() == AdFormat::Banner)
            ShowBanner(std::move(ad));
        else
            PresentFullScreen(ad, events);
    });
}

void LocalAdNetwork::PresentFullScreen(const std::shared_ptr<LocalAd>& ad, const AdEvents& events) {
    // Checked before TakeForShow, so an ad refused because another is up is not used up and can be
    // shown later.
    if (overlay_) return FailToShow(events, AdErrorCode::AnotherAdShowing, "Another ad is on screen");
    if (!ad->TakeForShow())
        return FailToShow(events, AdErrorCode::AlreadyUsed, "The ad was shown or destroyed before");
    // No stage: the game is ending, and nothing is left to show the ad to.
    StandInStage* stage = Stage();
    if (!stage) return;
    Log::Infof("test ads: showing the {} ad of \"{}\"", ToString(ad->format()), ad->unitId());
    overlay_ = AdOverlay::Open(*stage, ad->format(), ad->unitId());
    // The handlers outlive this call, so they copy the callbacks they need instead of keeping a
    // reference to events.
    overlay_->onRewardEarned = [this, reward = events.onEarnedReward] {
        Log::Info("test ads: reward earned");
        if (reward) thread_.Post([reward] { reward({kRewardType, kRewardAmount}); });
    };
    overlay_->onClosed = [this, closed = events.onClosed] {
        // Cleared before the game hears of the close, so a show requested from that callback does
        // not find this ad still in the way.
        overlay_ = nullptr;
        Log::Info("test ads: ad closed");
        if (closed) thread_.Post(closed);
    };
    if (events.onOpened) thread_.Post(events.onOpened);
}

void LocalAdNetwork::FailToShow(const AdEvents& events, AdErrorCode code, const char* message) {
    Log::Infof("test ads: the ad cannot be shown: {}", message);
    // AdError holds the message as its own string, so the posted task does not depend on the
    // caller's pointer.
    if (events.onFailedToShow)
        thread_.Post([fail = events.onFailedToShow, error = AdError{code, message}] { fail(error); });
}

void LocalAdNetwork::ShowBanner(std::shared_ptr<LocalAd> ad) {
    StandInStage* stage = Stage();
    // Showing the banner that is already up changes nothing.
    if (!stage || banner_ == ad) return;
    // Banners do not go through TakeForShow, so only a destroyed one is not ready; a hidden one
    // can come back.
    if (!ad->IsReady()) {
        Log::Infof("test ads: the banner of \"{}\" was destroyed; it cannot be shown", ad->unitId());
        return;
    }
    if (bannerNode_) engine::Destroy(bannerNode_);
    bannerNode_ = stage->Open("Services/BannerAd", "BannerAd");
    if (auto* unit = engine::FindChild<engine::Text>(bannerNode_, "txtBannerUnit")) unit->text = ad->unitId();
    ReserveStrip(bannerNode_);
    banner_ = std::move(ad);
}

// A banner has a strip of its own below the game's picture, as high as the banner hangs below the
// picture's bottom edge, so that it covers nothing the player may need.
void LocalAdNetwork::ReserveStrip(engine::Node* banner) {
    engine::Node* img = banner ? engine::FindDescendant(banner, "imgBanner") : nullptr;
    // No banner, or one without its image, gives 0 and so takes the strip away. Otherwise the
    // height becomes a share of the reference height: 100 of 2000 would be 0.05.
    const float height = img && img->rect() ? img->rect()->sizeDelta.y : 0;
    engine::Engine::Current().setStripBelow(height / engine::Canvas::kReferenceSize.y);
}

void LocalAdNetwork::HideBanner(std::shared_ptr<LocalAd> ad) {
    hop_.Run([this, ad = std::move(ad)] {
        // Only the ad now on screen may take the banner down; a late hide of one already replaced
        // leaves its successor alone.
        if (!banner_ || banner_ != ad) return;
        engine::Destroy(bannerNode_);
        bannerNode_ = nullptr;
        banner_.reset();
        ReserveStrip(nullptr);
    });
}

std::optional<AdFormat> LocalAdNetwork::shownFormat() const {
    if (!overlay_) return std::nullopt;
    return overlay_->format();
}

bool LocalAdNetwork::FinishShown() {
    if (!overlay_) return false;
    overlay_->Finish();
    return true;
}

bool LocalAdNetwork::CloseShown() {
    if (!overlay_) return false;
    overlay_->Close();
    return true;
}

bool LocalAdNetwork::busy() const {
    StandInStage* stage = StandInStage::Find();
    // An answer can wait in two places, as a delayed call on the stage or as a callback on the
    // thread, so both count. Find is used here because a mere query needs no teardown hook.
    return thread_.busy() || (stage && stage->pendingCalls(this) > 0);
}

}  // namespace services
