#pragma once
#include <string>
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class SettingsReader;

// The base of widgets the player presses: it tracks the pointer and the selection, and shows
// its state (normal, highlighted, pressed, selected, disabled) by tinting its target graphic
// (the Graphic on its own node unless another is given). A widget is interactable when its own
// flag is set and no canvas group above it forbids interaction.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };

    ColorBlock colors;
    Transition transition = Transition::ColorTint;

    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // Makes it the selected object of the event system.
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes the widget is not told about (a canvas group turning interaction off).
    void Update() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    // Shows a state; derived widgets may show more (every graphic inside a button, say).
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);
    // "interactable", "transition", "normalColor" ... "disabledColor", "colorMultiplier",
    // "fadeDuration" and "target" (the path of the node whose graphic is tinted).
    void ConfigureSelectable(const SettingsReader& settings);

private:
    Graphic* target_ = nullptr;
    HostToken targetLife_;
    std::string targetPath_;
    mutable CanvasGroup::Chain groups_;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool shownOnce_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine
