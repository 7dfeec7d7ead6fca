/*
 * Fills one leaderboard row with rank, name and score. Each public method reaches FindParts before
 * it uses a part, so a row can be filled in any order and without prior setup. Rows can be filled
 * again, because the cup is switched both ways along with the number.
 */
#include "game/popup/RankItem.h"

#include <string>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TextFit.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;
}  // namespace

void RankItem::FindParts() {
    if (found) return;
    // Set before the search, so a row with missing parts is searched and reported only once.
    found = true;
    icCup = TransformUtils::GetTransformRecursive(node(), "icCup");
    txtPosition = TransformUtils::GetRecursive<engine::Text>(node(), "txtPosition");
    // The player's own line has the name field in place of a name text.
    txtName = TransformUtils::GetRecursive<engine::Text>(node(), "txtName");
    txtScore = TransformUtils::GetRecursive<engine::Text>(node(), "txtScore");
    if (!icCup || !txtPosition || !txtScore)
        engine::Log::Errorf("rank row \"{}\": no \"icCup\", \"txtPosition\" or \"txtScore\"; it shows less",
                            node()->name());
}

void RankItem::FillTextPosition(int position) {
    FindParts();
    // Position 1 turns the cup on and shows no number; position 2 turns it off and shows "2".
    const bool first = position < 2;
    if (icCup) icCup->SetActive(first);
    ExtensionMethod::SetString(txtPosition, first ? "" : std::to_string(position));
}

// For a row without a known rank: the placeholder text stands in for the number and the cup is
// hidden, even if an earlier fill had shown it.
void RankItem::FillDefaultTextPosition() {
    FindParts();
    if (icCup) icCup->SetActive(false);
    ExtensionMethod::SetString(txtPosition, Const::DEFAULT_TEXT_RANK);
}

// Leaves the name alone, which suits the line that has a name field instead of a text. Any mode
// other than SPEED shows the classic score.
void RankItem::FillTextPositionAndScore(int position, const AllRankData::RankData& data, GameMode mode) {
    FillTextPosition(position);
    ExtensionMethod::SetString(txtScore,
                               mode == GameMode::SPEED ? data.best_score_speed : data.best_score_classic);
}

void RankItem::OnFill(int position, const AllRankData::RankData& data, GameMode mode) {
    FillTextPosition(position);
    KeshCore::TextFit::SetLine(txtName, data.uname);
    FillTextPositionAndScore(position, data, mode);
}

BRICKMOOR_REGISTER_COMPONENT(RankItem);

}  // namespace Vexbrook
