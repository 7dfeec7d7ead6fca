#include "game/meta/StorePriceText.h"

#include "game/meta/IAPController.h"
#include "game/ui/ExtensionMethod.h"

namespace Vexbrook {
namespace {
void Fill(engine::Text* text, const std::string& productId) {
    KeshCore::ExtensionMethod::SetString(text, IAPController::Instance().GetLocalizedPriceString(productId));
}
}  // namespace

StorePriceText::StorePriceText(engine::Text* text, std::string productId, const engine::HostToken& life)
    : text(text), productId(std::move(productId)) {
    // The wait keeps copies: this object may move (kept in a list) before the store answers.
    IAPController::Instance().WhenInitialized(life, [text, id = this->productId] { Fill(text, id); });
}

void StorePriceText::Refresh() const {
    Fill(text, productId);
}

}  // namespace Vexbrook
