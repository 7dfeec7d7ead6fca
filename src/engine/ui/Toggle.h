#pragma once
#include <string>
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off switch: a click flips it, and its graphic (the child "Checkmark" unless another is
// given) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells onValueChanged when the value changes.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const;

    void Awake() override;
    void OnPointerClick(PointerEventData& data) override;
    // "isOn", "graphic" (a path) and the selectable's settings.
    void Configure(const nlohmann::json& settings) override;

private:
    void ShowGraphic();

    bool isOn_ = false;
    std::string graphicPath_ = "Checkmark";
    Graphic* graphic_ = nullptr;
    HostToken graphicLife_;
};

}  // namespace engine
