#pragma once
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "game/core/EliminatedInfo.h"
#include "game/data/GameData.h"
#include "game/gameplay/BlockInfo.h"
#include "game/gameplay/BoardAiming.h"
#include "game/gameplay/BoardGeometry.h"
#include "game/gameplay/BoardGrid.h"
#include "game/gameplay/BoardMotion.h"
#include "game/gameplay/BoardTutorial.h"
#include "game/gameplay/MergeChain.h"
#include "game/gameplay/WarningLine.h"

namespace engine {
class Node;
}

namespace Vexbrook {

class BlockController;
class GameManager;

// The board: its geometry, the grid of blocks, the block table, the block in hand and the
// spawn range, game over and revive, the sinking block area of speed runs, and what a stored run
// holds. Aiming, motions and merges are its parts (Aiming(), Motion(), Chain()).
class BoardManager {
public:
    static constexpr int BoardHeight = BoardGeometry::BoardHeight;
    static constexpr int BoardWidth = BoardGeometry::BoardWidth;
    static constexpr int StartSpawnCollumn = 2;
    static constexpr int RemovedRowCount = 3;
    static constexpr const char* FORMAT_BLOCK_NAME = "Block{0}-{1}";
    static constexpr const char* FORMAT_WALL_ROW_NAME = "WallRow{0}";
    static constexpr const char* FORMAT_BOTTOM_EDDE_NAME = "BottomEdge{0}";
    static constexpr const char* PrefabBlock = "Gameplay/Block";

    BoardManager(GameManager* gameMng, engine::Node* board);
    BoardManager(const BoardManager&) = delete;
    BoardManager& operator=(const BoardManager&) = delete;

    // --- board access
    BlockController* GetBlockScript(Point p) const { return grid.Get(p); }
    BlockController* GetBlockScript(int x, int y) const { return grid.Get(x, y); }
    void FillBlock(Point p, BlockController* block) { grid.Fill(p, block); }
    void UnfillBlock(Point p) { grid.Unfill(p); }
    void UnfillBlock(int x, int y) { grid.Unfill({x, y}); }
    engine::Vec3 GetBlockPosition(Point p) const;
    engine::Vec3 GetBlockLocalPosition(Point p) const;
    engine::Vec3 GetBlocksAreaPosition() const;
    engine::SpritePtr GetBlockSprite(int id) const;
    const std::string& GetBlockValue(int id) const { return GetBlockInfo(id).Value; }
    const BlockInfo& GetBlockInfo(int id) const;
    int GetBlockCount() const { return int(listBlockInfo.size()); }
    const std::vector<BlockInfo>& ListBlockInfo() const { return listBlockInfo; }
    const engine::MaterialPtr& DissolveMaterial() const { return dissolveMat; }
    const engine::MaterialPtr& GlowMaterial() const { return sprCustomMat; }
    BlockController* BlockListener() const { return blockListener; }
    void AddListener(BlockController* block) { blockListener = block; }
    void RemoveListener() { blockListener = nullptr; }
    bool CheckExistedListener() const { return blockListener != nullptr; }
    int GetTargetRow(int column, int start) const { return grid.GetTargetRow(column, start); }
    int GetCollumn(engine::Vec3 pos) const;
    // A cell for a skill's pick; either coordinate may be -1.
    Point GetPoint(engine::Vec3 pos) const;
    void UpdateSkinRealtime();
    // A new skin: every block id takes the picture of the same id, and every block shown redraws.
    void UpdateSkinSprites(const std::vector<engine::SpritePtr>& sprites);
    BlockController* InstantiateBlock(engine::Vec3 pos, engine::Node* parent, int id, BlockType type);
    void ReturnToPool(BlockController* block);
    void RemoveDragging() { aiming.RemoveDragging(); }

    // --- values shared with the other gameplay parts
    int BlockIdMark() const { return blockIdMark; }
    int NextId() const { return nextId; }
    int MinBlockId() const { return minBlockId; }
    int MaxBlockId() const { return maxBlockId; }
    bool IsShowedPopupDouble() const { return isShowedPopupDouble; }
    void SetIsShowedPopupDouble(bool v) { isShowedPopupDouble = v; }
    bool IsPreviewed() const { return isPreviewed; }
    void SetIsPreviewed(bool v) { isPreviewed = v; }
    int MoveUpCount() const { return moveUpCount; }
    bool IsDroppingBlocks() const { return isDroppingBlocks; }
    void SetIsDroppingBlocks(bool v) { isDroppingBlocks = v; }
    int BlastCount() const { return blastCount.load(); }
    void SetBlastCount(int v) { blastCount.store(v); }
    int BlastIncrement() { return ++blastCount; }
    int BlastDecrement() { return --blastCount; }

    // --- spawning
    void SetNextId(int id);
    // The next block alone, the spawn range untouched (fixtures).
    void SetNextBlockId(int id) {
        nextId = id;
        SetTextNextBlock();
    }
    // Takes every placed block off the board at once (fixtures).
    void ClearBoard();
    void SpawnNewBlock();
    void SpawnRandomNewBlock();
    // A new block in hand under the intended column.
    void PutInHand(int id, BlockType type);
    // An id from the spawn range.
    int RandomId() const;
    void SetTextNextBlock();
    void CalculateMinBlockId();

