/*
 * Lets an automation driver play the playing scene and read its state. Registration only stores
 * callbacks: commands that act on the scene, dump fields that report it as JSON, and a probe that
 * says whether things are still moving. Each callback looks up the current GameManager when it
 * runs, so none of them holds a pointer to a scene that may be gone. A command checks its
 * arguments in order, stops at the first bad one, and only then changes the board or starts a run.
 */
#include "game/gameplay/GameplayAutomation.h"

#include <nlohmann/json.hpp>
#include "engine/automation/Automation.h"
#include "engine/automation/SceneQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/gameplay/TutorialController.h"

namespace Vexbrook {
namespace {
using engine::CommandContext;
using json = nlohmann::json;

// The playing scene's board, or a failed command.
BoardManager* BoardOrFail(CommandContext& ctx) {
    // Both checks are needed: there is no instance outside the playing scene, and an instance has
    // no board until it is built. On nullptr the failure is already recorded, so callers just
    // return.
    GameManager* g = GameManager::Instance();
    if (g && g->BoardManager()) return g->BoardManager();
    ctx.Fail("the playing scene is not running");
    return nullptr;
}

// A missing argument means NONE, so nullopt comes back only for a name that did not parse, and
// that has been reported here.
std::optional<BlockType> TypeArg(CommandContext& ctx, size_t i) {
    if (ctx.argCount() <= i) return BlockType::NONE;
    auto type = GameplayAutomation::ParseBlockType(ctx.arg(i));
    if (!type) ctx.Fail("\"" + ctx.arg(i) + "\" is not NONE, COIN, KEY or PIGGY_COIN");
    return type;
}

// An argument that IntArg could not supply is passed on as nullopt. The message spells out the
// range, so it has to change along with BlockInfo::LastId.
std::optional<int> IdArg(CommandContext& ctx, size_t i) {
    auto id = ctx.IntArg(i);
    if (id && (*id < 0 || *id > BlockInfo::LastId)) {
        ctx.Fail("a block id is 0 to 17");
        return std::nullopt;
    }
    return id;
}

void Start(CommandContext& ctx) {
    if (!ctx.ExpectArgs(1, 2) || !BoardOrFail(ctx)) return;
    static const std::pair<const char*, GameMode> modes[] = {
        {"classic", GameMode::CLASSIC}, {"speed", GameMode::SPEED}, {"tournament", GameMode::TOURNAMENT}};
    auto it =
        std::find_if(std::begin(modes), std::end(modes), [&](auto& m) { return ctx.arg(0) == m.first; });
    if (it == std::end(modes)) return ctx.Fail("start takes classic, speed or tournament");
    // Without a second argument the run starts from block 0; nullopt is left to mean a rejected
    // id.
    std::optional<int> id = ctx.argCount() == 2 ? IdArg(ctx, 1) : std::optional<int>(0);
    if (!id) return;
    GameManager* g = GameManager::Instance();
    // Popups go before the run starts, so none opened earlier is left over the new board.
    g->CloseAllPopups();
    g->StartRun(it->second, *id);
}

// Plays a shot as a press and release at the middle of the column, through the engine's input
// rather than by calling the board.
void Shoot(CommandContext& ctx) {
    if (!ctx.ExpectArgs(1, 1)) return;
    BoardManager* board = BoardOrFail(ctx);
    auto column = board ? ctx.IntArg(0) : std::nullopt;
    if (!column) return;
    if (*column < 0 || *column >= BoardManager::BoardWidth) return ctx.Fail("a column is 0 to 4");
    const BoardGeometry& g = board->Geometry();
    auto screen = engine::SceneQueries::WorldToScreen({g.ColumnCentre(*column), g.MiddleY(), 0});
    if (!screen) return ctx.Fail("there is no camera to aim a shot with");
    engine::Engine::Current().input().PointerDown(*screen);
    // Press and release fall on different frames, so code that looks at the pointer once a frame
    // gets to see it held down.
    ctx.WaitFrames(1);
    // The position is captured by value because this runs after Shoot has returned. Releasing at
    // the same point keeps the gesture free of any sideways movement.
    ctx.Then([s = *screen] { engine::Engine::Current().input().PointerUp(s); });
}

// Each argument is read only if the one before it was good, so testing the type at the end covers
// the whole chain. For example, "place 2 3 5" puts block id 5 with type NONE at column 2, row 3.
void Place(CommandContext& ctx) {
    if (!ctx.ExpectArgs(3, 4)) return;
    BoardManager* board = BoardOrFail(ctx);
    auto x = board ? ctx.IntArg(0) : std::nullopt;
    auto y = x ? ctx.IntArg(1) : std::nullopt;
    auto id = y ? IdArg(ctx, 2) : std::nullopt;
    auto type = id ? TypeArg(ctx, 3) : std::nullopt;
    if (!type) return;
    Point p{*x, *y};
    if (!BoardGrid::Contains(p)) return ctx.Fail("a cell is column 0 to 4, row 0 to 6");
    // An occupied cell gives its block back to the pool first, so the new one does not go in on
    // top of it.
    if (auto* old = board->GetBlockScript(p)) board->ReturnToPool(old);
    board->FillBlock(p, board->InstantiateBlock(board->GetBlockPosition(p), board->BlocksArea(), *id, *type));
}

void Hand(CommandContext& ctx) {
    if (!ctx.ExpectArgs(1, 2)) return;
    BoardManager* board = BoardOrFail(ctx);
    auto id = board ? IdArg(ctx, 0) : std::nullopt;
    auto type = id ? TypeArg(ctx, 1) : std::nullopt;
    if (!type) return;
    if (auto* old = board->BlockListener()) board->ReturnToPool(old);
    // The block in hand hangs beside the blocks area, not inside it, so it is no child of the node
    // whose offset shifts the board.
    engine::Node* parent = board->BlocksArea()->parent();
    board->AddListener(
        board->InstantiateBlock(board->listSpawnPoss[size_t(board->intendedCollumn)], parent, *id, *type));
}

void Next(CommandContext& ctx) {
    if (!ctx.ExpectArgs(1, 1)) return;
    BoardManager* board = BoardOrFail(ctx);
    if (auto id = board ? IdArg(ctx, 0) : std::nullopt) board->SetNextBlockId(*id);
}

void ClearBoard(CommandContext& ctx) {
    if (!ctx.ExpectArgs(0, 0)) return;
    if (BoardManager* board = BoardOrFail(ctx)) board->ClearBoard();
}

// An empty cell becomes null instead of being skipped, which keeps the positions in the board
// arrays equal to the row numbers.
json BlockJson(const BlockController* b) {
    if (!b) return nullptr;
    return {{"id", b->Id()}, {"type", GameplayAutomation::BlockTypeName(b->Type())}};
}

// The outer array is columns, so board[2][3] is column 2, row 3.
json BoardJson(const BoardManager& board) {
    json columns = json::array();
    for (int x = 0; x < BoardManager::BoardWidth; ++x) {
        json rows = json::array();
        for (int y = 0; y < BoardManager::BoardHeight; ++y)
            rows.push_back(BlockJson(board.GetBlockScript(x, y)));
        columns.push_back(rows);
    }
    return columns;
}

json HandJson(const BoardManager& board) {
    json hand = BlockJson(board.BlockListener());
    // Indexing a null JSON value by key would turn it into an object, and an empty hand would then
    // look like a block with only a column.
    if (!hand.is_null()) hand["column"] = board.intendedCollumn;
    return hand;
}

// The first-run tutorial while it runs: the step waited for and whether its overlay shows.
json TutorialJson(const GameManager& game, const BoardManager& board) {
    // TutorialRunning is true only when the overlay exists, which is what the unchecked Tutorial()
    // below relies on.
    if (!game.TutorialRunning()) return nullptr;
    return {{"step", board.tutorialInfoId}, {"shown", game.Tutorial()->node()->activeSelf()}};
}

// A dump field of the playing scene; left out of the dump elsewhere.
void Field(const std::string& name, std::function<json(GameManager&, BoardManager&)> value) {
    // Name and callback are copied because the stored lambda outlives this call. A callback that
    // itself returns null, as "hand" does with nothing held, gives the same result as having no
    // scene.
    engine::Automation::AddDumpField(name, [name, value]() -> json {
        GameManager* g = GameManager::Instance();
        if (!g || !g->BoardManager()) return nullptr;
        return value(*g, *g->BoardManager());
    });
}

void RegisterDumpFields() {
    Field("mode", [](auto&, auto&) -> json {
        // Indexed by the enum's value, so the names must stay in GameMode's order.
        static const char* names[] = {"CLASSIC", "SPEED", "TOURNAMENT"};
        return names[int(DataManager::Instance().GameMode())];
    });
    Field("state",
          [](GameManager& g, auto&) -> json { return GameplayAutomation::GameStateName(g.GameStatus()); });
    Field("score", [](GameManager& g, auto&) -> json { return g.HeaderManager()->Score(); });
    Field("bestScore", [](GameManager& g, auto&) -> json { return g.HeaderManager()->BestScore(); });
    Field("coinShown", [](GameManager& g, auto&) -> json { return int(g.HeaderManager()->ShownCoin()); });
    Field("board", [](auto&, BoardManager& b) { return BoardJson(b); });
    Field("hand", [](auto&, BoardManager& b) { return HandJson(b); });
    Field("nextId", [](auto&, BoardManager& b) -> json { return b.NextId(); });
    Field("blockIdMark", [](auto&, BoardManager& b) -> json { return b.BlockIdMark(); });
    Field("minBlockId", [](auto&, BoardManager& b) -> json { return b.MinBlockId(); });
    Field("maxBlockId", [](auto&, BoardManager& b) -> json { return b.MaxBlockId(); });
    Field("life", [](GameManager& g, auto&) -> json { return g.Life(); });
    Field("highestBlockId", [](GameManager& g, auto&) -> json { return g.HighestBlockId(); });
    Field("skillState", [](GameManager& g, auto&) -> json {
        return GameplayAutomation::SkillStatusName(g.FooterManager()->SkillState());
    });
    Field("moveUpCount", [](auto&, BoardManager& b) -> json { return b.MoveUpCount(); });
    // Measured from the area's default height: 0 at rest, and 2 if the default is -1.5 and it now
    // stands at 0.5.
    Field("blocksAreaOffset",
          [](auto&, BoardManager& b) -> json { return b.GetBlocksAreaPosition().y - b.DefBlocksAreaPosY(); });
    Field("warning",
          [](auto&, BoardManager& b) -> json { return WarningLine::LevelName(b.Warning().level()); });
    Field("isDroppingBlocks", [](auto&, BoardManager& b) -> json { return b.IsDroppingBlocks(); });
    Field("blastCount", [](auto&, BoardManager& b) -> json { return b.BlastCount(); });
    Field("toasts", [](GameManager& g, auto&) -> json { return g.TakeToasts(); });
    Field("tutorial", [](GameManager& g, BoardManager& b) { return TutorialJson(g, b); });
    Field("popupsAsked", [](GameManager& g, auto&) -> json { return g.PopupsAsked(); });
}

// The board is built on the scene's first frame; a command given before it waits for that frame.
engine::Automation::Command OnceBuilt(void (*command)(CommandContext&)) {
    // With no GameManager the command runs at once and reports the failure itself; with a board it
    // also runs at once. Only a manager still lacking its board causes the wait.
    return [command](CommandContext& ctx) {
        GameManager* g = GameManager::Instance();
        if (!g || g->BoardManager()) return command(ctx);
        ctx.WaitFrames(1);
        // The context is copied for the later frame, and the lambda is mutable because commands
        // take it by non-const reference and may queue waits of their own, as Shoot does.
        ctx.Then([command, later = ctx]() mutable { command(later); });
    };
}
}  // namespace

void GameplayAutomation::Register() {
    engine::Automation::RegisterCommand("start", OnceBuilt(Start));
    engine::Automation::RegisterCommand("shoot", OnceBuilt(Shoot));
    engine::Automation::RegisterCommand("place", OnceBuilt(Place));
    engine::Automation::RegisterCommand("hand", OnceBuilt(Hand));
    engine::Automation::RegisterCommand("next", OnceBuilt(Next));
    engine::Automation::RegisterCommand("clear-board", OnceBuilt(ClearBoard));
    engine::Automation::AddBusyProbe("gameplay", [] {
        GameManager* g = GameManager::Instance();
        // Outside the playing scene nothing counts as busy, so this probe does not hold up a wait
        // there.
        if (!g || !g->BoardManager()) return false;
        // A skill between its pick and its end (the swap's turn, the hammer's strike) is motion too.
        bool skillRunning = g->FooterManager() && g->FooterManager()->SkillState() == SkillStatus::NOT_DONE;
        return g->BoardManager()->Busy() || g->EffectsRunning() || skillRunning;
    });
    RegisterDumpFields();
}

const char* GameplayAutomation::GameStateName(GameState state) {
    static const char* names[] = {"IS_NOT_PLAYING", "IS_PLAYING", "IS_PAUSING", "IS_GAME_OVER"};
    // An undefined value gives "?" instead of reading past the table, whose order must match
    // GameState.
    return IsDefined(state) ? names[int(state)] : "?";
}

// These spellings serve both the dump and ParseBlockType, so renaming one also changes what
// commands accept.
const char* GameplayAutomation::BlockTypeName(BlockType type) {
    static const char* names[] = {"NONE", "COIN", "KEY", "PIGGY_COIN"};
    return IsDefined(type) ? names[int(type)] : "?";
}

// Tries each value from 0 up, which needs BlockType to be numbered without gaps. The match is
// exact: "KEY" is found at 2, while "key" gives nullopt.
std::optional<BlockType> GameplayAutomation::ParseBlockType(const std::string& name) {
    for (int i = 0; i < EnumCount<BlockType>; ++i)
        if (name == BlockTypeName(BlockType(i))) return BlockType(i);
    return std::nullopt;
}

// The table follows SkillStatus's order, so a new status needs its name at the matching place.
const char* GameplayAutomation::SkillStatusName(SkillStatus status) {
    static const char* names[] = {"NOT_USE", "NOT_DONE", "USING_SWAP", "USING_HAMMER"};
    return IsDefined(status) ? names[int(status)] : "?";
}

}  // namespace Vexbrook
