/*
 * Lets automation scripts steer the local ad network and see its state. The commands change it
 * through Single, while the dump fields and the busy probe use TrySingle and give a plain answer
 * when there is no network yet.
 */
#include "services/ads/AdAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "services/ads/LocalAdNetwork.h"

namespace services {
namespace {
LocalAdNetwork& Network() {
    return engine::Engine::Current().Single<LocalAdNetwork>();
}

void AdCommand(engine::CommandContext& ctx) {
    if (!ctx.ExpectArgs(1, 1)) return;
    bool done = false;
    if (ctx.arg(0) == "finish")
        done = Network().FinishShown();
    else if (ctx.arg(0) == "close")
        done = Network().CloseShown();
    else
        return ctx.Fail("ad takes finish or close");
    // Reached only after finish or close; an unknown word has already failed with its own message.
    if (!done) ctx.Fail("no full-screen ad is on screen");
}

void AdsCommand(engine::CommandContext& ctx) {
    if (!ctx.ExpectArgs(2, 2)) return;
    // Both words are checked before anything changes, so a mistyped command leaves the fill as it
    // was.
    if (ctx.arg(0) != "fill" || (ctx.arg(1) != "on" && ctx.arg(1) != "off"))
        return ctx.Fail("ads takes fill on or fill off");
    Network().SetFill(ctx.arg(1) == "on");
}
}  // namespace

void RegisterAdAutomation() {
    engine::Automation::RegisterCommand("ad", AdCommand);
    engine::Automation::RegisterCommand("ads", AdsCommand);
    engine::Automation::AddDumpField(
        "adShown",
        []() -> nlohmann::json {
            auto* ads = engine::Engine::Current().TrySingle<LocalAdNetwork>();
            auto format = ads ? ads->shownFormat() : std::nullopt;
            // A default-made json value is null: a rewarded ad dumps as "rewarded", an empty
            // screen as null.
            return format ? nlohmann::json(ToString(*format)) : nlohmann::json();
        },
        true);
    engine::Automation::AddDumpField("bannerShown", [] {
        auto* ads = engine::Engine::Current().TrySingle<LocalAdNetwork>();
        return nlohmann::json(ads && ads->bannerShown());
    });
    engine::Automation::AddBusyProbe("ads", [] {
        auto* ads = engine::Engine::Current().TrySingle<LocalAdNetwork>();
        // Without a network no answer can be pending, so idle need not wait for it.
        if (!ads) return false;
        return ads->busy();
    });
}

}  // namespace services
