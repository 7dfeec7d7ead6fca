/*
 * Keeps one component on a node among the engine's survivors and uses it as a scheduler, a parent
 * for overlays and a teardown signal. After files calls by due time, Update runs those that have
 * come due, and OnDestroy drops the rest before it runs the owners' hooks.
 */
#include "services/device/StandInStage.h"

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace services {
namespace {
constexpr const char* kNodeName = "ServiceStandIns";
// A call due within this of now is due: frame times add up in steps of 1/60 s.
constexpr double kTimeSlack = 1e-9;

double Now() {
    return engine::Engine::Current().time().unscaledTime;
}
}  // namespace

namespace {
engine::Node* Survivors() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? e->survivorsRoot() : nullptr;
}
}  // namespace

StandInStage* StandInStage::Find() {
    engine::Node* survivors = Survivors();
    engine::Node* n = survivors ? survivors->Find(kNodeName) : nullptr;
    // A node being destroyed may still be found by its name but must not be handed out.
    return n && !n->isDestroying() ? n->GetComponent<StandInStage>() : nullptr;
}

StandInStage* StandInStage::Get() {
    if (StandInStage* stage = Find()) return stage;
    engine::Node* survivors = Survivors();
    return survivors ? survivors->CreateChild(kNodeName)->AddComponent<StandInStage>() : nullptr;
}

void StandInStage::After(const void* owner, double seconds, std::function<void()> call) {
    // At 10 s a call for 2 s later is filed under 11.999999999, so frame times that add up to a
    // hair under 12 do not cost it another frame.
    calls_.emplace(Now() + seconds - kTimeSlack, Call{owner, std::move(call)});
}

int StandInStage::pendingCalls(const void* owner) const {
    int n = 0;
    for (const auto& [due, call] : calls_) n += call.owner == owner;
    return n;
}

void StandInStage::OnTeardown(const void* owner, std::function<void()> hook) {
    // Replacing by owner lets a caller register on every use without its hook running twice.
    for (auto& [o, h] : teardown_)
        if (o == owner) {
            h = std::move(hook);
            return;
        }
    teardown_.emplace_back(owner, std::move(hook));
}

engine::Node* StandInStage::Open(const std::string& templatePath, const std::string& name) {
    engine::Node* n = engine::Templates::Instantiate(templatePath, node());
    if (!n) {
        engine::Log::Warningf("stand-ins: \"{}\" cannot be built; \"{}\" works without being seen",
                              templatePath, name);
        n = node()->CreateChild(name);
    }
    n->setName(name);
    return n;
}

void StandInStage::Update() {
    // Taken out first: a call may schedule more.
    std::vector<Call> due;
    const double now = Now();
    while (!calls_.empty() && calls_.begin()->first <= now) {
        due.push_back(std::move(calls_.begin()->second));
        calls_.erase(calls_.begin());
    }
    // What these calls schedule, even with 0 s, waits for the next Update.
    for (Call& c : due) c.fn();
}

void StandInStage::OnDestroy() {
    calls_.clear();
    // Moved out so that a hook that registers again does not change the list being walked.
    auto hooks = std::move(teardown_);
    for (auto& [owner, hook] : hooks) hook();
}

}  // namespace services
