#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include "engine/math/Vec.h"
#include "game/core/PopupKey.h"
#include "game/sim/CoinLedger.h"
#include "game/sim/Policy.h"
#include "game/sim/PopupRule.h"
#include "game/sim/RunResult.h"
#include "game/sim/SimAds.h"
#include "game/sim/SimOptions.h"
#include "game/sim/SimSettings.h"

namespace engine {
class Engine;
}

namespace Vexbrook {

class GameManager;

// One run of the real game played by a bot: a fresh engine context on a data folder of its own,
// the first-run tutorials done, the playing scene, the run set-up's play, then a shot whenever
// the board waits for one and the fixed answer to every popup, until the run is over.
class SimRun {
public:
    // Frames without a shot or a popup answered after which a run counts as stalled.
    static constexpr int StallFrames = 60 * 60;
    // Distinct error lines of the game's log kept with a run.
    static constexpr size_t KeptErrors = 3;

    SimRun(const SimOptions& options, const SimSettings& settings, int index);
    ~SimRun();
    SimRun(const SimRun&) = delete;
    SimRun& operator=(const SimRun&) = delete;

    RunResult Play();

    // The data folder of run index played by process; removed when the run ends.
    static std::filesystem::path DataDir(int process, int index);
    // The seed of run index: a mix of both, never 0 (which would seed from the clock).
    static uint64_t RunSeed(uint64_t seed, int index);

private:
    void SetUp();
    // One frame's decision, after the frame; false once the run is over.
    bool Act();
    // false once the game has asked for the popup that ends the run.
    bool CheckAsked();
    // Marks the run over, how it ended first; returns false for Act.
    bool End(RunEnd end);
    void AnswerPopup(PopupKey key);
    PopupRule::Situation Situation() const;
    void Press(PopupKey key, const PopupRule::Answer& answer);
    bool ShotDue() const;
    void Shoot();
    void StartWithoutSetUp();
    void WatchHighest();
    void Finish();
    void KeepErrors();

    const SimOptions& options;
    const SimSettings& settings;
    RunResult result;
    std::unique_ptr<Policy> policy;
    CoinLedger ledger;
    SimAds ads;
    std::unique_ptr<engine::Engine> context;
    GameManager* game = nullptr;
    std::optional<engine::Vec2> release;
    int releaseIn = 0;
    size_t askedSeen = 0;
    bool started = false;
    bool over = false;
    int idleFrames = 0;
    int startMark = 0;
    int startKeys = 0;
    int startPiggy = 0;
    int startCoins = 0;
    // The popup and frame of the last video asked for, to fall back when none comes.
    PopupKey videoKey = PopupKey::NONE;
    int videoFrames = 0;
};

}  // namespace Vexbrook
