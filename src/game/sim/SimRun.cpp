/*
 * Plays one game from start to end without a window. Play builds an engine on an emptied data
 * folder, then steps it frame by frame and lets Act decide after each step: lift the held pointer,
 * answer the popup on show, start the run or aim a shot, at most one of them a frame. Shots go in
 * as pointer input and answers as presses of the popups' own buttons, so the game's code does the
 * rest. Shots and presses clear idleFrames, and a run that goes too long without either ends as
 * stalled. Finish reads the totals while the engine still stands.
 */
#include "game/sim/SimRun.h"

#include <fmt/format.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include "engine/automation/SceneQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/BasePopup.h"
#include "game/popup/PopupGameplayManager.h"
#include "game/sim/BoardView.h"
#include "game/startup/PlayingScene.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
// Frames a popup is given to show a video the bot asked for before it answers without one.
constexpr int VideoPatienceFrames = 120;

DataManager& Data() {
    return DataManager::Instance();
}

// The run's data is thrown away with it, and the preference store commits every write to disk:
// memory-backed storage spares the disk, unless TMPDIR names another place.
std::filesystem::path TempRoot() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    // A TMPDIR that is set wins outright. Otherwise the shared-memory folder has to exist and be
    // writable, or the system's temporary folder is used. The error_code overloads keep a failed
    // lookup from throwing.
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0)
        return shm;
    return std::filesystem::temp_directory_path(ec);
}

// Starts from Empty, so that is the answer for a board with nothing higher. Each column needs at
// least one cell, because the result of max_element is dereferenced.
int HighestOn(const BoardView& view) {
    int highest = BoardView::Empty;
    for (const auto& column : view.ids)
        highest = std::max(highest, *std::max_element(column.begin(), column.end()));
    return highest;
}
}  // namespace

SimRun::SimRun(const SimOptions& options_, const SimSettings& settings_, int index)
    : options(options_), settings(settings_), policy(Policy::Make(options_.policy)) {
    result.index = index;
}

SimRun::~SimRun() = default;

