#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include "engine/render/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // nullptr: an empty state (nothing moves)
    bool loop = false;
    float speed = 1;
    std::string speedParam;  // a float parameter that multiplies speed, when named
    std::string next;        // played when a non-looping clip ends
};

// An animator's states and triggers:
// { "default": "Idle", "states": { "Idle": { "clip": "<path>", "loop": true, ... } },
//   "triggers": { "Show": "ShowState" } }. A state's clip is a clip path or an inline clip.
class AnimatorController {
public:
    // nullptr and a log line when there are no states; bad entries are dropped with a log line.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& desc,
                                                           const std::string& name);

    const std::string& name() const { return name_; }
    const std::string& defaultState() const { return default_; }
    const std::map<std::string, AnimatorState>& states() const { return states_; }
    const AnimatorState* FindState(const std::string& state) const;
    // The state a trigger leads to; nullptr when the trigger is unknown.
    const AnimatorState* TriggerTarget(const std::string& trigger) const;

private:
    bool ParseState(const std::string& stateName, const nlohmann::json& desc);
    void ParseTriggers(const nlohmann::json& list);
    void CheckLinks();

    std::string name_;
    std::string default_;
    std::map<std::string, AnimatorState> states_;
    std::map<std::string, std::string> triggers_;
};

}  // namespace engine
