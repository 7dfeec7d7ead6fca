/*
 * Writes scores into texts, either at once with Show or as an animated count with CountUp.
 */
#include "game/popup/ScoreTexts.h"

#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/ui/AnimationUIExtension.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/PresetCurves.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
}  // namespace

std::string ScoreTexts::BestText(int best) {
    return best <= 0 ? std::string(Const::DEFAULT_TEXT_RANK) : std::to_string(best);
}

void ScoreTexts::Show(engine::Text* txtScore, engine::Text* txtBestScore, int score, int best) {
    ExtensionMethod::SetString(txtScore, score);
    ExtensionMethod::SetString(txtBestScore, BestText(best));
}

void ScoreTexts::CountUp(engine::Text* text, int value) {
    if (!text) return;
    ExtensionMethod::SetString(text, 0);
    // The float is cut to an int and capped at value, since large ints are rounded as floats:
    // 16777219 becomes 16777220, which would show one too many.
    AnimationUIExtension::DOFloat(text, PresetCurves::InClimb, 0, float(value), COUNT_UP_SECONDS)
        ->onUpdate(
            [text, value](float shown) { ExtensionMethod::SetString(text, std::min(value, int(shown))); })
        .onComplete([text, value] {
            // Written once more because cutting can leave the last step short, such as 99.9 shown
            // as 99.
            ExtensionMethod::SetString(text, value);
            AnimationUIExtension::DOScale(text, PresetCurves::InOutElastic, POP_SECONDS, {1, 1, 1},
                                          {1.2f, 1.2f, 1});
        });
}

}  // namespace Vexbrook
