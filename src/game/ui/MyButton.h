#pragma once
#include <vector>
#include "engine/ui/Button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KeshCore {

// The game's button: besides tinting its own graphic, it gives every image and text inside it
// the alpha of its state's colour, so a disabled button greys out as a whole.
class MyButton : public engine::Button {
public:
    std::vector<engine::Image*> listImg;
    std::vector<engine::Text*> listTxt;

    void Awake() override;

protected:
    void DoStateTransition(engine::SelectionState state, bool instant) override;

private:
    // The lives of the widgets listed, in list order: a widget destroyed later is skipped.
    std::vector<engine::HostToken> imgLives_, txtLives_;
};

}  // namespace KeshCore
