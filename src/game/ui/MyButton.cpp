/*
 * Spreads the alpha of a button's state over the images and texts found from its node. Awake
 * collects them once, with a host token for each, and every later state transition walks both
 * lists.
 */
#include "game/ui/MyButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/TransformUtils.h"

namespace KeshCore {
namespace {

template <class G>
std::vector<engine::HostToken> LivesOf(const std::vector<G*>& graphics) {
    std::vector<engine::HostToken> lives;
    for (G* g : graphics) lives.push_back(g->hostToken());
    return lives;
}

// Keeps each widget's red, green and blue.
template <class G>
void SetAlpha(const std::vector<G*>& graphics, const std::vector<engine::HostToken>& lives, float alpha) {
    for (size_t i = 0; i < graphics.size() && i < lives.size(); ++i) {
        // The raw pointer may dangle once its token has expired, so the token is tested before the
        // widget is touched.
        if (lives[i].expired()) continue;
        engine::Color c = graphics[i]->color();
        c.a = alpha;
        graphics[i]->setColor(c);
    }
}

}  // namespace

void MyButton::Awake() {
    Button::Awake();
    std::tie(listImg, listTxt) = TransformUtils::GetAllImagesAndTexts(node());
    imgLives_ = LivesOf(listImg);
    txtLives_ = LivesOf(listTxt);
}

void MyButton::DoStateTransition(engine::SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    // The lists take this alpha at once, even when instant is false.
    const float alpha = colors.ForState(state).a;
    SetAlpha(listImg, imgLives_, alpha);
    SetAlpha(listTxt, txtLives_, alpha);
}

BRICKMOOR_REGISTER_COMPONENT(MyButton);

}  // namespace KeshCore
