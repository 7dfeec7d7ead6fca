#pragma once
#include <gtest/gtest.h>
#include <atomic>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/data/HttpController.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/IAPController.h"
#include "game/popup/PopupAutomation.h"
#include "game/popup/PopupManager.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentScene.h"
#include "game/ui/TransformUtils.h"
#include "server/ScoreServer.h"
#include "server/StoreAddress.h"
#include "services/device/StandInAutomation.h"
#include "support/game/PlayingSceneFixture.h"

namespace tournament_test {

// 2024-03-05 00:00:00 UTC, a Tuesday: the start of that day's window under the server's
// default schedule (a window a day from midnight UTC).
constexpr int64_t kTuesday = 1709596800;
constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kWednesday = kTuesday + kDay;
constexpr int64_t kTuesdayAfternoon = kTuesday + 13 * 3600;

// The playing scene as the game starts it, the lobby registered beside it, and a real score
// server on loopback (started by the test) whose clock the test sets. Rival players can be put
// in its store before it starts, each with a total in Tuesday's window.
class TournamentTest : public testing_support::PlayingSceneTest {
protected:
    TournamentTest() { Boot(); }
    void Boot() {
        services::RegisterServiceAutomation();
        Vexbrook::RegisterPopupAutomation();
        Vexbrook::RegisterTournamentScene(engine());
        game().CloseAllPopups();
    }
    // The process again on the same data, on the same server.
    void Relaunch() {
        Restart();
        LoadPlayingScene();
        Boot();
        PointAt(serverBase_);
    }
    ~TournamentTest() override {
        // The client first: its kept-alive connections would hold the server's threads.
        engine_.reset();
    }

    // One rival a total, best first, all posted in Tuesday's window.
    static std::vector<server::PlayerRecord> Rivals(int count, int bestTotal = 100000) {
        std::vector<server::PlayerRecord> rivals;
        for (int i = 0; i < count; ++i) {
            server::PlayerRecord p;
            p.uid = i + 1;
            p.uname = "Rival " + std::to_string(i + 1);
            p.tournament = {bestTotal - i, i + 1};
            p.tournamentWindow = kTuesday;
            p.version = i + 1;
            rivals.push_back(p);
        }
        return rivals;
    }

    void StartServer(const std::vector<server::PlayerRecord>& players = {}) {
        const std::string store = "sqlite:" + (storeDir_.path() / "scores.sqlite").string();
        if (!players.empty()) {
            auto seeded = server::StoreAddress::Open(store);
            server::StoreState state;
            state.window = {kTuesday, server::kNoWindow};
            state.lastVersion = int64_t(players.size());
            state.players = players;
            ASSERT_TRUE(seeded && seeded->Import(state));
        }
        server::ServerOptions options;
        options.threads = 4;
        options.tournamentHours = tournamentHours_;
        options.clock = [now = now_] { return now->load(); };
        server_ = std::make_unique<server::ScoreServer>();
        auto port = server_->Start("127.0.0.1", 0, store, options);
        ASSERT_TRUE(port);
        PointAt("http://127.0.0.1:" + std::to_string(*port));
    }
    // A server that is down: the client's address leads nowhere.
    void StartNoServer() {
        server::ScoreServer gone;
        const std::string store = "sqlite:" + (storeDir_.path() / "gone.sqlite").string();
        auto port = gone.Start("127.0.0.1", 0, store, {});
        ASSERT_TRUE(port);
        gone.Stop();
        PointAt("http://127.0.0.1:" + std::to_string(*port));
    }
    void PointAt(const std::string& base) {
        serverBase_ = base;
        engine().Single<engine::Settings>().Set(Vexbrook::HttpController::BASE_ADDRESS_SETTING, base);
    }
    void SetServerTime(int64_t epoch) { now_->store(epoch); }

    // The app store answers at once; the prices are read by the popups as their scene is built.
    void StartStore() {
        engine().Single<engine::Settings>().Set("store_init_delay", 0);
        Vexbrook::IAPController::Instance().OnInitialization();
        ASSERT_TRUE(StepUntil([] { return Vexbrook::IAPController::Instance().IsInitialized(); }));
    }

    void LoadLobby() {
        engine().scenes().LoadScene(Vexbrook::TournamentManager::SCENE_NAME);
        // The scene changes at the end of a frame and the lobby starts asking in the next.
        Run("frames 2\nidle");
        ASSERT_NE(Vexbrook::TournamentManager::Instance(), nullptr);
    }
    Vexbrook::TournamentManager& lobby() { return *Vexbrook::TournamentManager::Instance(); }
    nlohmann::json Lobby() { return Dump()["lobby"]; }
    Vexbrook::DataManager& data() { return Vexbrook::DataManager::Instance(); }
    Vexbrook::PopupManager& popups() { return *Vexbrook::PopupManager::Active(); }
    engine::Node* PopupNode(Vexbrook::PopupKey key) { return popups().GetPopup(key)->Popup(); }

    // A finished tournament game handed to the recording, as the game's end does, and recorded.
    void RecordGame(int score) {
        data().AddTournamentScore(score);
        Run("idle");
    }
    // The video asked for last was watched to its end.
    void EarnTheVideo() {
        Vexbrook::AdsController::InvokeOnce(Vexbrook::AdsController::Instance().OnUserEarnedRewardAction);
        Run("idle");
    }
    bool Sending() { return engine().Single<engine::Http>().inFlight() > 0; }

    template <class T>
    static T* Find(engine::Node* under, const std::string& name) {
        return KeshCore::TransformUtils::GetRecursive<T>(under, name);
    }
    static std::string TextOf(engine::Node* under, const std::string& name) {
        auto* text = Find<engine::Text>(under, name);
        return text ? text->text : "<missing>";
    }
    engine::Node* SceneRoot() { return engine().scenes().active()->root(); }
    engine::InputField& NameField() { return *Find<engine::InputField>(SceneRoot(), "InputField"); }
    // Ends an edit of the name field that typed exactly text.
    static void EditName(engine::InputField& field, const std::string& text) {
        field.SetTextWithoutNotify("");
        field.TypeAndEnd(text);
    }

    std::shared_ptr<std::atomic<int64_t>> now_ = std::make_shared<std::atomic<int64_t>>(kTuesdayAfternoon);
    testing_support::TempDir storeDir_;
    std::unique_ptr<server::ScoreServer> server_;
    std::string serverBase_;
    int tournamentHours_ = 24;  // the daily window's length, from midnight UTC
};

}  // namespace tournament_test
