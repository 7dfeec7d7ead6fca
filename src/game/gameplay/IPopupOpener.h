#pragma once
#include <string>

namespace Vexbrook {

// Where the playing scene's popups are opened. Keys are the popup keys' names ("REVIVE",
// "GAME_OVER", "NEW_RECORD", "TOURNAMENT_END", "HOME", "SHOP", "BLOCK_MARK", "DOUBLE_BLOCK",
// "ELIMINATED_BLOCK"); value is what the popup is opened with (a level count, a block id), 0 if
// nothing. The popups read anything else they need from the board and the game manager.
class IPopupOpener {
public:
    virtual ~IPopupOpener() = default;
    // True when a popup took over (it will finish what it announces when it closes).
    virtual bool Open(const std::string& key, int value) = 0;
    virtual void CloseAll() = 0;
};

}  // namespace Vexbrook
