/*
 * Defines why a store start or a purchase can fail, a name table for each, and the result of a
 * purchase. ToString reads the tables from reason to name, and the purchase table is also read
 * from name to reason by the code that parses answers. A new enumerator needs its own row, as
 * nothing here ties an enum to its table.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>
#include "services/device/EnumNames.h"

namespace services {

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

inline constexpr std::pair<InitializationFailureReason, const char*> kInitializationFailureNames[] = {
    {InitializationFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    {InitializationFailureReason::AppNotKnown, "AppNotKnown"},
};

inline const char* ToString(InitializationFailureReason reason) {
    return NameOf(kInitializationFailureNames, reason);
}

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// These texts are also input: the `purchase fail` command and PurchaseAnswer::Parse look them up,
// so changing a name changes what scripts must write.
inline constexpr std::pair<PurchaseFailureReason, const char*> kPurchaseFailureNames[] = {
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
};

inline const char* ToString(PurchaseFailureReason reason) {
    return NameOf(kPurchaseFailureNames, reason);
}

// How a purchase ended: bought (with the store's transaction id) or failed for a reason. A
// cancel by the player is the failure UserCancelled.
struct PurchaseResult {
    std::string productId;
    std::string transactionId;
    // Empty means bought. A default-constructed result therefore counts as succeeded, and every
    // failing path must set this.
    std::optional<PurchaseFailureReason> failure;
    bool succeeded() const { return !failure; }
};

}  // namespace services
