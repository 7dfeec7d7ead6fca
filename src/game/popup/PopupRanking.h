#pragma once
#include <optional>
#include <string>
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/core/AllRankData.h"
#include "game/core/GameEnums.h"
#include "game/popup/BasePopup.h"
#include "game/tournament/RetryDelay.h"

namespace engine {
class Button;
class Image;
class InfiniteList;
class InputField;
class Node;
}  // namespace engine

namespace Vexbrook {

class GameManager;
class RankItem;

// The leaderboard: the server's best hundred by classic or by speed best, one tab a mode, and the
// player's own rank, best and name under the list, with renaming. Before it shows the player's
// line it makes sure the server knows the local bests: while the server's record is behind, it
// posts them and asks again, at once the first time and then after a growing delay, so a server
// that keeps its older record is not flooded. It stays loading until then.
class PopupRanking final : public BasePopup {
public:
    static constexpr const char* ROW_TEMPLATE = "Item/RankItem";
    static constexpr int RANKING_LIMIT = 100;

    explicit PopupRanking(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupRanking"; }

    void OnStart() override;
    void OnClose() override;
    void OnShowRank(GameMode mode);
    void FillAllData(std::optional<AllRankData> allData);
    void FillMyPositionAndName(const AllRankData::RankData& me);
    void OnRename();
    void UpdateName(const std::string& name);

    // The tab shown: classic at first, then the last one chosen.
    GameMode Mode() const { return mode; }
    bool Loading() const;

private:
    void FindControls();
    void RequestRanking();
    void ShowTabs();
    void ShowLoading(bool shown);
    engine::Routine CatchUp(double wait);
    int ServerBest(const AllRankData::RankData& me) const;
    int LocalBest() const;
    const AllRankData::RankData* Me() const;

    GameManager* gameMng;
    engine::Image* imgTaskbar = nullptr;
    engine::Button* btnClassic = nullptr;
    engine::Button* btnSpeed = nullptr;
    engine::Node* icClassic = nullptr;
    engine::Node* icSpeed = nullptr;
    engine::InputField* inputNameField = nullptr;
    engine::InfiniteList* scrollView = nullptr;
    RankItem* myInfo = nullptr;
    engine::Button* btnRename = nullptr;
    engine::Node* loadingIndicator = nullptr;
    GameMode mode = GameMode::CLASSIC;
    std::optional<AllRankData> allRankData;
    int catchUps = 0;  // posts of the local bests since the server was last up to date
    RetryDelay catchUpDelay;
    // Hosts the requests: they end, unanswered, when the popup closes or its scene goes.
    engine::Component* host;
};

}  // namespace Vexbrook
