#pragma once
#include <array>
#include <vector>
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
class SpriteRenderer;
class Animator;
}  // namespace engine

namespace Vexbrook {

class BoardManager;
class BoardRoutineHost;
class GameManager;

// The player's touch while no skill is in use: the block in hand follows the finger under a
// column, the column glows after a few frames of dragging, and lifting the finger over the board
// sends the block up that column.
class BoardAiming {
public:
    static constexpr int DelayFrame = 9;
    static constexpr float BlurSpeed = 0.04f;
    static constexpr float NextTriangleGlowDuration = 0.1f;
    static constexpr int TriangleCount = 14;

    BoardAiming(GameManager& game, BoardManager& board);
    // Builds the column glow, its chevrons, and finds the "GlowCollumn" sprites.
    void Build(engine::Node* boardNode, BoardRoutineHost* host);

    void OnUpdate();
    void OnDragBlock(engine::Vec3 pos);
    void OnDropBlock();
    void DeactiveCollumn();
    void RemoveDragging() { isDragging = false; }
    // Shows the glow at the column's x and starts the chevrons (the tutorial does this too).
    void ShowCollumnGlow(int column);
    void PlayGlowCollumnAnim(int column, int id);

    bool isDragging = false;
    int prevCollumn = -1;
    int frameCount = 0;
    engine::Node* collumnGlow = nullptr;

private:
    bool InBoardArea(engine::Vec3 pos) const;
    // A touch the system took away (the window lost focus mid-drag): the player never let go,
    // so nothing is sent; the block stays in hand and the glow goes.
    void CancelAim();
    void DropIntoFullColumn(int column);
    void DropToRow(int column, int row);
    engine::Routine RunTriangles(int start);
    engine::Routine FadeTriangle(engine::SpriteRenderer* triangle);
    void LightTriangle(int i);

    GameManager& game;
    BoardManager& board;
    BoardRoutineHost* boardRoutineHost = nullptr;
    std::array<engine::SpriteRenderer*, TriangleCount> listTriangles{};
    std::vector<engine::SpriteRenderer*> listGlowCollumnSprrdrs;
    engine::SpritePtr defTriangleSpr;
    engine::SpritePtr triangleGlowSpr;
};

}  // namespace Vexbrook
