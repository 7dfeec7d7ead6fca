/*
 * Gives the automation driver a reading of the lobby and a way to scroll lists. Register adds a
 * dump field, a busy probe and a command; the first two look the lobby up through
 * TournamentManager::Instance whenever they run, so they keep no pointer to a lobby that has gone.
 * LobbyJson reads what the widgets show rather than the stored data, apart from the row count,
 * which comes from the ranking the lobby holds.
 */
#include "game/tournament/TournamentAutomation.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string>
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InfiniteList.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/tournament/TournamentManager.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using json = nlohmann::json;
using KeshCore::TransformUtils;

// A missing text becomes JSON null, which a reader of the dump can tell from a text that is there
// but empty.
json TextOf(engine::Node* under, const std::string& name) {
    auto* text = TransformUtils::GetRecursive<engine::Text>(under, name);
    return text ? json(text->text) : json(nullptr);
}

bool Shown(engine::Node* under, const char* name) {
    engine::Node* n = TransformUtils::GetTransformRecursive(under, name);
    // Asks for the whole hierarchy, so a node under a hidden parent counts as not shown even when
    // it is switched on itself.
    return n && n->activeInHierarchy();
}

json LobbyJson(TournamentManager& lobby) {
    engine::Node* ui = lobby.node()->root();
    // The rows of the ranking have texts of the same names as the player's own panel.
    engine::Node* mine = TransformUtils::GetTransformRecursive(ui, "PanelMyInfo");
    if (!mine) return nullptr;
    auto* play = TransformUtils::GetRecursive<engine::Button>(ui, "btnPlay");
    auto* name = TransformUtils::GetRecursive<engine::InputField>(mine, "InputField");
    json scores = json::array();
    for (int i = 1; i <= 3; ++i) scores.push_back(TextOf(mine, fmt::format("txtScore{}", i)));
    const auto& ranking = lobby.RankData();
    return {{"time", TextOf(ui, "txtTime")},
            {"play", Shown(ui, "txtPlayAgain") ? "playAgain" : "join"},
            {"playInteractable", play && play->interactable()},
            {"scores", scores},
            {"total", TextOf(mine, "txtTotalScore")},
            {"position", TextOf(mine, "txtPosition")},
            {"topScore", TextOf(mine, "txtTopScore")},
            {"trophies", TextOf(ui, "txtTrophy")},
            {"coins", TextOf(ui, "txtCoin")},
            {"name", name ? json(name->text()) : json(nullptr)},
            {"loading", Shown(ui, "LoadingIndicator")},
            {"invite", Shown(ui, "txtInvite")},
            {"rows", ranking ? int(ranking->list.size()) : 0}};
}

// The first active list named name: in the popup on screen, then anywhere in the scene.
engine::InfiniteList* FindList(const std::string& name) {
    std::vector<engine::Node*> roots = engine::Automation::PressRoots();
    if (engine::Scene* scene = engine::Engine::Current().scenes().active()) roots.push_back(scene->root());
    for (engine::Node* root : roots)
        for (auto* list : root->GetComponentsInChildren<engine::InfiniteList>())
            if (list->node()->name() == name && list->isActiveAndEnabled()) return list;
    return nullptr;
}

void Scroll(engine::CommandContext& ctx) {
    if (!ctx.ExpectArgs(2, 2)) return;
    auto row = ctx.IntArg(1);
    if (!row) return;
    engine::InfiniteList* list = FindList(ctx.arg(0));
    if (!list) return ctx.Fail(fmt::format("no active list named \"{}\"", ctx.arg(0)));
    // Rows count from 0 here, unlike the ranks shown in them: a list of 20 accepts 0 to 19.
    if (*row < 0 || *row >= list->count())
        return ctx.Fail(fmt::format("\"{}\" has rows 0 to {}", ctx.arg(0), list->count() - 1));
    list->ScrollTo(*row);
}
}  // namespace

void TournamentAutomation::Register() {
    engine::Automation::AddDumpField("lobby", []() -> json {
        TournamentManager* lobby = TournamentManager::Instance();
        return lobby ? LobbyJson(*lobby) : json(nullptr);
    });
    // The coin and trophy texts pass through in-between amounts while they count; the probe lets
    // the driver tell that from a settled lobby.
    engine::Automation::AddBusyProbe("lobby counters", [] {
        TournamentManager* lobby = TournamentManager::Instance();
        return lobby && lobby->Counting();
    });
    engine::Automation::RegisterCommand("scroll", Scroll);
}

}  // namespace Vexbrook
