#pragma once
#include <string>
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Vexbrook {

// A price text that follows the app store: filled at once when the store is up, else as soon as
// it comes up (the store may answer after the scene was built), and again on every Refresh (each
// opening of its popup). Lives no longer than life, the screen that shows it.
class StorePriceText {
public:
    StorePriceText(engine::Text* text, std::string productId, const engine::HostToken& life);

    void Refresh() const;

private:
    engine::Text* text;
    std::string productId;
};

}  // namespace Vexbrook
