/*
 * Plays real games while the preference store cannot be written: on a full disk, in a read-only
 * folder and with a store file of a newer version. The first two tests compare what `prefs` prints
 * as stored with what the running game holds in memory. The two drift apart while writes fail and
 * must match again after the next shot once writing works. Toasts are counted from the engine log,
 * and reading the log empties it, so each test clears it just before the step whose messages it
 * counts.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SqliteDb.h"
#include "game/data/DataAutomation.h"
#include "game/data/DataManager.h"
#include "game/data/StorageNotice.h"
#include "game/popup/PopupAutomation.h"
#include "support/ScratchMount.h"
#include "support/game/PlayingSceneFixture.h"

using nlohmann::json;
using Vexbrook::StorageNotice;

namespace {
constexpr size_t kDiskBytes = 1 << 20;

// How often the player was shown this toast since the last call.
int ToastsShown(const std::string& message) {
    // TakeLines hands over the lines and empties the log, so a count also discards the lines of
    // every other toast.
    auto lines = engine::Log::TakeLines();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const engine::LogLine& l) { return l.text == "ShowToast: " + message; }));
}

const std::string kDiskFull = StorageNotice::FaultToast(engine::PrefFault::DiskFull);
const std::string kNotWritable = StorageNotice::FaultToast(engine::PrefFault::NotWritable);
}  // namespace

// The real playing scene on a data folder that fills up or turns read-only, as a player's would.
class StorageFaultTest : public testing_support::PlayingSceneTest {
protected:
    StorageFaultTest() {
        Vexbrook::RegisterDataAutomation();
        Vexbrook::RegisterPopupAutomation();
    }
    // The game relaunched on a small disk of its own mounted over the data folder; false (the test
    // skips) where no disk can be mounted.
    bool RelaunchOn(testing_support::ScratchMount& disk) {
        if (!disk.mounted()) return false;
        // An engine started before the mount may still have files open beneath the mount point;
        // only a new one opens its store on the small disk.
        Restart();
        LoadPlayingScene();
        Vexbrook::DataManager::Instance().SetIsTutorialBoostDone(true);
        return true;
    }
    // Everything the game holds, as `prefs` prints it.
    static json HeldByTheGame() {
        // All() gives the values in memory, including those not yet written, so this can be ahead
        // of what `prefs` prints.
        json out = json::object();
        for (const auto& e : engine::Engine::Current().Single<engine::PrefStore>().All())
            std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
        return out;
    }
};

TEST_F(StorageFaultTest, ADiskFilledMidRunIsToldOnceAndEverythingIsSavedWhenSpaceComesBack) {
    testing_support::ScratchMount disk(engine().config().dataDir, kDiskBytes);
    if (!RelaunchOn(disk)) GTEST_SKIP() << disk.whyNot();
    // Only the printing commands add to the result, in script order: here `prefs` is out[0] and
    // `dump` is out[1].
    auto out = Run("start classic\nshoot 1\nidle\nprefs\ndump");
    const json savedBefore = out[0];
    EXPECT_EQ(out[1]["storage"], "ok");
    EXPECT_EQ(savedBefore, HeldByTheGame());

    disk.Fill();
    engine::Log::TakeLines();
    out = Run("shoot 2\nidle\nshoot 3\nidle\nprefs\ndump");
    EXPECT_EQ(ToastsShown(kDiskFull), 1);
    EXPECT_EQ(out[1]["storage"], "failing");
    EXPECT_EQ(out[0], savedBefore) << "what could not be written is not shown as stored";
    // Play goes on in memory: the held board has moved past the one on disk.
    EXPECT_NE(HeldByTheGame().at("Classic Board Data"), savedBefore.at("Classic Board Data"));

    disk.Free();
    // One more shot is enough to trigger the save, and it must carry shots 2 and 3 to disk as
    // well.
    out = Run("shoot 4\nidle\nprefs\ndump");
    EXPECT_EQ(ToastsShown("Progress saved again"), 1);
    EXPECT_EQ(ToastsShown(kDiskFull), 0);
    EXPECT_EQ(out[1]["storage"], "ok");
    const json savedAfter = out[0];
    EXPECT_EQ(savedAfter, HeldByTheGame()) << "the shots played on a full disk are on disk too";

    // A new engine has only the disk to read from, so this proves the values really were written.
    Restart();
    LoadPlayingScene();
    EXPECT_EQ(Run("prefs")[0], savedAfter);
}

TEST_F(StorageFaultTest, AReadOnlyFolderShowsThePlayersDataAndSavesItOnceItCanBeWritten) {
    testing_support::ScratchMount disk(engine().config().dataDir, kDiskBytes);
    if (!RelaunchOn(disk)) GTEST_SKIP() << disk.whyNot();
    Vexbrook::DataManager::Instance().SetCoin(250);
    const json saved = Run("start classic\nshoot 1\nidle\nshoot 3\nidle\nprefs")[0];
    // Linux refuses to turn a file system read-only while a file on it is open for writing, so the
    // engine and its store have to go first.
    engine_.reset();
    ASSERT_TRUE(disk.SetReadOnly(true));
    engine::Log::TakeLines();
    Restart();
    LoadPlayingScene();
    EXPECT_EQ(ToastsShown(kNotWritable), 1);

    auto out = Run("prefs\ndump\npress btnClassic\nidle\ndump");
    EXPECT_EQ(out[0], saved);
    EXPECT_EQ(out[1]["storage"], "read-only");
    EXPECT_EQ(out[1]["data"]["coin"], 250);
    EXPECT_EQ(out[1]["data"]["isTutorialDone"], true);
    EXPECT_EQ(out[2]["popupShown"], "NOTICE") << "the stored run is offered";

    // The continued run changes only in memory; the stored values must stay exactly as they were
    // before the folder became read-only.
    out = Run("press btnContinue\nidle\nshoot 0\nidle\nprefs\ndump");
    EXPECT_EQ(out[0], saved);
    EXPECT_EQ(out[1]["storage"], "read-only");
    EXPECT_EQ(ToastsShown(kNotWritable), 0) << "told once";

    // No restart here: the running game itself has to notice that the folder can be written again.
    ASSERT_TRUE(disk.SetReadOnly(false));
    out = Run("shoot 2\nidle\nprefs\ndump");
    EXPECT_EQ(out[1]["storage"], "ok");
    EXPECT_EQ(ToastsShown("Progress saved again"), 1);
    EXPECT_EQ(out[0], HeldByTheGame());
}

TEST_F(StorageFaultTest, ANewerVersionsStoreIsShownReadOnlyAndTheToastSaysWhy) {
    const auto file = engine().config().dataDir / "prefs.sqlite";
    // The store must be closed before its file is deleted and replaced by a handmade one.
    engine_.reset();
    std::filesystem::remove(file);
    {
        engine::SqliteDb db;
        ASSERT_EQ(db.Open(file), 0);
        // user_version is a number SQLite keeps in the file for the application's own use; the 2
        // is what makes the game treat this store as newer. The two rows show that its data is
        // still read.
        ASSERT_EQ(db.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                          "INSERT INTO prefs VALUES ('Coin', 900), ('Is Tutorial Done', 1);"
                          "PRAGMA user_version = 2"),
                  0);
    }
    engine::Log::TakeLines();
    Restart();
    LoadPlayingScene();
    auto out = Run("start classic\nshoot 1\nidle\ndump");
    EXPECT_EQ(out[0]["storage"], "read-only");
    EXPECT_EQ(out[0]["data"]["coin"], 900);
    EXPECT_EQ(ToastsShown(StorageNotice::FaultToast(engine::PrefFault::NewerVersion)), 1);
}
