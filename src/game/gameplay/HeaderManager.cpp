/*
 * Finds the header's labels by node name and drives them from three routines: one counts the score
 * up, one counts the coins towards the stored balance, and one runs the tournament clock. Score
 * and coins each have a real value and a shown one that catches up over Const::CoinFrameCount
 * frames; starting a count stops the previous one, so two counts never write the same label.
 * ChangePanelHeader picks the live score label and has to run before a score is shown. Labels the
 * scene lacks stay null and are skipped.
 */
#include "game/gameplay/HeaderManager.h"

#include <fmt/format.h>
#include <cmath>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/IGameplayPopups.h"

namespace Vexbrook {

HeaderManager::HeaderManager(GameManager* gameMng_, engine::Node* panelHeader) : gameMng(gameMng_) {
    if (panelHeader) {
        panelNormal = engine::FindDescendant(panelHeader, "Normal");
        panelTournament = engine::FindDescendant(panelHeader, "Tournament");
        engine::Node* coinInfo = engine::FindDescendant(panelHeader, "CoinInfo");
        if (panelNormal) {
            txtScoreNor = engine::FindChild<engine::Text>(panelNormal, "txtScore");
            txtBestScore = engine::FindChild<engine::Text>(panelNormal, "txtBestScore");
            txtRank = engine::FindChild<engine::Text>(panelNormal, "txtRank");
        }
        if (panelTournament) {
            txtTime = engine::FindChild<engine::Text>(panelTournament, "txtTime");
            txtScoreTour = engine::FindChild<engine::Text>(panelTournament, "txtScore");
        }
        if (coinInfo) {
            txtCoin = engine::FindChild<engine::Text>(coinInfo, "txtCoin");
            if (engine::Node* icCoin = engine::FindDescendant(coinInfo, "icCoin")) {
                icCoinPos = icCoin->position();
                icCoinAnim = icCoin->GetComponent<engine::Animator>();
                glow = engine::FindChild<engine::ParticleEmitter>(icCoin, "Glow");
                if (glow) glow->node()->SetActive(false);
            }
        }
        BindButtons(panelHeader, coinInfo);
    }
    // The panel is chosen first because that sets txtScore, which ClearScore writes through. The
    // coin label then starts at the stored balance, with no count-up.
    ChangePanelHeader();
    ClearScore();
    iCoin = float(DataManager::Instance().Coin());
    ShowCoin(int(iCoin));
}

void HeaderManager::BindButtons(engine::Node* panelHeader, engine::Node* coinInfo) {
    GameManager* game = gameMng;
    auto bind = [game](engine::Node* from, const char* name, const char* popup) {
        auto* button = from ? engine::FindChild<engine::Button>(from, name) : nullptr;
        if (!button) return;
        // The listener holds the game manager and a string literal rather than this header, so it
        // does not depend on the header's lifetime.
        button->onClick.AddListener([game, popup] {
            game->PlaySound("click");
            game->OpenPopup(popup);
        });
    };
    bind(coinInfo, "btnShop", "SHOP");
    bind(panelHeader, "btnPause", "PAUSE");
}

void HeaderManager::ChangePanelHeader() {
    if (DataManager::Instance().GameMode() != GameMode::TOURNAMENT) return ChangePanelHeaderNormal();
    if (panelNormal) panelNormal->SetActive(false);
    if (panelTournament) panelTournament->SetActive(true);
    // Refills the clock without starting it; CountdownTourTime does that and counts on from
    // whatever tourTime holds.
    tourTime = float(GameConfig::TournamentTime());
    ShowTime(tourTime);
    txtScore = txtScoreTour;
}

void HeaderManager::ChangePanelHeaderNormal() {
    if (panelNormal) panelNormal->SetActive(true);
    if (panelTournament) panelTournament->SetActive(false);
    txtScore = txtScoreNor;
    // Stopping the routine also cancels a game-over it may be waiting to open once time has run
    // out.
    gameMng->StopRoutine(tourRoutine);
    tourRoutine = {};
}

// Fractions are cut off, negative spans count as zero and hours are dropped: 59.9 gives "00 : 59"
// and 3725 gives "02 : 05".
std::string HeaderManager::FormatTimeSpan(float seconds) {
    int whole = std::max(0, int(seconds));
    return fmt::format("{:02} : {:02}", whole / 60 % 60, whole % 60);
}

void HeaderManager::ShowTime(float seconds) {
    if (txtTime) txtTime->text = FormatTimeSpan(seconds);
}

void HeaderManager::CountdownTourTime() {
    // Without this stop a second call would leave two clocks taking time off the same tourTime.
    gameMng->StopRoutine(tourRoutine);
    tourRoutine = gameMng->StartRoutine(CountTourTime());
}

engine::Routine HeaderManager::CountTourTime() {
    while (tourTime > 0) {
        // A popup takes the game out of play, and the clock waits with it.
        if (gameMng->GameStatus() == GameState::IS_PLAYING) {
            // The last subtraction can take tourTime below zero; the label still reads zero
            // because FormatTimeSpan clamps it.
            tourTime -= engine::Engine::Current().time().deltaTime;
            ShowTime(tourTime);
        }
        co_await engine::NextFrame{};
    }
    ShowTime(0);
    // The chain that was running when time ran out still counts its points.
    GameManager* game = gameMng;
    co_await engine::WaitUntil{[game] { return !game->BoardManager()->IsDroppingBlocks(); }};
    game->OpenPopupTournamentGameOver();
}

void HeaderManager::PlayEffectCoin() {
    if (icCoinAnim) icCoinAnim->Play("Shake");
    if (!glow) return;
    // The constructor switched the glow's node off, so it is switched on before the emitter plays.
    glow->node()->SetActive(true);
    glow->Play();
}

bool HeaderManager::Running(engine::RoutineHandle h) {
    return h && engine::Engine::Current().routines().IsRunning(h);
}

void HeaderManager::ShowScore(int value) {
    if (txtScore) txtScore->text = std::to_string(value);
}

void HeaderManager::ShowBest(int value) {
    // A best score of zero or less means there is none yet and shows the placeholder text.
    if (txtBestScore) txtBestScore->text = value <= 0 ? Const::DEFAULT_TEXT_RANK : std::to_string(value);
}

void HeaderManager::ShowCoin(int value) {
    if (txtCoin) txtCoin->text = std::to_string(value);
}

void HeaderManager::ClearScore() {
    ShowScore(0);
    ShowBest(0);
    ChangeTextRank(Const::DEFAULT_TEXT_RANK);
}

void HeaderManager::ChangeTextRank(const std::string& text) {
    rankText = text;
    if (txtRank) txtRank->text = text;
    // The header is built before the popups; a reply arriving later also reaches the game-over popup.
    if (IGameplayPopups* popups = gameMng->Popups()) popups->ChangeTextRank(text);
}

// The total changes at once and only the shown number lags, so Score() is right even in the middle
// of a count.
void HeaderManager::AddScore(int n) {
    score += n;
    gameMng->StopRoutine(scoreRoutine);
    scoreRoutine = gameMng->StartRoutine(CountScore());
}

engine::Routine HeaderManager::CountScore() {
    // The step is fixed when the count starts: with 40 shown, a total of 100 and a frame count of
    // 20 it would be 3 a frame. A restart measures again from the number shown, so the label never
    // jumps back.
    float step = (float(score) - iScore) / Const::CoinFrameCount;
    while (iScore < float(score)) {
        iScore = std::min(float(score), iScore + step);
        ShowScore(int(iScore));
        // Only the label follows the score here. bestScore keeps its old value, which
        // CheckBestScore needs to recognise a record.
        if (bestScore < int(iScore)) ShowBest(int(iScore));
        co_await engine::NextFrame{};
    }
}

// Ends a running count by jumping to the total; with no count running it leaves the labels alone.
void HeaderManager::StopAddScore() {
    if (!Running(scoreRoutine)) return;
    gameMng->StopRoutine(scoreRoutine);
    iScore = float(score);
    ShowScore(score);
    if (bestScore < score) ShowBest(score);
}

void HeaderManager::AddCoin(int n) {
    // The balance is changed before the count starts, because CountCoin reads its target just
    // once, at its start.
    gameMng->AddCoin(n);
    StartAddCoinCount();
}

void HeaderManager::StartAddCoinCount() {
    gameMng->StopRoutine(coinRoutine);
    coinRoutine = gameMng->StartRoutine(CountCoin());
}

engine::Routine HeaderManager::CountCoin() {
    float balance = float(DataManager::Instance().Coin());
    float step = std::fabs(balance - iCoin) / Const::CoinFrameCount;
    while (iCoin != balance) {
        // Counts up or down. The min and max land exactly on the balance, which lets the float
        // comparison end the loop, and a shown value pushed past the balance by ChangeTextCoin is
        // brought back.
        iCoin = iCoin < balance ? std::min(balance, iCoin + step) : std::max(balance, iCoin - step);
        ShowCoin(int(iCoin));
        co_await engine::NextFrame{};
    }
}

// Moves only the shown number, at once and without a count-up; the caller changes the balance
// itself.
void HeaderManager::ChangeTextCoin(int n) {
    iCoin += float(n);
    ShowCoin(int(iCoin));
}

// Sets the real and shown score together, so a count still running finds nothing left to do and
// ends. bestScore itself is untouched until ChangeBestScore.
void HeaderManager::ResetHeaderData(int s) {
    score = s;
    iScore = float(s);
    ShowScore(s);
    ShowBest(0);
    ChangeTextRank(Const::DEFAULT_TEXT_RANK);
}

void HeaderManager::ChangeBestScore(int b) {
    bestScore = b;
    ShowBest(b);
}

}  // namespace Vexbrook
