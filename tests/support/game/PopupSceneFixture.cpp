/*
 * Drives popups in the playing scene and gathers the analytics they cause. Actions go through the
 * popup manager or an automation script that ends in "idle", so that their effects have settled
 * before a test looks. Parts of a popup are found by name below its node. Events drains the
 * journal into plain JSON, which the other helpers filter or rebuild for comparison.
 */
#include "support/game/PopupSceneFixture.h"

#include <gtest/gtest.h>
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/BasePopup.h"
#include "game/ui/TransformUtils.h"
#include "services/analytics/AnalyticsJournal.h"

namespace testing_support {

void PopupSceneTest::LoadSceneWithNoPopup() {
    LoadPlayingScene();
    game().CloseAllPopups();
    StepFrames(1);
    // The result is dropped on purpose: taking the events here makes the next Events() call start
    // after the load.
    Events();
}

Vexbrook::PopupManager& PopupSceneTest::popups() {
    return *game().PopupManager();
}

engine::Node* PopupSceneTest::PopupNode(Vexbrook::PopupKey key) {
    return popups().GetPopup(key)->Popup();
}

Vexbrook::PopupKey PopupSceneTest::Shown() {
    return popups().ShownKey();
}

void PopupSceneTest::Open(Vexbrook::PopupKey key) {
    popups().Open(key);
    Run("idle");
    // Checked only after the idle wait, so a popup that another one replaced meanwhile fails here.
    ASSERT_EQ(Shown(), key);
}

void PopupSceneTest::Press(const std::string& name) {
    Run("press " + name + "\nidle");
}

void PopupSceneTest::EarnTheVideo() {
    Vexbrook::AdsController::InvokeOnce(Vexbrook::AdsController::Instance().OnUserEarnedRewardAction);
    Run("idle");
}

engine::Node* PopupSceneTest::Find(engine::Node* under, const std::string& name) {
    return KeshCore::TransformUtils::GetTransformRecursive(under, name);
}

std::string PopupSceneTest::TextOf(engine::Node* under, const std::string& name) {
    auto* text = KeshCore::TransformUtils::GetRecursive<engine::Text>(under, name);
    // A missing text gives a marker string, so a comparison fails with a readable message.
    return text ? text->text : "<missing>";
}

std::string PopupSceneTest::TextOf(Vexbrook::PopupKey key, const std::string& name) {
    return TextOf(PopupNode(key), name);
}

engine::Button& PopupSceneTest::ButtonOf(engine::Node* under, const std::string& name) {
    // The named button must exist below the node, as the pointer is dereferenced at once.
    return *KeshCore::TransformUtils::GetRecursive<engine::Button>(under, name);
}

engine::Button& PopupSceneTest::ButtonOf(Vexbrook::PopupKey key, const std::string& name) {
    return ButtonOf(PopupNode(key), name);
}

nlohmann::json PopupSceneTest::Events() {
    nlohmann::json events = engine().Single<services::AnalyticsJournal>().TakeSent();
    // Times differ between runs, and without them an event can equal one built by Event(). The
    // loop variable is a reference, so the erase changes the array itself.
    for (auto& e : events) e.erase("time");
    return events;
}

nlohmann::json PopupSceneTest::Params(Pairs pairs) {
    // Starting from an array makes an event without params give [] and not null. The pairs a=1,
    // b=2 become [["a",1],["b",2]], which keeps order and duplicates where an object would not.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [name, value] : pairs) out.push_back(nlohmann::json::array({name, value}));
    return out;
}

nlohmann::json PopupSceneTest::Event(const std::string& service, const std::string& name, Pairs params) {
    return {{"name", name}, {"params", Params(params)}, {"service", service}};
}

std::vector<std::string> PopupSceneTest::Names(const nlohmann::json& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e["name"]);
    return names;
}

std::vector<nlohmann::json> PopupSceneTest::ParamsOf(const nlohmann::json& events, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : events)
        if (e["name"] == name) out.push_back(e["params"]);
    return out;
}

nlohmann::json PopupSceneTest::EventNamed(const nlohmann::json& events, const std::string& name) {
    for (const auto& e : events)
        if (e["name"] == name) return e;
    return nullptr;
}

}  // namespace testing_support
