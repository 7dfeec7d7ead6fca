#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "services/purchases/Product.h"
#include "services/purchases/PurchaseResult.h"

namespace services {

class StandInStage;

// The answer to a purchase dialog: bought (no failure) or a failure; Cancel is UserCancelled.
struct PurchaseAnswer {
    std::optional<PurchaseFailureReason> failure;

    // "buy", "cancel", "duplicate" or the name of a failure reason ("PaymentDeclined").
    static std::optional<PurchaseAnswer> Parse(std::string_view text);
};

// The store's confirm dialog over the game: "Test store", the product's title and price, Buy
// ("btnPurchaseBuy") and Cancel ("btnPurchaseCancel"). It answers once and closes. With a preset
// answer (tests) it answers by itself on its first frame.
class PurchaseDialog : public engine::Component {
public:
    static PurchaseDialog* Open(StandInStage& stage, const Product& product,
                                std::optional<PurchaseAnswer> preset);

    std::function<void(const PurchaseAnswer&)> onAnswer;

    const std::string& productId() const { return productId_; }
    bool answersItself() const { return preset_.has_value(); }
    void Answer(const PurchaseAnswer& answer);

    void Update() override;

private:
    void Setup(const Product& product, std::optional<PurchaseAnswer> preset);

    std::string productId_;
    std::optional<PurchaseAnswer> preset_;
    bool answered_ = false;
};

}  // namespace services
