/*
 * Holds the state of a run: the grid, the block in hand, the next id and the range new ids are
 * drawn from, with motion, chain, aiming and tutorial working on it by reference. SpawnNewBlock
 * fills the hand; MilestoneDecision follows the highest id reached, blockIdMark, and may raise
 * minBlockId through EliminateBlocks. Blocks retired that way leave the grid at once but wait in
 * eliminatedBlocks until ClearEliminatedBlocks dissolves them and lets the rest fly up. Cell
 * positions come from markers under the blocks area, so they follow it when MoveStone shifts it.
 */
#include "game/gameplay/BoardManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utility>
#include "engine/assets/ObjectPool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/CosmeticSprites.h"
#include "game/data/CommonUtils.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BlockSkinPainter.h"
#include "game/gameplay/BoardRoutineHost.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/TutorialController.h"

namespace Vexbrook {
namespace {
engine::Vec2 DrawnSize(engine::Node* node) {
    auto* sr = node->GetComponent<engine::SpriteRenderer>();
    // An explicit size wins over the sprite's own; without either, 5 by 8 units stand in, so the
    // geometry still has a size to work from.
    engine::Vec2 size =
        sr && sr->size ? *sr->size : (sr && sr->sprite ? sr->sprite->unitSize() : engine::Vec2{5, 8});
    engine::Vec3 scale = node->lossyScale();
    return {size.x * scale.x, size.y * scale.y};
}

engine::Node* Marker(engine::Node* parent, const std::string& name, engine::Vec3 world) {
    engine::Node* n = parent->CreateChild(name);
    n->setPosition(world);
    return n;
}

// The local y of the block template's "spr" and its drawn height: where a block's sprite
// starts relative to the block.
std::pair<float, float> BlockSpriteBounds(float fallbackHeight) {
    auto tree = engine::Templates::Load(BoardManager::PrefabBlock);
    if (!tree || !tree->contains("children")) return {0.f, fallbackHeight};
    for (const auto& child : (*tree)["children"]) {
        if (child.value("name", "") != "spr") continue;
        float y = child.contains("position") && child["position"].size() > 1
                      ? child["position"][1].get<float>()
                      : 0;
        for (const auto& c : child.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "SpriteRenderer" && c.contains("size") && c["size"].size() > 1)
                return {y, c["size"][1].get<float>()};
        return {y, fallbackHeight};
    }
    return {0.f, fallbackHeight};
}
}  // namespace

BoardManager::BoardManager(GameManager* gameMng_, engine::Node* board_)
    : gameMng(gameMng_),
      board(board_),
      motion(gameMng_, *this),
      chain(*gameMng_, *this),
      aiming(*gameMng_, *this),
      tutorial(*gameMng_, *this) {
    blocksArea = engine::FindDescendant(board, "Blocks Area");
    if (!blocksArea) {
        engine::Log::Error("board: no \"Blocks Area\" under the board; one is made");
        blocksArea = board->CreateChild("Blocks Area");
    }
    engine::Vec3 at = board->position();
    geometry = BoardGeometry::FromSprite(DrawnSize(board), at.xy());
    // The table comes before the bounds, because the sprite of row 0 gives the fallback height.
    BuildBlockTable();
    float fallbackHeight =
        listBlockInfo[0].Sprite ? listBlockInfo[0].Sprite->unitSize().y : geometry.rowHeight;
    auto [s, h] = BlockSpriteBounds(fallbackHeight);
    BuildMarkers(s, h);
    auto* host = board->GetComponent<BoardRoutineHost>();
    if (!host) host = board->AddComponent<BoardRoutineHost>();
    aiming.Build(board, host);
    BuildDecor();
    sprCustomMat = engine::Resources::LoadMaterial("SpriteCustom");
    dissolveMat = engine::Resources::LoadMaterial("DissolveMat");
    // The resting height: MoveStone does not rise past it, and Revive and ResetBlockData return to
    // it.
    defBlocksAreaPosY = blocksArea->position().y;
    warningLine.Build(board);
}

void BoardManager::BuildBlockTable() {
    listBlockInfo =
        BlockInfo::BuildTable(GameConfig::InitialIdReceiveCoin(), GameConfig::InitialCoinReward());
    // The chosen skin's pictures; our own painted tiles when its art is missing.
    auto sprites = CosmeticSprites::BlockSkin(GameDataModel::LoadIndexBlockSkin());
    if (sprites.empty()) {
        std::vector<std::string> values;
        for (auto& row : listBlockInfo) values.push_back(row.Value);
        sprites = BlockSkinPainter::Paint(values);
    }
    UpdateSkinSprites(sprites);
}

void BoardManager::UpdateSkinSprites(const std::vector<engine::SpritePtr>& sprites) {
    // The shorter list sets the end: spare sprites are ignored and rows without one keep what they
    // had.
    for (size_t id = 0; id < sprites.size() && id < listBlockInfo.size(); ++id)
        listBlockInfo[id].UpdateSkinSprite(sprites[id]);
    UpdateSkinRealtime();
}

void BoardManager::BuildMarkers(float s, float h) {
    const BoardGeometry& g = geometry;
    for (int k = 0; k < BoardWidth; ++k) {
        // Spawn points are fixed world positions, while the cell markers below are children of the
        // blocks area and sink with it.
        listSpawnPoss[size_t(k)] = {g.ColumnCentre(k), g.SpawnRowY(), 0};
        engine::Templates::Instantiate("Gameplay/SpawnPosition", board, listSpawnPoss[size_t(k)]);
        for (int row = 0; row < BoardHeight; ++row)
            listBlockTransforms[size_t(k)][size_t(row)] = Marker(
                blocksArea, fmt::format(FORMAT_BLOCK_NAME, k, row), {g.ColumnCentre(k), g.CellY(row), 0});
    }
    // Eight walls for seven rows: wall 7 is the top edge, and bottom edge 7 belongs to the first
    // row of stones.
    for (int n = 0; n <= BoardHeight; ++n) {
        listRowWalls[size_t(n)] =
            Marker(blocksArea, fmt::format(FORMAT_WALL_ROW_NAME, n), {0, g.RowWallY(n), 0});
        listBottomEdges[size_t(n)] =
            Marker(blocksArea, fmt::format(FORMAT_BOTTOM_EDDE_NAME, n), {0, g.BottomEdgeY(n, s, h), 0});
    }
    // Upper edge of a block sprite waiting in the spawn row. With sample values rowHeight 1, s 0
    // and h 0.9 it lies 0.45 above SpawnRowY and the bottom edge of row 0 lies 0.55 above, so the
    // area can sink 0.1 before row 0 reaches it.
    insideBotEdge = g.SpawnRowY() + s + h / 2;
}

void BoardManager::BuildDecor() {
    const BoardGeometry& g = geometry;
    for (int k = 1; k < BoardWidth; ++k)
        engine::Templates::Instantiate("Gameplay/Wall", board,
                                       engine::Vec3{g.listWallsX[size_t(k)], g.MiddleY(), 0});
    // Rows 7 to 13 lie above the grid; as children of the blocks area these 35 stones come down
    // with it.
    for (int k = 0; k < BoardWidth; ++k)
        for (int row = BoardHeight; row < 2 * BoardHeight; ++row)
            engine::Templates::Instantiate("Gameplay/Stone", blocksArea,
                                           engine::Vec3{g.ColumnCentre(k), g.CellY(row), 0});
}

engine::Vec3 BoardManager::GetBlockPosition(Point p) const {
    return listBlockTransforms[size_t(p.x)][size_t(p.y)]->position();
}

engine::Vec3 BoardManager::GetBlockLocalPosition(Point p) const {
    return listBlockTransforms[size_t(p.x)][size_t(p.y)]->localPosition();
}

engine::Vec3 BoardManager::GetBlocksAreaPosition() const {
    return blocksArea->position();
}

const BlockInfo& BoardManager::GetBlockInfo(int id) const {
    // Ids out of range use the nearest row: -1 reads row 0 and 20 reads row 17.
    return listBlockInfo[size_t(std::clamp(id, 0, int(listBlockInfo.size()) - 1))];
}

engine::SpritePtr BoardManager::GetBlockSprite(int id) const {
    return GetBlockInfo(id).Sprite;
}

float BoardManager::BottomEdgeY(int n) const {
    return listBottomEdges[size_t(n)]->position().y;
}

int BoardManager::GetCollumn(engine::Vec3 pos) const {
    if (pos.y < geometry.touchBotEdge || pos.y > geometry.topEdge) return -1;
    return geometry.ColumnAt(pos.x);
}

Point BoardManager::GetPoint(engine::Vec3 pos) const {
    // Looks for the first wall above pos: between walls 3 and 4 the loop stops at n = 4 and gives
    // row 3. Below wall 0, and from wall 7 up, the row is -1.
    int row = -1;
    for (int n = 0; n <= BoardHeight; ++n)
        if (pos.y < listRowWalls[size_t(n)]->position().y) {
            row = n - 1;
            break;
        }
    return {geometry.ColumnAt(pos.x), row};
}

void BoardManager::UpdateSkinRealtime() {
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (auto* b = grid.Get(x, y)) b->UpdateSkinRealtime();
    if (blockListener) blockListener->UpdateSkinRealtime();
}

BlockController* BoardManager::InstantiateBlock(engine::Vec3 pos, engine::Node* parent, int id,
                                                BlockType type) {
    engine::Node* n = engine::Engine::Current().Single<engine::ObjectPool>().Spawn(PrefabBlock, pos, parent);
    auto* block = n ? n->GetComponent<BlockController>() : nullptr;
    if (!block) {
        engine::Log::Error("board: the block template has no BlockController");
        return nullptr;
    }
    // The pool may hand back a used block, so its scale and item are reset before the new id and
    // item are set.
    n->setLocalScale(engine::Vec3::One());
    block->SetGameManager(gameMng);
    block->ResetItem();
    block->SetIdAndSprite(id);
    block->SetItem(type);
    return block;
}

void BoardManager::ReturnToPool(BlockController* block) {
    engine::Engine::Current().Single<engine::ObjectPool>().Despawn(block->node());
}

void BoardManager::Vibrate() {
    gameMng->Vibrate(Const::VibrationDuration);
}

void BoardManager::PlayMergeSound(int combo) {
    gameMng->PlaySound("collect" + std::to_string(combo));
}

bool BoardManager::Busy() const {
    return motion.movingCount > 0 || motion.scaleCount > 0 || motion.dropCount > 0 || motion.glowCount > 0 ||
           motion.dissolveCount > 0 || BlastCount() > 0 || chain.pendingCount > 0;
}

// ---------------------------------------------------------------- spawning

void BoardManager::CalculateMinBlockId() {
    // The lowest id to spawn rises one for one with blockIdMark between the two limits and stays
    // flat beyond them. With sample limits 8 and 12, mark 7 gives 0, 8 gives 1, 10 gives 3, and 12
    // or more gives 5.
    int minE = GameConfig::MinEliminatedId(), maxE = GameConfig::MaxEliminatedId();
    if (blockIdMark > maxE)
        minBlockId = maxE - minE + 1;
    else if (blockIdMark >= minE)
        minBlockId = blockIdMark - minE + 1;
    else
        minBlockId = 0;
}

void BoardManager::SetNextId(int id) {
    nextId = id;
    int first = GameConfig::InitialIdReceiveCoin();
    // Below the first coin-paying id the mark is set just under that id, so the first block to
    // reach it counts as a new record in MilestoneDecision. A higher id becomes the mark itself,
    // with the double offer open.
    if (id < first) {
        blockIdMark = first - 1;
        minBlockId = 0;
    } else {
        blockIdMark = id;
        CalculateMinBlockId();
        isShowedPopupDouble = true;
    }
    maxBlockId = minBlockId + GameConfig::IdSpawningDistance();
}

int BoardManager::RandomId() const {
    return CommonUtils::Random(minBlockId, maxBlockId);
}

void BoardManager::SpawnNewBlock() {
    if (gameMng->TutorialRunning()) return tutorial.SpawnBlock();
    int roll = CommonUtils::Random(0, Const::MaxLimitRatio);
    BlockType item = BlockType::NONE;
    int sum = 0;
    const auto& ratios = GameConfig::ItemRatios();
    for (size_t i = 0; i < ratios.size() && i + 1 < size_t(EnumCount<BlockType>); ++i) {
        // The ratios are summed until they pass the roll: with sample ratios 5 and 3, rolls 0 to 4
        // give the first item, 5 to 7 the second and higher ones none. The loop bound keeps i + 1
        // a valid BlockType if the list is longer.
        sum += ratios[i];
        if (sum > roll) {
            item = BlockType(i + 1);
            break;
        }
    }
    // The id announced earlier goes in hand first, then a new one is drawn; saving after both
    // stores a matching pair.
    PutInHand(nextId, item);
    nextId = RandomId();
    SetTextNextBlock();
    if (DataManager::Instance().GameMode() != GameMode::TOURNAMENT) gameMng->SaveGame();
}

void BoardManager::PutInHand(int id, BlockType type) {
    // Parented to the board, not the blocks area, so the hand does not sink with the stones.
    blockListener = InstantiateBlock(listSpawnPoss[size_t(intendedCollumn)], board, id, type);
}

void BoardManager::SpawnRandomNewBlock() {
    SetNextId(RandomId());
    intendedCollumn = StartSpawnCollumn;
    SpawnNewBlock();
}

void BoardManager::SetTextNextBlock() {
    if (isPreviewed && gameMng->FooterManager())
        gameMng->FooterManager()->SetTextBlockNumber(GetBlockValue(nextId));
}

void BoardManager::LoadTutorial() {
    blockIdMark = GameConfig::InitialIdReceiveCoin() - 1;
    minBlockId = 0;
    maxBlockId = GameConfig::IdSpawningDistance();
    tutorial.Load();
}

// ---------------------------------------------------------------- speed mode

void BoardManager::SetBlocksAreaY(float y) {
    engine::Vec3 p = blocksArea->position();
    blocksArea->setPosition({p.x, y, 0});
}

void BoardManager::MoveStone() {
    float y = blocksArea->position().y;
    // One step per call: while moveUpCount lasts, the area rises and a step is used up, otherwise
    // it sinks. On passing the resting height the steps left over are dropped.
    if (moveUpCount <= 0) {
        y -= GameConfig::StoneMoveDownSpeed();
    } else {
        --moveUpCount;
        y += GameConfig::StoneMoveUpSpeed();
        if (y > defBlocksAreaPosY) {
            y = defBlocksAreaPosY;
            moveUpCount = 0;
        }
    }
    SetBlocksAreaY(y);
    if (motion.dropCount != 0) return;
    DecideWarning();
}

bool BoardManager::RowHasBlock(int row) const {
    for (int x = 0; x < BoardWidth; ++x)
        if (grid.Get(x, row)) return true;
    return false;
}

void BoardManager::DecideWarning() {
    for (int n = 0; n < BoardHeight; ++n) {
        // n is the lowest row still above the waiting block's upper edge. A block in it gives
        // warning 2, one in the row above it warning 1; row 6 counts as occupied, with the stones
        // right behind it. If rows 0 and 1 have sunk empty, row 2 is empty and row 3 holds a
        // block, the result is warning 1.
        if (BottomEdgeY(n) > insideBotEdge) {
            if (n == BoardHeight - 1 || RowHasBlock(n))
                RunAnimWarning(2);
            else if (n + 1 == BoardHeight - 1 || RowHasBlock(n + 1))
                RunAnimWarning(1);
            else
                StopAnimWarning();
            return;
        }
        if (RowHasBlock(n)) return RunAnimLose();
    }
    // All seven rows sank empty; the run is lost when the stones reach the line as well.
    if (BottomEdgeY(BoardHeight) <= insideBotEdge) RunAnimLose();
}

// ---------------------------------------------------------------- end of a run

void BoardManager::CheckGameOver(Point point) {
    // A landing above row 0 leaves that column open, so it cannot end the run.
    if (point.y == 0) CheckGameOver();
}

void BoardManager::CheckGameOver() {
    for (int x = 0; x < BoardWidth; ++x) {
        BlockController* b = grid.Get(x, 0);
        // One open column, or one lowest block equal to the hand (see DropIntoFullColumn), still
        // allows a shot. With nothing in hand the filled columns decide alone.
        if (!b || (blockListener && b->Id() == blockListener->Id())) return;
    }
    if (gameMng->GameStatus() == GameState::IS_GAME_OVER) return;
    gameMng->SetGameStatus(GameState::IS_GAME_OVER);
    if (DataManager::Instance().GameMode() == GameMode::TOURNAMENT)
        gameMng->OpenPopupTournamentGameOver();
    else
        gameMng->OpenPopupRevive();
}

void BoardManager::RunAnimLose() {
    gameMng->StartRoutine(AnimLose());
}

engine::Routine BoardManager::AnimLose() {
    if (gameMng->GameStatus() == GameState::IS_GAME_OVER) co_return;
    // Set before the wait, so further calls from MoveStone during that second end at the check
    // above and the popup opens once.
    gameMng->SetGameStatus(GameState::IS_GAME_OVER);
    warningLine.ShowLose();
    co_await engine::WaitSeconds{1};
    gameMng->OpenPopupRevive();
}

void BoardManager::ClearSwapPoints() {
    swapPoint1.reset();
    swapPoint2.reset();
}

void BoardManager::Revive() {
    gameMng->SetGameStatus(GameState::IS_PLAYING);
    // The swap point is needed to find its block, so the animator is reset before the points are
    // cleared.
    if (swapPoint1)
        if (auto* b = grid.Get(*swapPoint1)) b->ResetAnimator();
    ClearSwapPoints();
    RemoveBlocks(RemovedRowCount);
    if (!blockListener) SpawnNewBlock();
    SetBlocksAreaY(defBlocksAreaPosY);
    CheckGameOver();
}

void BoardManager::RemoveBlocks(int rowCount) {
    std::vector<BlockController*> removed;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < rowCount && y < BoardHeight; ++y)
            if (auto* b = grid.Get(x, y)) {
                // The cell is free at once, while the block lives on in removed until the dissolve
                // ends.
                grid.Unfill({x, y});
                b->ResetItem();
                b->SetMaterial(dissolveMat);
                removed.push_back(b);
            }
    if (removed.empty()) return;
    motion.DissolveBlock([this, removed] {
        for (auto* b : removed) {
            b->ResetMaterial();
            b->ResetAnimator();
            ReturnToPool(b);
        }
    });
}

