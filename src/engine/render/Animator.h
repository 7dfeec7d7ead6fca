#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/core/Component.h"
#include "engine/render/AnimatorBindings.h"
#include "engine/render/AnimatorController.h"

namespace engine {

// Components on an animator's node that want its clip events ("events": [{ "function": ... }]).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& function) = 0;
};

// Plays the named states of a controller, stepped by scaled frame time. Template settings:
// { "type": "Animator", "controller": "anim/ButtonShake" } or an inline controller
// ({ "default": ..., "states": {...}, "triggers": {...} }), and an optional "speed".
// A node that is deactivated starts over in its default state when it comes back.
class Animator : public Component {
public:
    float speed = 1;
    // Called after the receivers on the node, for each event.
    std::function<void(const std::string&)> onEvent;

    void Configure(const nlohmann::json& settings) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void Play(const std::string& state, float normalizedTime = 0);
    // Taken at the next step: the trigger's state plays, from any state.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;

    // "" while idle.
    const std::string& currentState() const;
    // Loops done plus the share of the current one; 1 once a non-looping state has ended.
    float normalizedTime() const;
    // A state with a clip runs: looping, or not yet at its end.
    bool isPlaying() const;
    // The length in seconds of a state's clip or of a clip by path; 0 and a log line if unknown.
    float GetClipLength(const std::string& clipOrStateName) const;
    // Every animated property back to its value at the first binding; the default state restarts.
    void Rebind();

    // One step of dt seconds (scaled); the engine calls it with the frame's delta time.
    void Update(float dt);

private:
    void EnsureBound();
    void Enter(const AnimatorState* state, float normalizedTime);
    // Idle; anything iterating the old state notices through playSerial_.
    void Stop();
    void PlayDefault();
    void TakeTrigger();
    // Plays dt seconds of the current state; true when a non-looping one ended and handed over,
    // dt then the seconds left for the next state. (Not an optional: it runs for every animator
    // every frame, and the optional came back through memory.)
    bool Advance(float& dt);
    // Fires the events in [from, to] (from excluded once it has been reached); false when an
    // event handler started another state or stopped playback.
    bool FireEvents(float from, float to);
    void Dispatch(const std::string& function);
    void Sample();
    float length() const;
    float rate() const;
    std::string owner() const;

    std::shared_ptr<const AnimatorController> controller_;
    AnimatorBindings bindings_;
    bool needsBind_ = false;
    const AnimatorState* state_ = nullptr;
    float time_ = 0;        // seconds into the current loop
    int loops_ = 0;         // loops completed
    bool atStart_ = false;  // the events at time_ have not fired yet
    unsigned playSerial_ = 0;
    std::vector<std::string> triggers_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, bool> bools_;
};

}  // namespace engine
