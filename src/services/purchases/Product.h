#pragma once
#include <string>

namespace services {

enum class ProductType { Consumable, NonConsumable, Subscription };

// A product as the game registers it with the store.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A product of the store's catalogue, with the store's own title and price text.
struct Product {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string title;
    std::string priceText;
};

}  // namespace services