// ---------------------------------------------------------------- milestones

void BoardManager::MilestoneDecision(BlockController* largestBlock) {
    int id = largestBlock->Id();
    if (blockIdMark < id) {
        int deltaId = id - blockIdMark;
        gameMng->OpenPopup("BLOCK_MARK", deltaId);
        blockIdMark = id;
        // Opens one double offer for the new mark; it is made when a later check finds a block of
        // that same id. The last id gets none, having nothing above it.
        isShowedPopupDouble = id < BlockInfo::LastId;
        EliminateBlocks(id, deltaId);
    } else if (blockIdMark == id && isShowedPopupDouble && id < BlockInfo::LastId) {
        // A 256K is never doubled, even when an edited stored run left an offer pending.
        isShowedPopupDouble = false;
        largestBlock->DoubleFocus();
        // Set only for the length of the OpenPopup call, so whoever needs the block must read it
        // while the popup opens.
        doubleOfferBlock = largestBlock;
        gameMng->OpenPopup("DOUBLE_BLOCK", id);
        doubleOfferBlock = nullptr;
    }
}

bool BoardManager::EliminateBlocks(int newId, int deltaId) {
    int minE = GameConfig::MinEliminatedId(), maxE = GameConfig::MaxEliminatedId();
    if (newId < minE) return false;
    // d counts the ids that retire. With sample limits 8 and 12, id 9 after a jump of 3 gives
    // min(2, 3) = 2; id 13 after a jump of 2 gives 2, less the 1 step above the upper limit, so 1.
    // This agrees with CalculateMinBlockId.
    int d = std::min(newId - minE + 1, deltaId);
    if (newId - maxE >= d) return false;
    int oldMin = minBlockId;
    if (newId > maxE) d -= newId - maxE;
    minBlockId = oldMin + d;
    maxBlockId = minBlockId + GameConfig::IdSpawningDistance();
    for (const EliminatedInfo& info : GetAllEliminatedInfo()) {
        eliminatedBlocks.push_back(info.block);
        // The retired cells are already empty by now, so the scan stops at the next one and no
        // block is listed twice: with rows 5 and 3 retired from a column filled from 6 to 2, row 5
        // yields 4 and row 3 yields 2.
        auto below = grid.GetListDropPoints(info.point);
        eliminatedDropPoints.insert(eliminatedDropPoints.end(), below.begin(), below.end());
    }
    // Hand and next block move into the new range, so a retired id does not come back onto the
    // board.
    if (blockListener && blockListener->Id() < minBlockId) blockListener->SetIdAndSprite(RandomId());
    if (nextId < minBlockId) {
        nextId = RandomId();
        SetTextNextBlock();
    }
    // The popup shows the d values from the old lowest one up; when it closes it runs
    // ClearEliminatedBlocks. Without the popup to announce it, the removal happens at once.
    if (!gameMng->OpenPopup("ELIMINATED_BLOCK", d)) ClearEliminatedBlocks();
    return true;
}

