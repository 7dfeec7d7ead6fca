#pragma once

namespace Vexbrook {

class FooterManager;
class GameManager;

// The board side of the hammer skill: breaks the picked block and flies the blocks below it up.
class SkillHammer {
public:
    SkillHammer(GameManager& game, FooterManager& footer);

    bool CheckCanBreak() const;
    // Each frame while the player picks; acts on the frame a touch goes down.
    void OnBreakBlock();

private:
    GameManager& game;
    FooterManager& footer;
};

}  // namespace Vexbrook
