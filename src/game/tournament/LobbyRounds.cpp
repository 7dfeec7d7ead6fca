/*
 * Shows the three games of a tournament entry and their total. The constructor looks up the texts
 * by numbered names once; Show and Reset then write to them, both colouring through Paint. A text
 * that was not found stays null and is skipped when painting.
 */
#include "game/tournament/LobbyRounds.h"

#include <fmt/format.h>
#include <cstdint>
#include <string>
#include "engine/core/Log.h"
#include "engine/math/ColorHex.h"
#include "engine/ui/Text.h"
#include "game/core/ClampToInt.h"
#include "game/data/Const.h"
#include "game/tournament/TournamentManager.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using Lobby = TournamentManager;

engine::Text* Part(engine::Node* panel, const std::string& name) {
    auto* text = panel ? KeshCore::TransformUtils::GetRecursive<engine::Text>(panel, name) : nullptr;
    if (!text) engine::Log::Errorf("tournament lobby: no text \"{}\"; it is left out", name);
    return text;
}
}  // namespace

LobbyRounds::LobbyRounds(engine::Node* panel) : txtTotalScore(Part(panel, "txtTotalScore")) {
    for (size_t i = 0; i < rounds.size(); ++i) {
        // Names count from 1 while the array counts from 0: rounds[0] is "txtRound1" with
        // "txtScore1".
        rounds[i].label = Part(panel, fmt::format("txtRound{}", i + 1));
        rounds[i].score = Part(panel, fmt::format("txtScore{}", i + 1));
    }
}

void LobbyRounds::Show(const std::vector<int>& scores) {
    int64_t total = 0;
    for (size_t i = 0; i < rounds.size(); ++i) {
        // A list shorter than three is filled up with -1. Scores {120, 80} show 120, 80 and the
        // unplayed text, with a total of 200.
        const int score = i < scores.size() ? scores[i] : -1;
        if (score < 0) {
            Paint(rounds[i], Lobby::HEXA_COLOR_NOT_PLAY, Lobby::HEXA_COLOR_NOT_PLAY);
            ExtensionMethod::SetString(rounds[i].score, Const::DEFAULT_TEXT_RANK);
            continue;
        }
        Paint(rounds[i], Lobby::HEXA_COLOR_ROUND, Lobby::HEXA_COLOR_SCORE);
        ExtensionMethod::SetString(rounds[i].score, score);
        total += score;
    }
    // Summed in 64 bits because three large int scores can exceed an int.
    ExtensionMethod::SetString(txtTotalScore, ClampToInt(total));
}

void LobbyRounds::Reset() {
    // Unlike Show with -1 scores, this keeps the played colours.
    for (const Round& round : rounds) {
        Paint(round, Lobby::HEXA_COLOR_ROUND, Lobby::HEXA_COLOR_SCORE);
        ExtensionMethod::SetString(round.score, Const::DEFAULT_TEXT_RANK);
    }
    ExtensionMethod::SetString(txtTotalScore, "0");
}

void LobbyRounds::Paint(const Round& round, const char* labelColor, const char* scoreColor) const {
    if (round.label) round.label->setColor(engine::ColorHexOr(labelColor, engine::Color::White()));
    if (round.score) round.score->setColor(engine::ColorHexOr(scoreColor, engine::Color::White()));
}

}  // namespace Vexbrook