std::vector<EliminatedInfo> BoardManager::GetAllEliminatedInfo() {
    std::vector<EliminatedInfo> out;
    // Walks from the top row to the first gap, so it relies on columns without holes. A cell is
    // tested before it is emptied, which lets the walk go on past a removed block.
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = BoardHeight - 1; y >= 0 && grid.Get(x, y); --y)
            if (BlockController* b = grid.Get(x, y); b->Id() < minBlockId) {
                grid.Unfill({x, y});
                out.push_back({b, {x, y}});
            }
    return out;
}

void BoardManager::ClearEliminatedBlocks() {
    // The lists are taken over and emptied first, so a second call finds nothing to dissolve or
    // drop twice.
    auto blocks = std::move(eliminatedBlocks);
    auto drops = std::move(eliminatedDropPoints);
    eliminatedBlocks.clear();
    eliminatedDropPoints.clear();
    for (auto* b : blocks) {
        // ExecuteItem arms the effect that RunAnimationItem plays, so the order matters.
        b->ExecuteItem();
        b->RunAnimationItem();
        b->SetMaterial(dissolveMat);
    }
    motion.DissolveBlock([this, blocks, drops] {
        // The run is stored again once the blocks have flown up: the board is settled then.
        if (!drops.empty()) {
            isDroppingBlocks = true;
            chain.WaitForNextAction([this, drops] {
                chain.DropBlocks({drops, {}, -1, nullptr, [this] { gameMng->SaveGame(); }});
            });
        }
        for (auto* b : blocks) {
            ReturnToPool(b);
            b->ResetMaterial();
        }
    });
}

