#pragma once
#include <string>
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "game/gameplay/ICoinEffect.h"

namespace engine {
class Animator;
class Node;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// The score header over "PanelHeader": the run's score counting up, the best score and rank (or,
// in a tournament game, the time left), the coin balance with its own count-up, and the shop and
// pause buttons. In a tournament game it runs the clock that ends the game.
class HeaderManager : public ICoinEffect {
public:
    static constexpr const char* FORMAT_TIME_SPAN = "{0:00} : {1:00}";

    HeaderManager(GameManager* gameMng, engine::Node* panelHeader);
    // Whole minutes and seconds of the span, two digits each ("03 : 00").
    static std::string FormatTimeSpan(float seconds);

    int Score() const { return score; }
    void SetScore(int value) { score = value; }
    int BestScore() const { return bestScore; }
    float ShownScore() const { return iScore; }
    float ShownCoin() const { return iCoin; }
    engine::Vec3 IcCoinPosition() const { return icCoinPos; }

    void ClearScore();
    void AddScore(int n);
    void StopAddScore();
    void AddCoin(int n);
    void StartAddCoinCount() override;
    void PlayEffectCoin() override;
    void ChangeTextCoin(int n);
    bool CheckBestScore() const { return score > bestScore; }
    void ResetHeaderData(int s);
    void ChangeBestScore(int b);
    void ChangeTextRank(const std::string& text);
    const std::string& RankText() const { return rankText; }
    void ChangePanelHeader();
    void ChangePanelHeaderNormal();
    // Starts the tournament clock; the game manager fires it at the first drop.
    void CountdownTourTime();
    float TourTime() const { return tourTime; }
    bool TourClockRunning() const { return Running(tourRoutine); }
    // A count-up is still running.
    bool Busy() const { return Running(scoreRoutine) || Running(coinRoutine); }

private:
    static bool Running(engine::RoutineHandle h);
    engine::Routine CountScore();
    engine::Routine CountCoin();
    engine::Routine CountTourTime();
    void BindButtons(engine::Node* panelHeader, engine::Node* coinInfo);
    void ShowTime(float seconds);
    void ShowScore(int value);
    void ShowBest(int value);
    void ShowCoin(int value);

    GameManager* gameMng;
    engine::Text* txtScore = nullptr;
    engine::Text* txtScoreNor = nullptr;
    engine::Node* panelNormal = nullptr;
    engine::Node* panelTournament = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Text* txtScoreTour = nullptr;
    engine::Animator* icCoinAnim = nullptr;
    engine::ParticleEmitter* glow = nullptr;
    engine::Text* txtBestScore = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtRank = nullptr;
    std::string rankText;
    engine::Vec3 icCoinPos;
    int score = 0;
    int bestScore = 0;
    float iScore = 0;
    float iCoin = 0;
    engine::RoutineHandle scoreRoutine;
    engine::RoutineHandle coinRoutine;
    float tourTime = 0;
    engine::RoutineHandle tourRoutine;
};

}  // namespace Vexbrook
