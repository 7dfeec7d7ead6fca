/*
 * Shows one ranking row. Awake finds the five texts by name, and OnFill later writes all of them,
 * so a row filled a second time keeps nothing of its earlier record.
 */
#include "game/tournament/TournamentItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/CommonUtils.h"
#include "game/data/GameConfig.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TextFit.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;

engine::Text* Part(engine::Node* row, const char* name) {
    auto* text = KeshCore::TransformUtils::GetRecursive<engine::Text>(row, name);
    if (!text) engine::Log::Errorf("tournament row: no text \"{}\"; it stays empty", name);
    return text;
}
}  // namespace

// Must run before OnFill, which writes through these pointers.
void TournamentItem::Awake() {
    txtPosition = Part(node(), "txtPosition");
    txtName = Part(node(), "txtName");
    txtScore = Part(node(), "txtScore");
    txtCoin = Part(node(), "txtCoin");
    txtTrophy = Part(node(), "txtTrophy");
}

void TournamentItem::OnFill(int position, const AllRankData::RankData& data) {
    // A negative uid marks a record without a player: rank, name and score are blanked, while the
    // prize is still shown.
    const bool player = data.uid >= 0;
    ExtensionMethod::SetString(txtPosition, player ? CommonUtils::GetOrdinalNumber(position) : "");
    // The full name, cut with "…" where it would not fit its line.
    KeshCore::TextFit::SetLine(txtName, player ? data.uname : "");
    ExtensionMethod::SetString(txtScore, player ? std::to_string(data.tournament_score) : "");
    // The prize depends on the position alone, through the same index function that
    // TournamentManager uses to pay a closed window.
    const TournamentPrize& prize =
        GameConfig::TournamentPrizes()[size_t(CommonUtils::GetTournamentIndex(position))];
    ExtensionMethod::SetString(txtCoin, prize.Coin);
    ExtensionMethod::SetString(txtTrophy, prize.Trophy);
}

BRICKMOOR_REGISTER_COMPONENT(TournamentItem);

}  // namespace Vexbrook
