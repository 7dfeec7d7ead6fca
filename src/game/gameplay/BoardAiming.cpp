/*
 * Turns a single touch into a column choice and then a shot. OnUpdate reads the touch phase and
 * passes positions over the board to OnDragBlock, which moves the hand and stores
 * board.intendedCollumn; lifting the finger there runs OnDropBlock, which reads that column back
 * and splits on whether it has room. prevCollumn is the column now glowing, -1 for none, and
 * frameCount delays the glow. Build has to run first, since the glow, the chevrons and the landing
 * flashes use the nodes it finds or makes.
 */
#include "game/gameplay/BoardAiming.h"

#include <algorithm>
#include <functional>
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/Const.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/BoardRoutineHost.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"

namespace Vexbrook {
namespace {
void CollectNamed(engine::Node* from, std::string_view name, std::vector<engine::Node*>& out) {
    for (int i = 0; i < from->childCount(); ++i) {
        engine::Node* c = from->child(i);
        if (c->name() == name) out.push_back(c);
        CollectNamed(c, name, out);
    }
}
}  // namespace

BoardAiming::BoardAiming(GameManager& game_, BoardManager& board_) : game(game_), board(board_) {}

void BoardAiming::Build(engine::Node* boardNode, BoardRoutineHost* host) {
    boardRoutineHost = host;
    const BoardGeometry& g = board.Geometry();
    collumnGlow =
        engine::Templates::Instantiate("Gameplay/CollumnGlow", boardNode, engine::Vec3{0, g.MiddleY(), 0});
    if (collumnGlow) {
        for (int i = 0; i < TriangleCount; ++i) {
            // Two chevrons per grid row, a quarter and three quarters up it: i = 0 sits 1.25 rows
            // above botEdge, i = 1 at 1.75 and i = 13 at 7.75. The extra whole row skips the spawn
            // row.
            float y = g.botEdge + (float(i / 2) + (i % 2 ? 1.75f : 1.25f)) * g.rowHeight;
            engine::Node* t = engine::Templates::Instantiate("Gameplay/TriangleGlow", collumnGlow,
                                                             engine::Vec3{collumnGlow->position().x, y, 0});
            listTriangles[size_t(i)] = t ? t->GetComponent<engine::SpriteRenderer>() : nullptr;
        }
        collumnGlow->SetActive(false);
    }
    if (listTriangles[0]) defTriangleSpr = listTriangles[0]->sprite;
    triangleGlowSpr =
        engine::Resources::SheetSprite(engine::Resources::LoadSheet("gameplay/collumn"), "Triangle3");
    std::vector<engine::Node*> glows;
    CollectNamed(boardNode, "GlowCollumn", glows);
    // Sorted left to right so that the index in listGlowCollumnSprrdrs is the column number
    // PlayGlowCollumnAnim asks for.
    std::sort(glows.begin(), glows.end(), [](auto* a, auto* b) { return a->position().x < b->position().x; });
    for (auto* n : glows) listGlowCollumnSprrdrs.push_back(n->GetComponent<engine::SpriteRenderer>());
}

// The right wall is excluded, as in ColumnAt, so a position accepted here has a column.
bool BoardAiming::InBoardArea(engine::Vec3 pos) const {
    const BoardGeometry& g = board.Geometry();
    return g.listWallsX[0] <= pos.x && pos.x < g.listWallsX[5] && g.touchBotEdge <= pos.y &&
           pos.y <= g.topEdge;
}

void BoardAiming::OnUpdate() {
    engine::Input& input = engine::Engine::Current().input();
    if (input.touchCount() == 0) return;
    engine::Touch touch = input.GetTouch(0);
    if (touch.phase == engine::TouchPhase::Canceled) return CancelAim();
    // OnUpdate starts a drag only on Began, so after RemoveDragging the rest of that touch is
    // ignored until a finger comes down again.
    if (touch.phase == engine::TouchPhase::Began)
        isDragging = true;
    else if (!isDragging)
        return;
    bool ended = touch.phase == engine::TouchPhase::Ended;
    if (ended) isDragging = false;
    engine::Camera* cam = engine::Camera::main();
    if (!board.CheckExistedListener() || !cam) return;
    engine::Vec3 pos = cam->ScreenToWorldPoint(touch.position);
    if (InBoardArea(pos)) {
        if (isDragging)
            OnDragBlock(pos);
        else if (ended)
            OnDropBlock();
    } else if (prevCollumn >= 0) {
        // Outside the board the glow goes but frameCount stays, so the glow comes back without the
        // delay when the finger returns. A release out here sends nothing.
        DeactiveCollumn();
        prevCollumn = -1;
    }
}

void BoardAiming::CancelAim() {
    isDragging = false;
    frameCount = 0;
    if (prevCollumn < 0) return;
    DeactiveCollumn();
    prevCollumn = -1;
}

void BoardAiming::OnDragBlock(engine::Vec3 pos) {
    int k = board.Geometry().ColumnAt(pos.x);
    if (k < 0) return;
    board.intendedCollumn = k;
    if (k == prevCollumn) {
        if (frameCount <= DelayFrame - 1) ++frameCount;
        return;
    }
    engine::Node* hand = board.BlockListener()->node();
    engine::Vec3 p = hand->position();
    hand->setPosition({board.listSpawnPoss[size_t(k)].x, p.y, p.z});
    // With DelayFrame 9, nine calls raise frameCount from 0 to 9 and the tenth lights the column,
    // so a quick tap shoots without any glow. The hand has already moved in either case.
    if (frameCount > DelayFrame - 1) {
        ShowCollumnGlow(k);
        prevCollumn = k;
    } else {
        ++frameCount;
    }
}

void BoardAiming::ShowCollumnGlow(int column) {
    if (!collumnGlow) return;
    // The chevron loop starts only when the glow was hidden; changing column while it is lit just
    // moves it, without a second loop running beside the first.
    if (!collumnGlow->activeSelf()) {
        collumnGlow->SetActive(true);
        if (boardRoutineHost) boardRoutineHost->StartRoutine(RunTriangles(0));
    }
    engine::Vec3 p = collumnGlow->position();
    collumnGlow->setPosition({board.listSpawnPoss[size_t(column)].x, p.y, p.z});
}

void BoardAiming::DeactiveCollumn() {
    if (collumnGlow) collumnGlow->SetActive(false);
    // Stopping the routines can leave fades half done, so the chevrons get their plain sprite and
    // full colour back here.
    for (auto* t : listTriangles) {
        if (!t) continue;
        t->sprite = defTriangleSpr;
        t->setColor(engine::Color::White());
    }
    if (boardRoutineHost) boardRoutineHost->StopAllRoutines();
}

engine::Routine BoardAiming::RunTriangles(int start) {
    // Lights one chevron every 0.1 s, 1.4 s for a round of 14. The loop has no end of its own:
    // DeactiveCollumn stops it through the host.
    for (int i = start;; i = (i + 1) % TriangleCount) {
        LightTriangle(i);
        co_await engine::WaitSeconds{NextTriangleGlowDuration};
    }
}

void BoardAiming::LightTriangle(int i) {
    engine::SpriteRenderer* t = listTriangles[size_t(i)];
    // The marker behind BottomEdgeY(7) moves with the blocks area, so when that sinks, chevrons
    // level with the stones above the grid stay unlit.
    if (!t || t->node()->position().y >= board.BottomEdgeY(7)) return;
    t->sprite = triangleGlowSpr ? triangleGlowSpr : defTriangleSpr;
    boardRoutineHost->StartRoutine(FadeTriangle(t));
}

engine::Routine BoardAiming::FadeTriangle(engine::SpriteRenderer* triangle) {
    co_await engine::NextFrame{};
    // Alpha drops by 0.04 a frame, about 25 frames from full; the small threshold ends the loop
    // although rounding may keep alpha from hitting 0 exactly.
    while (triangle->color().a > 0.001f) {
        engine::Color c = triangle->color();
        triangle->setColor({c.r, c.g, c.b, c.a - BlurSpeed});
        co_await engine::NextFrame{};
    }
    triangle->sprite = defTriangleSpr;
    triangle->setColor(engine::Color::White());
}

void BoardAiming::OnDropBlock() {
    frameCount = 0;
    if (prevCollumn >= 0) {
        DeactiveCollumn();
        prevCollumn = -1;
    }
    int column = board.intendedCollumn;
    int row = board.Grid().GetTargetRow(column, 0);
    if (row < 0)
        DropIntoFullColumn(column);
    else
        DropToRow(column, row);
    game.CountdownTourTime();
}

void BoardAiming::DropIntoFullColumn(int column) {
    Point lowestCell{column, 0};
    BlockController* lowest = board.GetBlockScript(lowestCell);
    BlockController* hand = board.BlockListener();
    // A full column takes the block only when it equals the one in row 0; otherwise it stays in
    // hand and nothing has changed yet.
    if (lowest->Id() != hand->Id()) return;
    board.SetIsDroppingBlocks(true);
    lowest->ExecuteItem();
    hand->ExecuteItem();
    hand->node()->SetParent(board.BlocksArea());
    // Id 17 has no row above it in the block table, so two of them blast instead of merging.
    if (lowest->Id() >= BlockInfo::LastId) {
        board.RemoveListener();
        return board.Chain().BlastWithLowest(lowestCell, hand);
    }
    // Raised before the lookup, so the points are those of the merged block: two blocks of id 3
    // pay the Score of id 4.
    lowest->SetId(lowest->Id() + 1);
    int score = board.GetBlockInfo(lowest->Id()).Score;
    if (game.HeaderManager()) game.HeaderManager()->AddScore(score);
    game.SpawnEffectScore(lowest->node()->position(), score);
    board.Motion().AbsorbBlock(hand, lowestCell, false);
    board.RemoveListener();
    board.Motion().ScaleBlock(lowest, 0);
    board.Motion().GlowBlock();
    board.Chain().WaitForNextAction([this, lowestCell] { board.Chain().AbsorbBlocks(lowestCell, 0); });
}

void BoardAiming::DropToRow(int column, int row) {
    board.SetIsDroppingBlocks(true);
    BlockController* hand = board.BlockListener();
    hand->node()->SetParent(board.BlocksArea());
    board.RemoveListener();
    Point cell{column, row};
    // The block flies into the cell, where it waits with its id unchanged until the merges; the
    // action carries no more than fits in place.
    board.Motion().DropBlockToTarget(hand, cell, [this, cell] {
        // The block is read back from the grid, so its cell must be filled before this action
        // runs.
        PlayGlowCollumnAnim(cell.x, board.GetBlockScript(cell)->Id());
        board.Chain().AbsorbBlocks(cell, -1);
    });
}

void BoardAiming::PlayGlowCollumnAnim(int column, int id) {
    if (size_t(column) >= listGlowCollumnSprrdrs.size() || !listGlowCollumnSprrdrs[size_t(column)]) return;
    engine::SpriteRenderer* glow = listGlowCollumnSprrdrs[size_t(column)];
    glow->setColor(Const::ListBlockColor[size_t(id) % Const::ListBlockColor.size()]);
    if (auto* anim = glow->node()->GetComponent<engine::Animator>()) anim->Play("GlowCollumn");
}

}  // namespace Vexbrook
