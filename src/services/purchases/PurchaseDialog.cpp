/*
 * Builds the purchase dialog on a stage, fills in the product's texts and turns a button press or
 * a preset answer into one call of onAnswer. Open returns with onAnswer still empty, so the caller
 * has to set it before the first Update or press, or the answer is lost. All paths meet in Answer,
 * which lets only the first through.
 */
#include "services/purchases/PurchaseDialog.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/device/StandInStage.h"

namespace services {
namespace {
void SetText(engine::Node* root, const char* name, const std::string& text) {
    if (auto* t = engine::FindChild<engine::Text>(root, name)) t->text = text;
}

void OnClick(engine::Node* root, const char* name, std::function<void()> fn) {
    if (auto* b = engine::FindChild<engine::Button>(root, name)) b->onClick.AddListener(std::move(fn));
}
}  // namespace

std::optional<PurchaseAnswer> PurchaseAnswer::Parse(std::string_view text) {
    if (text == "buy") return PurchaseAnswer{};
    if (text == "cancel") return PurchaseAnswer{PurchaseFailureReason::UserCancelled};
    if (text == "duplicate") return PurchaseAnswer{PurchaseFailureReason::DuplicateTransaction};
    // "cancel" and "UserCancelled" give the same answer, the second by way of this table.
    if (auto reason = ValueOf(kPurchaseFailureNames, text)) return PurchaseAnswer{*reason};
    return std::nullopt;
}

PurchaseDialog* PurchaseDialog::Open(StandInStage& stage, const Product& product,
                                     std::optional<PurchaseAnswer> preset) {
    auto* dialog = stage.Open("Services/PurchaseDialog", "PurchaseDialog")->AddComponent<PurchaseDialog>();
    dialog->Setup(product, std::move(preset));
    return dialog;
}

void PurchaseDialog::Setup(const Product& product, std::optional<PurchaseAnswer> preset) {
    productId_ = product.id;
    preset_ = std::move(preset);
    SetText(node(), "txtProductTitle", product.title);
    SetText(node(), "txtProductPrice", product.priceText);
    OnClick(node(), "btnPurchaseBuy", [this] { Answer({}); });
    OnClick(node(), "btnPurchaseCancel", [this] { Answer({PurchaseFailureReason::UserCancelled}); });
}

void PurchaseDialog::Update() {
    if (preset_) Answer(*preset_);
}

void PurchaseDialog::Answer(const PurchaseAnswer& answer) {
    if (answered_) return;
    // Set before onAnswer runs, so a handler that calls Answer again, or a second press before the
    // node is gone, changes nothing.
    answered_ = true;
    engine::Destroy(node());
    if (onAnswer) onAnswer(answer);
}

}  // namespace services
