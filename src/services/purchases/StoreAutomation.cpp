/*
 * Lets a driver script answer the purchase dialog and see the store's state. The command is parsed
 * into a PurchaseAnswer before the store is touched, so a malformed one leaves the dialog as it
 * was. The dump field and the busy probe read the same LocalAppStore and report null or not busy
 * when there is none.
 */
#include "services/purchases/StoreAutomation.h"

#include <fmt/format.h>
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "services/purchases/LocalAppStore.h"
#include "services/purchases/PurchaseDialog.h"

namespace services {
namespace {
constexpr const char* kUsage = "purchase takes buy, cancel, duplicate or fail REASON";

std::optional<PurchaseAnswer> ParseCommand(engine::CommandContext& ctx) {
    const std::string& word = ctx.arg(0);
    const bool fail = word == "fail";
    // The count depends on the word: "buy now" passes ExpectArgs(1, 2) but fails here, and arg(1)
    // is read below only when it was given.
    if (ctx.argCount() != (fail ? 2u : 1u) ||
        (!fail && word != "buy" && word != "cancel" && word != "duplicate")) {
        ctx.Fail(kUsage);
        return std::nullopt;
    }
    // Parse also takes bare reason names; the check above has already turned those away.
    if (!fail) return PurchaseAnswer::Parse(word);
    auto reason = ValueOf(kPurchaseFailureNames, ctx.arg(1));
    if (!reason) {
        ctx.Fail(fmt::format("\"{}\" is not a purchase failure reason", ctx.arg(1)));
        return std::nullopt;
    }
    return PurchaseAnswer{*reason};
}

void PurchaseCommand(engine::CommandContext& ctx) {
    if (!ctx.ExpectArgs(1, 2)) return;
    auto answer = ParseCommand(ctx);
    if (!answer) return;
    if (!engine::Engine::Current().Single<LocalAppStore>().AnswerDialog(*answer))
        ctx.Fail("no purchase dialog is on screen");
}
}  // namespace

void RegisterStoreAutomation() {
    engine::Automation::RegisterCommand("purchase", PurchaseCommand);
    engine::Automation::AddDumpField(
        "purchaseDialog",
        []() -> nlohmann::json {
            auto* store = engine::Engine::Current().TrySingle<LocalAppStore>();
            auto product = store ? store->dialogProduct() : std::nullopt;
            return product ? nlohmann::json(*product) : nlohmann::json();
        },
        true);
    engine::Automation::AddBusyProbe("store", [] {
        auto* store = engine::Engine::Current().TrySingle<LocalAppStore>();
        if (!store) return false;
        return store->busy();
    });
}

}  // namespace services
