#pragma once
#include <map>
#include <memory>
#include <vector>
#include "engine/routine/Routine.h"
#include "game/core/PopupKey.h"
#include "game/popup/BasePopup.h"
#include "game/popup/PopupRegistry.h"

namespace engine {
class Animator;
class CanvasGroup;
class Component;
class Node;
}  // namespace engine

namespace Vexbrook {

// Owns the popup holder (the backdrop with its "Container") and every popup of its scene, and
// shows them one at a time in the order they were asked for. The popup at the head of the queue
// is the one on screen; a popup opened while another shows waits until every popup ahead of it
// has closed, and the backdrop stays up for the whole chain.
class PopupManager {
public:
    virtual ~PopupManager();
    // The manager of the scene being played (the latest one made), or nullptr.
    static PopupManager* Active() { return active; }
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    engine::Node* Container() const { return container; }
    engine::Node* PopupHolder() const { return popupHolder; }
    // A popup may stop touches to every popup while it changes something under them.
    engine::CanvasGroup* GroupHolder = nullptr;

    // nullptr, with an error line, for a key this scene does not have.
    BasePopup* GetPopup(PopupKey key) const;
    template <class T>
    T* GetPopup(PopupKey key) const {
        return dynamic_cast<T*>(GetPopup(key));
    }
    bool HasPopup(PopupKey key) const { return dictPopup.count(key) > 0; }

    void Open(PopupKey key);
    // Closes the popup at the head of the queue, whoever asks.
    void Close();
    // Takes every popup off screen at once, without animations or hooks (a fresh start).
    void CloseAll();

    // The queue, head first: the popup being shown, opening or closing, then those waiting.
    const std::vector<PopupKey>& OpeningKeys() const { return listOpeningKey; }
    // The popup on screen (opening, shown or closing), or NONE.
    PopupKey ShownKey() const;
    // A popup is opening or closing.
    bool Animating() const;

protected:
    // The holder is instantiated under canvas; routines run on mono.
    PopupManager(engine::Component* mono, engine::Node* canvas);
    // The concrete manager's constructor ends with this: it creates the popups and hides the holder.
    void Build();

    virtual void AddPopups() = 0;
    virtual void BeforeOpenPopup() = 0;
    virtual void AfterClosePopup() = 0;

    // Creates the popups registered for this kind of scene, in the order given.
    void AddRegistered(PopupScene scene, const std::vector<PopupKey>& order);

    engine::Component* mono;
    engine::Node* popupHolder = nullptr;
    engine::Node* container = nullptr;
    std::map<PopupKey, std::unique_ptr<BasePopup>> dictPopup;
    engine::Animator* animator = nullptr;
    float openLength = 0;
    float closeLength = 0;
    std::vector<PopupKey> listOpeningKey;

private:
    static PopupManager* active;
    engine::Routine OpenRoutine(PopupKey key);
    engine::Routine CloseRoutine(PopupKey key);
    void StartOpen(PopupKey key);
    // Keeps the handles of the routines still running, for CloseAll.
    void Track(engine::RoutineHandle handle);
    void SetTrigger(const char* trigger);
    void PlaySound(const char* name);
    std::vector<engine::RoutineHandle> running;
};

}  // namespace Vexbrook