uint64_t SimRun::RunSeed(uint64_t seed, int index) {
    // splitmix64 of the seed, then of that plus the index: neighbouring seeds and runs share nothing.
    auto mix = [](uint64_t z) {
        z += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    // The seed is mixed before the index is added. With a plain sum, run 1 of seed 5 and run 0 of
    // seed 6 would both start from 6 and play the same game.
    const uint64_t s = mix(mix(seed) + uint64_t(index));
    return s ? s : 1;
}

std::filesystem::path SimRun::DataDir(int process, int index) {
    // Process and index together keep folders apart: run 7 of process 4120 ends in "-4120-7",
    // whatever other workers are playing.
    return TempRoot() / fmt::format("brickmoor-sim-{}-{}", process, index);
}

RunResult SimRun::Play() {
    const std::filesystem::path dir = DataDir(::getpid(), result.index);
    std::error_code ec;
    // A process that died mid-run leaves its folder behind, and process ids are reused, so old
    // data is cleared before the engine opens the folder.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    engine::EngineConfig config;
    config.dataDir = dir;
    config.assetsDir = options.assetsDir;
    config.headless = true;
    config.seed = RunSeed(options.seed, result.index);
    engine::Log::TakeLines();  // the lines of earlier runs are theirs
    context = std::make_unique<engine::Engine>(config);
    SetUp();
    do {
        if (options.ads) ads.Settle();
        context->Step();
        // Counts from the frame after the run was started, so loading and the set-up popups are
        // left out.
        if (started) ++result.frames;
        if (options.ads) ads.Watch();
    } while (Act());
    Finish();
    game = nullptr;
    context.reset();
    std::filesystem::remove_all(dir, ec);
    // Comes after the engine is gone, so errors logged while it shuts down are kept as well.
    KeepErrors();
    return result;
}

void SimRun::KeepErrors() {
    for (engine::LogLine& line : engine::Log::TakeLines()) {
        auto& errors = result.errors;
        // Taking the lines has already emptied the log, so what is skipped here (other levels,
        // repeats, errors past the limit) is dropped for good.
        if (line.level != engine::LogLevel::Error || errors.size() >= KeptErrors) continue;
        if (std::find(errors.begin(), errors.end(), line.text) == errors.end()) errors.push_back(line.text);
    }
}

void SimRun::SetUp() {
    settings.Apply();
    DataManager& data = Data();
    data.SetIsTutorialDone(true);
    data.SetIsTutorialBoostDone(true);
    data.SetCoin(options.coins);
    // The starting values are read after the coins are granted, so the grant does not count as
    // income: a run that goes from 500 coins to 620 settles 120.
    startKeys = data.Key();
    startPiggy = data.PiggyCoin();
    startCoins = data.Coin();
    if (options.ads) ads.Start();
    RegisterPlayingScene(*context);
    context->scenes().LoadSceneNow("PlayingScene");
    game = GameManager::Instance();
    if (game) ledger.Attach(*game);
}

bool SimRun::Act() {
    // The count goes up on every call, waiting included, so the 3601st call in a row without a
    // shot or a press ends the run. A scene without a game manager, or a missing policy, ends it
    // on the first call.
    if (++idleFrames > StallFrames || !game || !policy) return End(RunEnd::Stalled);
    if (!game->BoardManager()) return true;  // built on the scene's first frame
    if (release) {
        // With aimFrames at 2, releaseIn starts at 3: two calls only wait and the third lifts the
        // pointer. Nothing else is decided while the pointer is held.
        if (--releaseIn > 0) return true;
        context->input().PointerUp(*release);
        release.reset();
        return true;
    }
    // Checked before any popup is answered, so the bot never presses a button on the popup that
    // ends the run.
    if (!CheckAsked()) return End(RunEnd::GameOver);
    PopupManager* popups = game->PopupManager();
    const PopupKey shown = popups ? popups->ShownKey() : PopupKey::NONE;
    // A video can finish after Press has returned. The revive it brings is noticed here, and this
    // has to come before the next line forgets which popup asked for the video.
    if (videoKey == PopupKey::REVIVE && game->GameStatus() == GameState::IS_PLAYING) ++result.revivesTaken;
    if (shown != videoKey) videoKey = PopupKey::NONE;
    if (shown != PopupKey::NONE) {
        if (!popups->Animating()) AnswerPopup(shown);
    } else if (!started) {
        StartWithoutSetUp();
    } else if (ShotDue()) {
        // The limit is tested when a further shot is due, not right after the last one, so the
        // board has settled from the last allowed shot before the run ends.
        if (options.maxShots > 0 && result.shots >= options.maxShots) return End(RunEnd::MaxShots);
        Shoot();
    }
    return !over;
}

bool SimRun::End(RunEnd end) {
    // The first reason stands. The helpers that return nothing end the run through here too, and
    // Act picks that up from over.
    if (!over) result.end = end;
    over = true;
    return false;
}

// The end of a run shows in the popups the game asks for: a result popup, or a revive offer that
// this build cannot show.
bool SimRun::CheckAsked() {
    const std::vector<std::string>& asked = game->PopupsAsked();
    // A list shorter than what was already read has been started afresh, so reading begins again
    // at its first entry.
    if (asked.size() < askedSeen) askedSeen = 0;
    for (; askedSeen < asked.size(); ++askedSeen) {
        const std::string& key = asked[askedSeen];
        const bool reviveShown = game->PopupManager() && game->PopupManager()->HasPopup(PopupKey::REVIVE);
        if (key == "REVIVE" && reviveShown) ++result.revivesOffered;
        if (key == "GAME_OVER" || key == "NEW_RECORD" || (key == "REVIVE" && !reviveShown)) return false;
    }
    return true;
}

PopupRule::Situation SimRun::Situation() const {
    const BoardManager* board = game->BoardManager();
    const BlockController* offer = board->DoubleOfferBlock();
    // An id of -1 tells the rules that no block is on offer.
    return {options.mode, Data().Coin(), options.preview, board->IsPreviewed(), offer ? offer->Id() : -1,
            options.ads};
}

void SimRun::AnswerPopup(PopupKey key) {
    // Press sets videoFrames to 0, so the next 120 calls for the same popup wait and the 121st
    // takes the answer that needs no video.
    if (videoKey == key && ++videoFrames <= VideoPatienceFrames) return;
    const PopupRule::Answer answer =
        videoKey == key ? PopupRule::WithoutVideo(key, Situation()) : PopupRule::For(key, Situation());
    if (!answer.button) {
        End(RunEnd::GameOver);
        return;
    }
    Press(key, answer);
}

void SimRun::Press(PopupKey key, const PopupRule::Answer& answer) {
    BasePopup* popup = game->PopupManager()->GetPopup(key);
    auto* button = popup
                       ? KeshCore::TransformUtils::GetRecursive<engine::Button>(popup->Popup(), answer.button)
                       : nullptr;
    if (!button) {
        engine::Log::Errorf("sim: popup {} has no button \"{}\"; the run stops", PopupKeyName(key),
                            answer.button);
        End(RunEnd::Stalled);
        return;
    }
    // A button that is not there yet (the milestones' "no thanks" fades in) is waited for.
    if (!button->isActiveAndEnabled() || !button->IsInteractable()) return;
    // Only a real press counts as progress. A button that never becomes usable therefore ends the
    // run through the stall limit.
    idleFrames = 0;
    if (answer.paying)
        ledger.Paying(*answer.paying, [button] { button->Press(); });
    else
        button->Press();
    if (answer.video) {
        videoKey = key;
        videoFrames = 0;
    }
    if (key == PopupKey::REVIVE && game->GameStatus() == GameState::IS_PLAYING) ++result.revivesTaken;
    if (key == PopupKey::BOOST_ITEMS && std::string_view(answer.button) == "btnPlay") {
        started = true;
        startMark = game->BoardManager()->BlockIdMark();
    }
}

void SimRun::StartWithoutSetUp() {
    game->StartRun(options.mode, 0);
    started = true;
    // Read once the run has begun, as the baseline Finish compares the final mark with.
    startMark = game->BoardManager()->BlockIdMark();
}

bool SimRun::ShotDue() const {
    // Input still queued from the last shot has to be consumed first, or two shots could overlap.
    if (game->GameStatus() != GameState::IS_PLAYING || context->input().hasPendingEvents()) return false;
    const BoardManager* board = game->BoardManager();
    return board->CheckExistedListener() && !board->Busy() &&
           game->FooterManager()->SkillState() == SkillStatus::NOT_USE;
}

void SimRun::Shoot() {
    const BoardManager& board = *game->BoardManager();
    const BoardView view = BoardView::Of(board);
    // Sampled before every shot, because a high block may be gone from the board by the end.
    result.highestId = std::max(result.highestId, HighestOn(view));
    const int column = policy->Choose(view);
    const BoardGeometry& g = board.Geometry();
    auto screen = engine::SceneQueries::WorldToScreen({g.ColumnCentre(column), g.MiddleY(), 0});
    if (!screen) {
        engine::Log::Error("sim: the playing scene has no camera to aim with; the run stops");
        End(RunEnd::Stalled);
        return;
    }
    context->input().PointerDown(*screen);
    release = screen;
    releaseIn = 1 + options.aimFrames;
    ++result.shots;
    idleFrames = 0;
}

void SimRun::Finish() {
    if (!game || !game->BoardManager()) return;
    const BoardManager& board = *game->BoardManager();
    // The last shot had no later one to sample its outcome, so the final board is looked at here.
    result.highestId = std::max(result.highestId, HighestOn(BoardView::Of(board)));
    // The run's mark only counts once the run has raised it: it starts one below the first
    // rewarded block, which no shot has made yet.
    if (board.BlockIdMark() > startMark) result.highestId = std::max(result.highestId, board.BlockIdMark());
    result.score = game->HeaderManager()->Score();
    ledger.Settle(Data().Coin() - startCoins);
    result.earned = ledger.Earned();
    result.spent = ledger.Spent();
    result.keys = Data().Key() - startKeys;
    result.piggyCoins = Data().PiggyCoin() - startPiggy;
}

}  // namespace Vexbrook
