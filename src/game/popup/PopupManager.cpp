/*
 * Shows popups one after another from a queue of keys whose front is the current one. Open appends
 * a key and starts it only if the queue was empty; Close removes the front key and starts
 * CloseRoutine, which ends by opening the next key or hiding the holder. Both routines run on the
 * mono component and are tracked so that CloseAll can stop them. A derived class fills dictPopup
 * through AddPopups and must call Build before anything is opened.
 */
#include "game/popup/PopupManager.h"

#include <algorithm>
#include "engine/assets/Templates.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

PopupManager* PopupManager::active = nullptr;

PopupManager::PopupManager(engine::Component* mono, engine::Node* canvas) : mono(mono) {
    active = this;
    popupHolder = engine::Templates::Instantiate("Popup/PopupHolder", canvas);
    if (!popupHolder) {
        engine::Log::Error("popups: \"Popup/PopupHolder\" did not load; popups show without a backdrop");
        // A plain node stands in for the holder, so the rest of the class can rely on popupHolder
        // being set.
        popupHolder = canvas->CreateChild("PopupHolder");
    }
    container = KeshCore::TransformUtils::GetTransformRecursive(popupHolder, "Container");
    if (!container) {
        engine::Log::Error("popups: the holder has no \"Container\"; popups go on the holder itself");
        container = popupHolder;
    }
    GroupHolder = container->GetComponent<engine::CanvasGroup>();
    if (!GroupHolder) GroupHolder = container->AddComponent<engine::CanvasGroup>();
    animator = popupHolder->GetComponent<engine::Animator>();
    if (animator && animator->controller()) {
        for (const auto& [name, state] : animator->controller()->states()) {
            if (!state.clip) continue;
            const std::string& clip = state.clip->name();
            // The waits in the two routines follow the real clip lengths, matched by the end of
            // the clip name; without a match the length keeps its initial value.
            if (clip.ends_with("OpenPopup")) openLength = state.clip->length();
            if (clip.ends_with("ClosePopup")) closeLength = state.clip->length();
        }
    }
}

PopupManager::~PopupManager() {
    // A newer manager may already have taken over the pointer, and it must not be cleared by the
    // older one's end.
    if (active == this) active = nullptr;
}

void PopupManager::Build() {
    AddPopups();
    // Hidden only after the popups are built; OpenRoutine switches the holder on.
    popupHolder->SetActive(false);
}

void PopupManager::AddRegistered(PopupScene scene, const std::vector<PopupKey>& order) {
    for (PopupKey key : order) {
        const PopupRegistry::Factory* make = PopupRegistry::Find(scene, key);
        // A key without a factory is skipped, so HasPopup has to be asked before a listed key is
        // opened.
        if (!make) {
            engine::Log::Debugf("popups: {} is not part of this build", PopupKeyName(key));
            continue;
        }
        dictPopup[key] = (*make)(this);
    }
}

BasePopup* PopupManager::GetPopup(PopupKey key) const {
    auto it = dictPopup.find(key);
    if (it != dictPopup.end()) return it->second.get();
    engine::Log::Errorf("popups: no popup {} in this scene", PopupKeyName(key));
    return nullptr;
}

PopupKey PopupManager::ShownKey() const {
    // Close drops the key before its animation ends, so a popup that is still closing is no longer
    // reported here; Animating covers that time.
    return listOpeningKey.empty() ? PopupKey::NONE : listOpeningKey.front();
}

bool PopupManager::Animating() const {
    auto& routines = engine::Engine::Current().routines();
    return std::any_of(running.begin(), running.end(),
                       [&](engine::RoutineHandle h) { return routines.IsRunning(h); });
}

void PopupManager::Open(PopupKey key) {
    if (!HasPopup(key)) {
        engine::Log::Errorf("popups: cannot open {}: this scene has no such popup", PopupKeyName(key));
        return;
    }
    listOpeningKey.push_back(key);
    // Any other size means a popup is ahead in the queue, and CloseRoutine will start this one in
    // its turn.
    if (listOpeningKey.size() != 1) return;
    BeforeOpenPopup();
    StartOpen(key);
    SetTrigger("FadeIn");
}

void PopupManager::Close() {
    if (listOpeningKey.empty()) return;
    PopupKey key = listOpeningKey.front();
    // Removed before the routine starts, so CloseRoutine can tell from the queue whether another
    // popup follows.
    listOpeningKey.erase(listOpeningKey.begin());
    Track(mono->StartRoutine(CloseRoutine(key)));
}

void PopupManager::CloseAll() {
    // The routines are stopped first, or one of them could wake later and show or hide a popup
    // after the cleanup. AfterClosePopup is not called on this path, so the game status stays as
    // it was.
    for (engine::RoutineHandle h : running) mono->StopRoutine(h);
    running.clear();
    listOpeningKey.clear();
    for (auto& [key, popup] : dictPopup)
        if (popup->Popup()->activeSelf()) popup->OnStop();
    popupHolder->SetActive(false);
}

void PopupManager::StartOpen(PopupKey key) {
    Track(mono->StartRoutine(OpenRoutine(key)));
}

void PopupManager::Track(engine::RoutineHandle handle) {
    auto& routines = engine::Engine::Current().routines();
    // Finished handles are dropped at each new start, which keeps the list from growing.
    std::erase_if(running, [&](engine::RoutineHandle h) { return !routines.IsRunning(h); });
    if (handle) running.push_back(handle);
}

engine::Routine PopupManager::OpenRoutine(PopupKey key) {
    BasePopup* popup = dictPopup.at(key).get();
    popupHolder->SetActive(false);
    popupHolder->SetActive(true);
    SetTrigger("Open");
    popup->OnStart();
    PlaySound("popup-show");
    // Counts down by frame time: a length of 0.25 with frames of 0.1 waits three frames, and a
    // length of zero does not wait.
    for (float t = openLength; t > 0; t -= engine::Engine::Current().time().deltaTime)
        co_await engine::NextFrame{};
    // The close button comes on only now, after the opening animation.
    popup->SetActiveBtnClose(true);
    popup->AfterStart();
}

engine::Routine PopupManager::CloseRoutine(PopupKey key) {
    BasePopup* popup = dictPopup.at(key).get();
    SetTrigger("Close");
    // The backdrop fades only when nothing follows; between two queued popups it stays.
    if (listOpeningKey.empty()) SetTrigger("FadeOut");
    popup->SetActiveBtnClose(false);
    PlaySound("popup-hide");
    for (float t = closeLength; t > 0; t -= engine::Engine::Current().time().deltaTime)
        co_await engine::NextFrame{};
    popup->OnStop();
    if (listOpeningKey.empty()) {
        // Only the end of the whole chain reaches this branch, which is what lets a paused run
        // resume.
        popupHolder->SetActive(false);
        AfterClosePopup();
    } else {
        StartOpen(listOpeningKey.front());
    }
}

void PopupManager::SetTrigger(const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void PopupManager::PlaySound(const char* name) {
    // Without a game manager popups open and close silently.
    if (GameManager* g = GameManager::Instance()) g->PlaySound(name);
}

}  // namespace Vexbrook