void BoardManager::DiscardEliminatedBlocks() {
    // Waiting blocks give no reward here: their items are reset, not executed.
    for (BlockController* b : std::exchange(eliminatedBlocks, {})) {
        b->ResetItem();
        ReturnToPool(b);
    }
    eliminatedDropPoints.clear();
}

void BoardManager::DoubleBlock(BlockController* block) {
    ++blockIdMark;
    gameMng->SetHighestBlockId(blockIdMark);
    if (blockIdMark < BlockInfo::LastId) isShowedPopupDouble = true;
    motion.ScaleBlock(block, 0);
    motion.GlowBlock();
    EliminateBlocks(block->Id(), 1);
    // Stored once the low blocks are off the grid and the hand and the next block are in the new
    // range: a run continued after a kill during the eliminated-block popup is a playable one.
    gameMng->SaveGame();
}

// ---------------------------------------------------------------- stored runs

void BoardManager::GetListBlocksData(std::vector<GameData::BlockData>& out) const {
    out.clear();
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = BoardHeight - 1; y >= 0; --y)
            if (auto* b = grid.Get(x, y)) out.push_back({x, y, b->Id(), b->Type()});
}

void BoardManager::ClearBoard() {
    // Empties the grid at once, without the dissolve RemoveBlocks plays, so the cells can be
    // filled again straight away.
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            if (auto* b = grid.Get(x, y)) {
                grid.Unfill({x, y});
                b->ResetItem();
                b->ResetMaterial();
                b->ResetAnimator();
                ReturnToPool(b);
            }
}