    // --- per frame
    void OnUpdate() { aiming.OnUpdate(); }
    void DeactiveCollumn() { aiming.DeactiveCollumn(); }
    void OnDropBlock() { aiming.OnDropBlock(); }
    void MoveStone();

    // --- first-run tutorial
    // The tutorial's board, after a reset: the spawn range of a first run and the scripted blocks.
    void LoadTutorial();
    void TutorialUpdate() { tutorial.Update(); }

    // --- end of a run
    // After a shot that merged nothing: the test below when the shot filled row 0.
    void CheckGameOver(Point point);
    // Ends the run when no shot is left: every column full and no lowest block equal to the block
    // in hand. Also run after a skill, which can leave the board that way, and after a revive, so
    // that no way back into a run skips the test.
    void CheckGameOver();
    void Revive();
    void RemoveBlocks(int rowCount);
    void RunAnimLose();
    void RunAnimWarning(int speed) { warningLine.RunAnimWarning(speed); }
    void StopAnimWarning() { warningLine.StopAnimWarning(); }

    // --- milestones
    void MilestoneDecision(BlockController* largestBlock);
    bool EliminateBlocks(int newId, int deltaId);
    std::vector<EliminatedInfo> GetAllEliminatedInfo();
    void DoubleBlock(BlockController* block);
    // What the eliminated-block popup does when it closes: dissolve the removed blocks, then
    // fly up the blocks below them.
    void ClearEliminatedBlocks();
    const std::vector<BlockController*>& PendingEliminatedBlocks() const { return eliminatedBlocks; }
    // The block a double offer is for, while the board asks for the double-block popup; nullptr
    // at any other time.
    BlockController* DoubleOfferBlock() const { return doubleOfferBlock; }

    // --- stored runs
    // The placed blocks into out (its room reused), column by column from the top row.
    void GetListBlocksData(std::vector<GameData::BlockData>& out) const;
    void LoadBoardData(const GameData& gameData);
    void ResetBlockData();

    // --- parts and geometry
    const BoardGrid& Grid() const { return grid; }
    BoardMotion& Motion() { return motion; }
    MergeChain& Chain() { return chain; }
    BoardAiming& Aiming() { return aiming; }
    const WarningLine& Warning() const { return warningLine; }
    const BoardGeometry& Geometry() const { return geometry; }
    engine::Node* BlocksArea() const { return blocksArea; }
    float BottomEdgeY(int n) const;
    float InsideBotEdge() const { return insideBotEdge; }
    float DefBlocksAreaPosY() const { return defBlocksAreaPosY; }
    void Vibrate();
    void PlayMergeSound(int combo);
    // Frames of upward push still owed to the block area; the merges add to it.
    int moveUpCount = 0;
    int intendedCollumn = StartSpawnCollumn;
    std::array<engine::Vec3, BoardWidth> listSpawnPoss{};
    std::optional<Point> swapPoint1, swapPoint2;
    int tutorialInfoId = 0;
    // Drops, motions, chain steps or effects still running.
    bool Busy() const;

private:
    void BuildMarkers(float blockSprY, float blockSprH);
    void BuildDecor();
    void BuildBlockTable();
    void SetBlocksAreaY(float y);
    void ClearSwapPoints();
    void ClearBoardAndHand();
    // Blocks a milestone took off the grid and nobody dissolved: a new board has no use for them.
    void DiscardEliminatedBlocks();
    void CloseGaps();
    void DecideWarning();
    engine::Routine AnimLose();
    bool RowHasBlock(int row) const;

    GameManager* gameMng;
    engine::Node* board;
    engine::Node* blocksArea = nullptr;
    BoardGeometry geometry;
    std::array<engine::Node*, 8> listRowWalls{};
    std::array<engine::Node*, 8> listBottomEdges{};
    std::array<std::array<engine::Node*, BoardHeight>, BoardWidth> listBlockTransforms{};
    std::vector<BlockInfo> listBlockInfo;
    engine::MaterialPtr sprCustomMat;
    engine::MaterialPtr dissolveMat;
    BoardGrid grid;
    BoardMotion motion;
    MergeChain chain;
    BoardAiming aiming;
    WarningLine warningLine;
    BoardTutorial tutorial;
    BlockController* blockListener = nullptr;
    int blockIdMark = 0;
    int minBlockId = 0;
    int maxBlockId = 0;
    int nextId = 0;
    bool isShowedPopupDouble = false;
    bool isPreviewed = false;
    float defBlocksAreaPosY = 0;
    float insideBotEdge = 0;
    bool isDroppingBlocks = false;
    std::atomic<int> blastCount{0};
    std::vector<BlockController*> eliminatedBlocks;
    std::vector<Point> eliminatedDropPoints;
    BlockController* doubleOfferBlock = nullptr;
};

}  // namespace Vexbrook
