/*
 * Turns a JSON description into a set of named states and the triggers that lead to them. Parse
 * reads the states first, then the default and the triggers, and CheckLinks finally clears names
 * that match no state. Links are kept as names and looked up in states_ on demand. The caller gets
 * the result as a pointer to const, and the state pointers handed out by FindState and
 * TriggerTarget point into it, so they must not outlive it.
 */
#include "engine/render/AnimatorController.h"

#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/render/AnimatorLibrary.h"

namespace engine {

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& desc,
                                                                    const std::string& name) {
    // The end() used for a non-object is only a placeholder: the next test checks is_object()
    // first and returns before it could be dereferenced.
    auto states = desc.is_object() ? desc.find("states") : desc.end();
    if (!desc.is_object() || states == desc.end() || !states->is_object() || states->empty()) {
        Log::Errorf("animator controller \"{}\": needs \"states\" (an object of named states)", name);
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = name;
    // A bad state costs only itself. If every entry is dropped, the controller is still returned,
    // just without states.
    for (const auto& [stateName, state] : states->items())
        if (!controller->ParseState(stateName, state))
            Log::Warningf("animator controller \"{}\": state \"{}\" dropped (not an object)", name,
                          stateName);
    if (auto d = desc.find("default"); d != desc.end() && d->is_string())
        controller->default_ = d->get<std::string>();
    if (auto triggers = desc.find("triggers"); triggers != desc.end()) controller->ParseTriggers(*triggers);
    // Links are checked last because a state's "next" may name one that is parsed after it.
    controller->CheckLinks();
    return controller;
}

// False only when the description is not an object. An optional setting that is missing or of the
// wrong type keeps the default from AnimatorState.
bool AnimatorController::ParseState(const std::string& stateName, const nlohmann::json& desc) {
    if (!desc.is_object()) return false;
    AnimatorState state;
    state.name = stateName;
    if (auto clip = desc.find("clip"); clip != desc.end()) {
        // A path goes through the library's cache, so states naming the same file share one clip.
        // An inline clip is parsed for this state alone and named after both: controller
        // "ui/Button" with state "Idle" gives "ui/Button#Idle".
        if (clip->is_string())
            state.clip = AnimatorLibrary::Clip(clip->get<std::string>());
        else
            state.clip = AnimationClip::Parse(*clip, name_ + "#" + stateName);
        // The state stays, empty, so the states around it still link up.
        if (!state.clip)
            Log::Warningf("animator controller \"{}\": state \"{}\" has no usable clip", name_, stateName);
    }
    if (auto loop = desc.find("loop"); loop != desc.end() && loop->is_boolean())
        state.loop = loop->get<bool>();
    if (auto speed = desc.find("speed"); speed != desc.end() && speed->is_number())
        state.speed = speed->get<float>();
    if (auto p = desc.find("speedParam"); p != desc.end() && p->is_string())
        state.speedParam = p->get<std::string>();
    if (auto next = desc.find("next"); next != desc.end() && next->is_string())
        state.next = next->get<std::string>();
    states_[stateName] = std::move(state);
    return true;
}

void AnimatorController::ParseTriggers(const nlohmann::json& list) {
    if (!list.is_object()) {
        Log::Warningf("animator controller \"{}\": \"triggers\" must map trigger names to states", name_);
        return;
    }
    for (const auto& [trigger, target] : list.items()) {
        if (target.is_string())
            triggers_[trigger] = target.get<std::string>();
        else
            Log::Warningf("animator controller \"{}\": trigger \"{}\" must name a state", name_, trigger);
    }
}

// Names that lead nowhere are dropped here, once, rather than failing at play time.
void AnimatorController::CheckLinks() {
    // An empty name means no link was given, so it does not count as missing.
    auto missing = [this](const std::string& state) { return !state.empty() && !states_.count(state); };
    if (missing(default_)) {
        Log::Warningf("animator controller \"{}\": default state \"{}\" does not exist", name_, default_);
        default_.clear();
    }
    for (auto& [stateName, state] : states_)
        if (missing(state.next)) {
            Log::Warningf("animator controller \"{}\": state \"{}\" goes on to missing \"{}\"", name_,
                          stateName, state.next);
            // With the name cleared the state simply has no successor; its own clip and settings
            // stay usable.
            state.next.clear();
        }
    std::erase_if(triggers_, [&](const auto& t) {
        if (!missing(t.second)) return false;
        Log::Warningf("animator controller \"{}\": trigger \"{}\" leads to missing \"{}\"", name_, t.first,
                      t.second);
        return true;
    });
}

// Map elements keep their address, so the pointer stays good for the life of the controller.
const AnimatorState* AnimatorController::FindState(const std::string& state) const {
    auto it = states_.find(state);
    return it == states_.end() ? nullptr : &it->second;
}

const AnimatorState* AnimatorController::TriggerTarget(const std::string& trigger) const {
    auto it = triggers_.find(trigger);
    return it == triggers_.end() ? nullptr : FindState(it->second);
}

}  // namespace engine