void BoardManager::ClearBoardAndHand() {
    ClearBoard();
    if (blockListener) ReturnToPool(blockListener);
    blockListener = nullptr;
}

void BoardManager::LoadBoardData(const GameData& data) {
    ClearSwapPoints();
    ClearBoardAndHand();
    for (const auto& d : data.ListBlocksData) {
        Point p{d.X, d.Y};
        // Placed by the markers before the area is moved below; blocks and markers share that
        // parent, so both shift together.
        grid.Fill(p, InstantiateBlock(GetBlockPosition(p), blocksArea, d.Id, d.Type));
    }
    blockListener = InstantiateBlock(listSpawnPoss[StartSpawnCollumn], board, data.BlockListener.Id,
                                     data.BlockListener.Type);
    blocksArea->setPosition(data.BlocksAreaPosition);
    nextId = data.NextId;
    SetTextNextBlock();
    blockIdMark = data.BlockIdMark;
    // The range is not stored but follows from the mark, which must be set first.
    CalculateMinBlockId();
    maxBlockId = minBlockId + GameConfig::IdSpawningDistance();
    isShowedPopupDouble = data.IsShowedPopupDouble;
    isPreviewed = data.IsPreviewed;
    if (FooterManager* footer = gameMng->FooterManager()) {
        if (isPreviewed) {
            // isPreviewed has only now been restored, so the label is set again; the earlier call
            // went by the former flag.
            footer->SetTextBlockNumber(GetBlockValue(nextId));
            footer->SetActivePreviewCoinTaskbar(false);
            footer->ResetUsingSkill();
        } else {
            footer->ResetFooterData();
        }
    }
    moveUpCount = data.PushCount;
    CloseGaps();
    warningLine.Hide();
}

