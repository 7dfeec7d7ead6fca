/*
 * Plays the scripted first run on the real board: Load lays out the starting blocks and the first
 * step, Update accepts a drop only in the step's column, and SpawnBlock sets up the step that
 * follows. The current step is the board's tutorialInfoId, which Update advances on each accepted
 * drop. The overlay is optional and also holds the step's timer.
 */
#include "game/gameplay/BoardTutorial.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/Const.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/TutorialController.h"

namespace Vexbrook {
namespace {
constexpr int StepCount = int(Const::TutorialInfos.size());

float Now() {
    return float(engine::Engine::Current().time().time);
}
}  // namespace

BoardTutorial::BoardTutorial(GameManager& game_, BoardManager& board_) : game(game_), board(board_) {}

// Clamps the index, so an index past the end, such as tutorialInfoId after the last drop, gives
// the last step.
const TutorialInfo& BoardTutorial::Step(int index) const {
    return Const::TutorialInfos[size_t(std::clamp(index, 0, StepCount - 1))];
}

void BoardTutorial::Load() {
    for (auto [cell, id] : StartBlocks)
        board.FillBlock(cell, board.InstantiateBlock(board.GetBlockPosition(cell), board.BlocksArea(), id,
                                                     BlockType::NONE));
    board.tutorialInfoId = 0;
    board.intendedCollumn = Step(0).SpawnCollumn;
    board.PutInHand(Step(0).BlockId, BlockType::NONE);
    board.SetNextBlockId(Step(1).BlockId);
    board.DeactiveCollumn();
    PointAt(Step(0).SpawnCollumn);
    BeginStep(1);
}

void BoardTutorial::Update() {
    engine::Input& input = engine::Engine::Current().input();
    if (!input.GetMouseButtonUp() || !board.CheckExistedListener()) return;
    int column = Step(board.tutorialInfoId).SpawnCollumn;
    if (!ReleasedOverColumn(column, input.mousePosition())) return;
    // Overrides whatever column was aimed at, so the drop follows the script.
    board.intendedCollumn = column;
    board.OnDropBlock();
    board.DeactiveCollumn();
    if (TutorialController* overlay = game.Tutorial()) overlay->Deactive();
    // With three steps the index runs 0, 1, 2, and the third drop makes it 3 and ends the
    // tutorial.
    if (++board.tutorialInfoId == StepCount) game.SetTutorialDone();
    EndStep();
}

bool BoardTutorial::ReleasedOverColumn(int column, engine::Vec2 screen) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    engine::Vec3 pos = cam->ScreenToWorldPoint(screen);
    const BoardGeometry& g = board.Geometry();
    // Column c lies between walls c and c + 1, both edges included.
    return g.listWallsX[size_t(column)] <= pos.x && pos.x <= g.listWallsX[size_t(column) + 1] &&
           g.touchBotEdge <= pos.y && pos.y <= g.topEdge;
}

void BoardTutorial::SpawnBlock() {
    int step = board.tutorialInfoId;
    int column = Step(step).SpawnCollumn;
    board.intendedCollumn = column;
    PointAt(column);
    // The hand must take NextId before the next line replaces it. On the last step no scripted
    // block is left, so the next one comes from the spawn range.
    board.PutInHand(board.NextId(), BlockType::NONE);
    board.SetNextBlockId(step + 1 < StepCount ? Step(step + 1).BlockId : board.RandomId());
    BeginStep(2);
}

void BoardTutorial::PointAt(int column) {
    float x = board.listSpawnPoss[size_t(column)].x;
    if (TutorialController* overlay = game.Tutorial()) overlay->SetActive(x);
    board.Aiming().ShowCollumnGlow(column);
}

void BoardTutorial::BeginStep(int analyticsStep) {
    if (TutorialController* overlay = game.Tutorial()) overlay->stepTime = Now();
    AFTrackingEvents::TutorialStart(analyticsStep);
}

void BoardTutorial::EndStep() {
    TutorialController* overlay = game.Tutorial();
    // stepTime holds the start time until here, then the step's length, so each EndStep needs its
    // own BeginStep before it. The report drops fractions: 3.8 seconds is sent as 3, and 0 is sent
    // without an overlay.
    float length = overlay ? (overlay->stepTime = Now() - overlay->stepTime) : 0;
    AFTrackingEvents::TutorialEnd(int(length));
}

}  // namespace Vexbrook
