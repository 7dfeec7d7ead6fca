#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
struct RectTransform;
}  // namespace engine

namespace Vexbrook {

// One row of the prize table: the ranks it covers and the coins and trophies they win.
class TournamentPrizeItem : public engine::Component {
public:
    static constexpr float TopMargin = 31.77f;
    static constexpr const char* FORMAT_TEXT_POSITION = "{0} ~ {1}";

    // Shows prize row index and hangs itself that many row heights below the container's top.
    void Init(int index);

private:
    engine::RectTransform* rect = nullptr;
    engine::Text* txtPosition = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtTrophy = nullptr;
};

}  // namespace Vexbrook
