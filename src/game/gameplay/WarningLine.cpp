/*
 * Switches one warning node between hidden, light, strong and lost, keeping sprite, animator and
 * the reported level in step. Build has to come first, as it finds the nodes and loads the
 * sprites; without the warning node the calls that show or hide the line do nothing visible.
 */
#include "game/gameplay/WarningLine.h"

#include "engine/assets/Resources.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace Vexbrook {

void WarningLine::Build(engine::Node* boardNode) {
    warning = engine::FindDescendant(boardNode, "Warning");
    if (warning) {
        warningAnimator = warning->GetComponent<engine::Animator>();
        lineWarningSpr = engine::FindChild<engine::SpriteRenderer>(warning, "RedLine");
    }
    auto sheet = engine::Resources::LoadSheet("gameplay/warning");
    lightLineSpr = engine::Resources::SheetSprite(sheet, "light line");
    strongLineSpr = engine::Resources::SheetSprite(sheet, "strong line");
    loseLineSpr = engine::Resources::SheetSprite(sheet, "lose line");
    Hide();
}

// Reads the node's own active flag, so a hidden parent does not count as the line being hidden.
bool WarningLine::Shown() const {
    return warning && warning->activeSelf();
}

void WarningLine::Hide() {
    if (warning) warning->SetActive(false);
    level_ = Level::None;
}

// Can be called repeatedly with the same speed: the start trigger fires only when the line was
// hidden, and sprite and speed are set again only on a change.
void WarningLine::RunAnimWarning(int speed) {
    if (!warning) return;
    if (!Shown()) {
        warning->SetActive(true);
        if (warningAnimator) warningAnimator->SetTrigger("Start");
        SetWarningSprite(speed);
    } else if (!warningAnimator || warningAnimator->GetFloat("Speed") != float(speed)) {
        SetWarningSprite(speed);
    }
}

void WarningLine::SetWarningSprite(int speed) {
    // Speed 1 selects the light line and any other value the strong one; level_ below follows the
    // same test.
    if (lineWarningSpr) lineWarningSpr->sprite = speed == 1 ? lightLineSpr : strongLineSpr;
    if (warningAnimator) warningAnimator->SetFloat("Speed", float(speed));
    level_ = speed == 1 ? Level::Light : Level::Strong;
}

void WarningLine::StopAnimWarning() {
    if (!Shown()) return;
    warning->SetActive(false);
    if (warningAnimator) {
        warningAnimator->SetFloat("Speed", 0);
        warningAnimator->SetTrigger("Done");
    }
    level_ = Level::None;
}

void WarningLine::ShowLose() {
    if (!warning) return;
    warning->SetActive(true);
    if (lineWarningSpr) lineWarningSpr->sprite = loseLineSpr;
    if (warningAnimator) {
        // Speed goes to 0 so that a later RunAnimWarning(1) on the still visible line sees a
        // change and replaces the lose sprite.
        warningAnimator->SetFloat("Speed", 0);
        warningAnimator->SetTrigger("Lose");
    }
    level_ = Level::Lose;
}

const char* WarningLine::LevelName(Level level) {
    switch (level) {
        case Level::Light:
            return "light";
        case Level::Strong:
            return "strong";
        case Level::Lose:
            return "lose";
        case Level::None:
            break;
    }
    return "none";
}

}  // namespace Vexbrook
