#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "game/core/AllRankData.h"
#include "game/core/PopupKey.h"
#include "game/core/TournamentTimeData.h"
#include "game/data/ITournamentLobby.h"
#include "game/gameplay/ICoinEffect.h"
#include "game/tournament/ITournamentPopups.h"
#include "game/tournament/RetryDelay.h"

namespace engine {
class Animator;
class Button;
class InfiniteList;
class InputField;
class Node;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace Vexbrook {

class CountUpText;
class LobbyRounds;

// The tournament scene's lobby: the countdown to the end of the day's window, its ranking, the
// player's own rank, name, best total and the three games of the current entry, the coin and
// trophy counters, and the ways to play, to get a ticket for three more games, to the shop, the
// rules and home. It also pays the previous window's prize, once, at the first visit after a later
// window has been announced. The lobby while its scene is loaded (Instance).
class TournamentManager : public engine::Component, public ICoinEffect, public ITournamentLobby {
public:
    static constexpr const char* SCENE_NAME = "TournamentScene";
    static constexpr const char* PLAYING_SCENE = "PlayingScene";
    // Hours, minutes and seconds, two digits each.
    static constexpr const char* FORMAT_TIME_SPAN = "{0:02} : {1:02} : {2:02}";
    static constexpr const char* DEFAULT_TIME = "-- : -- : --";
    static constexpr const char* HEXA_COLOR_ROUND = "#58BAB6";
    static constexpr const char* HEXA_COLOR_SCORE = "#FFFFFF";
    static constexpr const char* HEXA_COLOR_NOT_PLAY = "#000000";
    static constexpr const char* ROW_TEMPLATE = "Item/TournamentItem";
    static constexpr const char* EFFECT_MULTI_COINS = "Effect/EffectMultiCoins";
    static constexpr int RANKING_LIMIT = 100;
    // How often a window that has closed is asked again while the next one is not announced.
    static constexpr double CLOSED_WINDOW_POLL = 15;

    // The lobby while its scene is loaded, nullptr otherwise.
    static TournamentManager* Instance() { return instance; }
    // Whole hours, minutes and seconds (3725 gives "01 : 02 : 05", a full day "24 : 00 : 00").
    static std::string FormatTimeSpan(double seconds);

    // "canvasBack" and "canvas" (names of the scene's two canvases), "buttonJoinSprite" and
    // "buttonPlayAgainSprite" (the play button's faces, sprite references).
    void Configure(const nlohmann::json& settings) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    // The window's length; zero until a window has been received.
    std::chrono::seconds TournamentTime() const { return tournamentTime; }
    engine::Component* LobbyHost() override { return this; }

    void LoadTournamentData();
    // A ranking to show; none asks again after the retry delay.
    void FillAllData(std::optional<AllRankData> allData) override;
    void FillMyInfo(const AllRankData::RankData& me);
    void FillTournamentTime(std::optional<TournamentTimeData> data);
    void CheckLastRank(std::optional<AllRankData> allData);
    void UpdateName(const std::string& name);
    void OnRename();

    void ResetScores();
    void UpdateUIScores();
    void ResetUIScores();
    void SetUpButtonJoin();
    void SetUpButtonPlayAgain();

    void AddFreeCoin(engine::Vec3 position);
    void SpawnEffectMultiCoins(engine::Vec3 position);
    void PlayEffectCoin() override;
    void StartAddCoinCount() override;
    void StartAddTrophyCount();

    // The wait before the ranking is asked again after the next failure.
    const RetryDelay& RankingRetry() const { return rankingRetry; }
    const std::optional<AllRankData>& RankData() const { return allRankData; }
    // A coin or trophy count-up is running.
    bool Counting() const;

private:
    void FindControls(engine::Node* container);
    void BindButtons(engine::Node* container);
    void ShowBackground() const;
    void RequestRanking();
    void RequestWindow();
    void ScheduleRankingRetry();
    void ShowLoading(bool shown);
    void SetPlayInteractable(bool interactable);
    void StartCountdown(double total);
    void ShowTime(const std::string& text);
    void RestartFreeCoinCountdown();
    void OnJoin();
    void OnPlayAgain();
    // Without a canvas the lobby has no popups.
    void OpenPopup(PopupKey key);
    engine::Routine Countdown(double total);
    engine::Routine PollClosedWindow();
    engine::Routine RetryRanking(double wait);
    engine::Routine WaitForPostedScore();
    engine::Routine CooldownFreeCoin();

    static TournamentManager* instance;

    std::string canvasBackName = "CanvasBack";
    std::string canvasName = "Canvas";
    engine::Node* canvasBack = nullptr;
    engine::Node* canvas = nullptr;
    engine::SpritePtr ButtonJoinSprite;
    engine::SpritePtr ButtonPlayAgainSprite;
    std::unique_ptr<ITournamentPopups> popupMng;

    engine::Text* txtTime = nullptr;
    engine::Text* txtTrophy = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Node* icCoin = nullptr;
    engine::Animator* icCoinAnim = nullptr;
    engine::ParticleEmitter* glow = nullptr;
    engine::InfiniteList* scrollView = nullptr;
    engine::Node* objTxtInvite = nullptr;
    engine::InputField* inputNameField = nullptr;
    engine::Button* btnRename = nullptr;
    engine::Text* txtPosition = nullptr;
    engine::Text* txtTopScore = nullptr;
    std::unique_ptr<LobbyRounds> rounds;
    engine::Button* btnPlay = nullptr;
    engine::Node* objTxtJoin = nullptr;
    engine::Node* objTxtPlayAgain = nullptr;
    engine::Node* objTxtNotice = nullptr;
    engine::Button* btnInfo = nullptr;
    std::vector<engine::Node*> listLoadingIndicators;

    engine::RoutineHandle countdown;
    engine::RoutineHandle windowPoll;
    engine::RoutineHandle rankingRetryRoutine;
    engine::RoutineHandle freeCoinCountdown;
    std::optional<AllRankData> allRankData;
    int endTime = 0;
    bool isCheckingLastRank = false;
    std::chrono::seconds tournamentTime{0};
    RetryDelay rankingRetry;
    std::unique_ptr<CountUpText> iCoin;
    std::unique_ptr<CountUpText> iTrophy;
};

}  // namespace Vexbrook
