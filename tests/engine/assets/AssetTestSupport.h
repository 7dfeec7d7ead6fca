#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderContext.h"

// A component that templates can name ("TestProbe"): it records what it saw at each hook, has a
// colour for animators to drive and takes animation events.
class TestProbe : public engine::Component, public engine::Tintable, public engine::AnimationEventReceiver {
public:
    static inline int built = 0;
    TestProbe() { ++built; }

    std::string tag;
    bool configuredAtAwake = false;
    int descendantsAtAwake = -1;
    engine::Vec3 positionAtEnable;
    int enables = 0;
    std::vector<std::string> events;
    engine::Color tint = engine::Color::White();

    void Configure(const nlohmann::json& settings) override { tag = settings.value("tag", ""); }
    void Awake() override {
        configuredAtAwake = !tag.empty();
        descendantsAtAwake = Count(node()) - 1;
    }
    void OnEnable() override {
        ++enables;
        positionAtEnable = node()->position();
    }
    engine::Color color() const override { return tint; }
    void setColor(engine::Color c) override { tint = c; }
    void OnAnimationEvent(const std::string& function) override { events.push_back(function); }

private:
    static int Count(const engine::Node* n) {
        int total = 1;
        for (int i = 0; i < n->childCount(); ++i) total += Count(n->child(i));
        return total;
    }
};

// The warnings and errors written since the last call, one text.
inline std::string TakeLog() {
    std::string text;
    for (const auto& line : engine::Log::TakeLines())
        if (line.level >= engine::LogLevel::Warning) text += line.text + "\n";
    return text;
}