void BoardManager::CloseGaps() {
    std::vector<Point> drops;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = BoardHeight - 1; y >= 0; --y)
            if (!grid.Get(x, y)) {
                // Each gap adds the run of blocks directly below it: with rows 6, 4 and 3 filled,
                // gap 5 adds 4 and 3, and gap 2 adds nothing.
                auto below = grid.GetListDropPoints({x, y});
                drops.insert(drops.end(), below.begin(), below.end());
            }
    if (drops.empty()) return;
    isDroppingBlocks = true;
    chain.DropBlocks({drops, {}, -1, nullptr, [] {}});
}

void BoardManager::ResetBlockData() {
    // A fresh board points at nothing; the tutorial shows its overlay again when it loads.
    if (TutorialController* overlay = gameMng->Tutorial()) overlay->Deactive();
    intendedCollumn = StartSpawnCollumn;
    aiming.RemoveDragging();
    isShowedPopupDouble = false;
    isPreviewed = false;
    moveUpCount = 0;
    ClearSwapPoints();
    RemoveBlocks(BoardHeight);
    // These blocks and the one in hand are not on the grid, so RemoveBlocks does not reach them.
    DiscardEliminatedBlocks();
    if (blockListener) {
        blockListener->ResetItem();
        ReturnToPool(blockListener);
        blockListener = nullptr;
    }
    SetBlocksAreaY(defBlocksAreaPosY);
    warningLine.Hide();
}

}  // namespace Vexbrook
