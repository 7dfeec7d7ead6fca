#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>
#include "game/core/PopupKey.h"
#include "game/data/DataManager.h"
#include "game/popup/PopupManager.h"
#include "game/ui/TransformUtils.h"
#include "support/game/PlayingSceneFixture.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace testing_support {

// The playing scene seen through its popups: opening them, finding their parts by name, pressing
// their buttons, and the analytics events they send.
class PopupSceneTest : public PlayingSceneTest {
protected:
    // The scene loaded again with no popup up and the analytics sent so far taken away.
    void LoadSceneWithNoPopup();

    Vexbrook::DataManager& data() { return Vexbrook::DataManager::Instance(); }
    Vexbrook::PopupManager& popups();
    template <class P>
    P& Popup(Vexbrook::PopupKey key) {
        return *popups().GetPopup<P>(key);
    }
    engine::Node* PopupNode(Vexbrook::PopupKey key);
    Vexbrook::PopupKey Shown();
    // Opens the popup and waits until its opening has finished.
    void Open(Vexbrook::PopupKey key);
    // Presses a button of the popup on screen and waits for what it set off.
    void Press(const std::string& name);
    // The video asked for last was watched to its end, as the ad network's answer says.
    void EarnTheVideo();

    static engine::Node* Find(engine::Node* under, const std::string& name);
    static std::string TextOf(engine::Node* under, const std::string& name);
    std::string TextOf(Vexbrook::PopupKey key, const std::string& name);
    static engine::Button& ButtonOf(engine::Node* under, const std::string& name);
    engine::Button& ButtonOf(Vexbrook::PopupKey key, const std::string& name);

    using Pairs = std::initializer_list<std::pair<std::string, nlohmann::json>>;
    // The analytics events sent since the last call, without their times.
    nlohmann::json Events();
    // An event's params as the journal keeps them: [name, value] pairs, in order.
    static nlohmann::json Params(Pairs pairs);
    // An event as Events() gives it.
    static nlohmann::json Event(const std::string& service, const std::string& name, Pairs params);
    static std::vector<std::string> Names(const nlohmann::json& events);
    // The params of each event of that name, in order.
    static std::vector<nlohmann::json> ParamsOf(const nlohmann::json& events, const std::string& name);
    // The first event of that name, or null.
    static nlohmann::json EventNamed(const nlohmann::json& events, const std::string& name);
};

}  // namespace testing_support
