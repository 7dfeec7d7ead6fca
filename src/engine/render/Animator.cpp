/*
 * Plays a controller's states on a node. Each update takes at most one trigger, moves the current
 * state's time on, fires the events it passes and applies the pose. Enter and Stop are the two
 * places that change state_, and both raise playSerial_. Event handlers and poses can call back
 * into the animator, so the code around them compares the serial and gives way when it has
 * changed.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/AnimatorLibrary.h"

namespace engine {
namespace {
// Bounds on one step, so zero-length chains or a huge step cannot spin.
constexpr int kMaxHandovers = 8;
constexpr int kMaxWraps = 64;
}  // namespace

void Animator::Configure(const nlohmann::json& settings) {
    if (auto s = settings.find("speed"); s != settings.end() && s->is_number()) speed = s->get<float>();
    if (auto c = settings.find("controller"); c != settings.end() && c->is_string()) {
        SetController(AnimatorLibrary::Controller(c->get<std::string>()));
    } else if (settings.contains("states")) {
        SetController(AnimatorController::Parse(settings, owner() + " (inline)"));
    } else {
        Log::Warningf("animator on \"{}\": no \"controller\" or \"states\"; it stays idle", owner());
    }
}

void Animator::Awake() {
    EnsureBound();
}

void Animator::OnEnable() {
    // A state kept through a pause goes on from where it was.
    if (!state_) PlayDefault();
}

void Animator::OnDisable() {
    // Only a deactivated node forgets its state; a disabled animator just pauses.
    if (node() && !node()->activeInHierarchy()) Stop();
}

void Animator::Update() {
    Update(Engine::Current().time().deltaTime);
}

// state_ points into the controller being replaced, so Stop must clear it before anything reads
// it. Waiting triggers are dropped too, while float and bool parameters stay.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Stop();
    triggers_.clear();
    needsBind_ = controller_ != nullptr;
    // An animator already running (made in code) starts at once; one being built waits for OnEnable.
    if (isActiveAndEnabled()) PlayDefault();
}

// Binds once for each controller set, and waits while there is no node. SetController raises
// needsBind_ only for a non-null controller, which the dereference below relies on.
void Animator::EnsureBound() {
    if (!needsBind_ || !node()) return;
    needsBind_ = false;
    bindings_.Bind(node(), *controller_);
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) {
        Log::Warningf("animator on \"{}\": no state \"{}\" to play", owner(), state);
        return;
    }
    EnsureBound();
    Enter(s, normalizedTime);
}

void Animator::Enter(const AnimatorState* state, float normalizedTime) {
    state_ = state;
    ++playSerial_;
    atStart_ = true;
    // length() reads state_, so this has to come after the assignment above.
    float len = length();
    if (state->loop) {
        // The whole part is the loops already passed, the rest the place in the clip: 2.25 on a 4
        // s clip gives loops_ 2 and time_ 1. Without looping the same value is clamped to the end,
        // 4 s.
        loops_ = int(std::floor(std::max(normalizedTime, 0.f)));
        time_ = (std::max(normalizedTime, 0.f) - float(loops_)) * len;
    } else {
        loops_ = 0;
        time_ = std::clamp(normalizedTime, 0.f, 1.f) * len;
    }
}

void Animator::Stop() {
    state_ = nullptr;
    ++playSerial_;
}

void Animator::PlayDefault() {
    const AnimatorState* s = controller_ ? controller_->FindState(controller_->defaultState()) : nullptr;
    if (!s) return;
    EnsureBound();
    Enter(s, 0);
}

void Animator::SetTrigger(const std::string& name) {
    if (!controller_ || !controller_->TriggerTarget(name)) {
        Log::Warningf("animator on \"{}\": no trigger \"{}\"", owner(), name);
        return;
    }
    // A trigger set again before it is taken counts once and keeps its place in the order.
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(triggers_, name);
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const std::string& Animator::currentState() const {
    static const std::string idle;
    return state_ ? state_->name : idle;
}

float Animator::normalizedTime() const {
    if (!state_) return 0;
    float len = length();
    // With no length to divide by, a looping state stays at 0 and any other counts as finished.
    if (len <= 0) return state_->loop ? 0.f : 1.f;
    return float(loops_) + time_ / len;
}

bool Animator::isPlaying() const {
    return state_ && state_->clip && (state_->loop || time_ < length());
}

float Animator::GetClipLength(const std::string& clipOrStateName) const {
    if (controller_) {
        if (const AnimatorState* s = controller_->FindState(clipOrStateName))
            return s->clip ? s->clip->length() : 0.f;
        // State names win over clip names, and a clip is found only if some state of this
        // controller uses it.
        std::string clipName = AnimatorLibrary::Normalize(clipOrStateName);
        for (const auto& [name, s] : controller_->states())
            if (s.clip && s.clip->name() == clipName) return s.clip->length();
    }
    Log::Warningf("animator on \"{}\": no state or clip \"{}\"; its length is 0", owner(), clipOrStateName);
    return 0;
}

void Animator::Rebind() {
    EnsureBound();
    bindings_.Restore(node());
    triggers_.clear();
    // PlayDefault leaves things as they are when there is no default state; without this the old
    // state would play on.
    Stop();
    PlayDefault();
}

void Animator::Update(float dt) {
    if (!enabled()) return;
    // Taken before the state check, so a trigger can wake an idle animator, and the state it
    // enters gets this step's time.
    TakeTrigger();
    if (!state_) return;
    // Advance takes dt by reference and returns true after a handover, leaving the time the ended
    // state did not use. The next state spends it in the same frame; whatever remains after the
    // last handover allowed is dropped.
    for (int i = 0; i < kMaxHandovers; ++i)
        if (!Advance(dt)) break;
    Sample();
}

void Animator::TakeTrigger() {
    if (triggers_.empty() || !controller_) return;
    // One trigger per update; the others wait for later ones. Copied because the erase destroys
    // the original.
    std::string trigger = triggers_.front();
    triggers_.erase(triggers_.begin());
    if (const AnimatorState* target = controller_->TriggerTarget(trigger)) {
        EnsureBound();
        Enter(target, 0);
    }
}

bool Animator::Advance(float& dt) {
    float len = length();
    float r = rate();
    float target = time_ + std::max(dt, 0.f) * r;
    if (state_->loop && len > 0) {
        // From 0.75 s in a 1 s loop, a step of 0.5 s makes target 1.25: events up to 1 fire,
        // target falls to 0.25, and the next stretch starts at 0. Setting atStart_ lets an event
        // at time 0 fire on each lap.
        for (int wraps = 0; target >= len && wraps < kMaxWraps; ++wraps) {
            if (!FireEvents(time_, len)) return false;
            target -= len;
            time_ = 0;
            ++loops_;
            atStart_ = true;
        }
        // Past the bound the remaining loops pass without their events.
        if (target >= len) target = std::fmod(target, len);
        // After false, time_ may belong to a state a handler entered and must not be overwritten.
        if (FireEvents(time_, target)) time_ = target;
        return false;
    }
    float end = std::min(target, len);
    if (!FireEvents(time_, end)) return false;
    time_ = end;
    if (state_->loop || target < len || state_->next.empty()) return false;
    // The ended clip leaves its last pose on what the next one does not drive.
    unsigned serial = playSerial_;
    Sample();
    if (playSerial_ != serial) return false;  // the pose deactivated the node
    // Turns leftover clip time back into frame time: at rate 2, a target 0.5 s past the end leaves
    // 0.25 s. At rate 0 nothing is left to pass on.
    dt = r > 0 ? (target - len) / r : 0.f;
    Enter(controller_->FindState(state_->next), 0);
    return true;
}

// Fires the events after from, up to and including to, so steps that meet at 0.5 fire an event
// there once. from itself counts only at the start of a state or lap; a state held at its end
// therefore does not repeat its last event. Returns false as soon as a handler has changed or
// stopped the state.
bool Animator::FireEvents(float from, float to) {
    bool includeFrom = atStart_;
    // Cleared before any handler runs, because one that enters a state sets it again for that
    // state.
    atStart_ = false;
    // Most clips have no events: no reference taken for them.
    if (!state_->clip || state_->clip->events().empty()) return true;
    // Held here: a handler may swap the controller, and with it this clip.
    std::shared_ptr<const AnimationClip> clip = state_->clip;
    unsigned serial = playSerial_;
    for (const auto& e : clip->events()) {
        if (e.time < from || e.time > to || (e.time == from && !includeFrom)) continue;
        Dispatch(e.function);
        if (playSerial_ != serial) return false;
    }
    return true;
}

// Receivers on the node hear the event first, then onEvent. All of them are told even if an
// earlier one changes the state.
void Animator::Dispatch(const std::string& function) {
    const auto& components = node()->components();
    // By index: a handler may add components to the node.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isDestroying()) continue;
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) receiver->OnAnimationEvent(function);
    }
    if (onEvent) {
        auto callback = onEvent;  // a handler may replace onEvent
        callback(function);
    }
}

void Animator::Sample() {
    if (!state_ || !state_->clip) return;
    // The clip and time are held here because a curve may deactivate the node, and OnDisable then
    // clears state_ in the middle of this loop.
    std::shared_ptr<const AnimationClip> clip = state_->clip;
    float t = time_;
    for (const auto& curve : clip->curves()) AnimatorBindings::Apply(node(), curve, t);
}

// No state or no clip counts as length 0, so a state without a clip that does not loop hands over
// to its next one at once.
float Animator::length() const {
    return state_ && state_->clip ? state_->clip->length() : 0.f;
}

float Animator::rate() const {
    float multiplier = 1;
    if (!state_->speedParam.empty()) {
        // An unset parameter leaves the state at its own speed.
        auto it = floats_.find(state_->speedParam);
        if (it != floats_.end()) multiplier = it->second;
    }
    // The three factors multiply: 2, 0.5 and 3 give 3. A negative product becomes 0, so a state
    // stands still rather than running backwards.
    return std::max(0.f, speed * state_->speed * multiplier);
}

std::string Animator::owner() const {
    return node() ? node()->name() : "?";
}

BRICKMOOR_REGISTER_COMPONENT(Animator);

}  // namespace engine
