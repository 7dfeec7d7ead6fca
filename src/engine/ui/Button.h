#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A selectable that calls its onClick listeners when clicked (pressed and released over it
// without a drag taking over).
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // What a click does, for the automation driver: onClick when active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& data) override;
    void Configure(const nlohmann::json& settings) override;
};

}  // namespace engine
