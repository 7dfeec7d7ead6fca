/*
 * Shows the server's ranking for one mode and keeps asking until the server's record matches the
 * device. RequestRanking fetches, and FillAllData stores the answer, fills the list and then
 * either shows the player's line or starts CatchUp, which posts the local bests and requests
 * again. Renaming joins the same path, as a posted name ends in a new request. The rows, the
 * player's line and renaming all read allRankData, and the requests and waits run on host, so
 * OnClose can stop them together.
 */
#include "game/popup/PopupRanking.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InfiniteList.h"
#include "engine/ui/InputField.h"
#include "game/app/SpriteSheet.h"
#include "game/data/CommonUtils.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/HttpController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/popup/RankItem.h"
#include "game/tournament/PlayerRename.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

DataManager& Data() {
    return DataManager::Instance();
}

template <class T>
T* PartOf(engine::Node* popup, const char* name) {
    // A missing part is logged and returned as nullptr, so each use of it needs its own check.
    T* part = TransformUtils::GetRecursive<T>(popup, name);
    if (!part) engine::Log::Errorf("ranking: no \"{}\" in the template; it is left out", name);
    return part;
}

// The tab bar with the mode's tab lit: from the start-up catalogue, or from its sheet when the
// scene was loaded without the loading scene (tools, tests).
engine::SpritePtr TaskbarSprite(GameMode mode) {
    if (SpriteSheet* sheet = SpriteSheet::Instance()) {
        auto it = sheet->DictRankTaskbarSprs().find(mode);
        if (it != sheet->DictRankTaskbarSprs().end()) return it->second;
    }
    // Every mode but SPEED falls back to the classic sprite, as in ShowTabs.
    const char* name = mode == GameMode::SPEED ? "speed taskbar" : "classic taskbar";
    return engine::Resources::LoadSpriteRef(std::string(SpriteSheet::ATLAS_RANKING) + ":" + name);
}
}  // namespace

PopupRanking::PopupRanking(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::RANKING, "Popup/PopupRanking"),
      gameMng(GameManager::Instance()),
      host(popup->AddComponent<engine::Component>()) {
    // Comes first because ShowTabs, at the end, needs the task bar and icons found here as well as
    // the buttons bound in between.
    FindControls();
    btnClassic = PopupButtons::Bind(*this, "btnClassic", [this] { OnShowRank(GameMode::CLASSIC); });
    btnSpeed = PopupButtons::Bind(*this, "btnSpeed", [this] { OnShowRank(GameMode::SPEED); });
    btnRename = PopupButtons::Bind(*this, "btnRename", [this] { OnRename(); });
    ShowTabs();
}

void PopupRanking::FindControls() {
    imgTaskbar = PartOf<engine::Image>(popup, "Taskbar");
    icClassic = TransformUtils::GetTransformRecursive(popup, "icClassic");
    icSpeed = TransformUtils::GetTransformRecursive(popup, "icSpeed");
    loadingIndicator = TransformUtils::GetTransformRecursive(popup, "LoadingIndicator");
    myInfo = PartOf<RankItem>(popup, "MyInfo");
    scrollView = PartOf<engine::InfiniteList>(popup, "ScrollView");
    if (scrollView) {
        scrollView->rowTemplate = engine::Templates::Load(ROW_TEMPLATE);
        scrollView->onFill = [this](int index, engine::Node* row) {
            auto* item = row->GetComponent<RankItem>();
            // The row index starts at 0 and the rank at 1, so row 0 is filled as rank 1. The
            // checks leave a row alone when the data has been dropped or is shorter than the
            // index.
            if (item && allRankData && index < int(allRankData->list.size()))
                item->OnFill(index + 1, allRankData->list[size_t(index)], mode);
        };
    }
    inputNameField = PartOf<engine::InputField>(popup, "InputField");
    if (inputNameField) {
        inputNameField->onValidateInput = [](const std::u32string&, int, char32_t c) {
            return CommonUtils::ValidateName(c);
        };
        inputNameField->onEndEdit.AddListener([this](const std::string& text) { UpdateName(text); });
    }
}

// ---------------------------------------------------------------- showing

void PopupRanking::OnStart() {
    BasePopup::OnStart();
    ShowLoading(true);
    // OnClose disables the list, so each showing has to enable it again.
    if (scrollView) scrollView->setEnabled(true);
    catchUps = 0;
    catchUpDelay.Reset();
    Data().CheckLoggedIn(host, [this] { RequestRanking(); });
}

void PopupRanking::OnShowRank(GameMode shown) {
    mode = shown;
    ShowTabs();
    ShowLoading(true);
    RequestRanking();
}

void PopupRanking::ShowTabs() {
    if (imgTaskbar) imgTaskbar->sprite = TaskbarSprite(mode);
    // Only the other mode's button is shown, next to the current mode's icon, so the tab already
    // open cannot be tapped again.
    const bool classic = mode != GameMode::SPEED;
    ExtensionMethod::SetShown(btnSpeed, classic);
    ExtensionMethod::SetShown(icClassic, classic);
    ExtensionMethod::SetShown(btnClassic, !classic);
    ExtensionMethod::SetShown(icSpeed, !classic);
}

void PopupRanking::ShowLoading(bool shown) {
    ExtensionMethod::SetShown(loadingIndicator, shown);
    // Renaming waits for loading to end, when the player's own line is up to date.
    if (btnRename) btnRename->setInteractable(!shown);
}

bool PopupRanking::Loading() const {
    return loadingIndicator && loadingIndicator->activeSelf();
}

void PopupRanking::OnClose() {
    // Home is queued before this popup closes, so it follows directly under the same backdrop.
    popupMng->Open(PopupKey::HOME);
    // An answer still on its way would fill the list after it was cleared.
    host->StopAllRoutines();
    if (scrollView) {
        scrollView->Clear();
        scrollView->setEnabled(false);
    }
    allRankData.reset();
    BasePopup::OnClose();
}

// ---------------------------------------------------------------- the ranking

void PopupRanking::RequestRanking() {
    HttpController::GetRequest(
        mode, Data().Uid(), host, [this](std::optional<AllRankData> data) { FillAllData(std::move(data)); },
        RANKING_LIMIT);
}

void PopupRanking::FillAllData(std::optional<AllRankData> allData) {
    // An answer without data changes nothing: the ranking received before stays.
    if (!allData) return;
    allRankData = std::move(allData);
    // The data must be in place by now, because onFill reads the rows from allRankData. The
    // assignment above also ends the life of any pointer Me() returned earlier.
    if (scrollView) scrollView->InitData(int(allRankData->list.size()));
    const AllRankData::RankData* me = Me();
    if (!me) return;
    // Only the shown mode's best is compared, though CatchUp posts both.
    if (ServerBest(*me) >= LocalBest()) {
        catchUps = 0;
        catchUpDelay.Reset();
        ShowLoading(false);
        // Position and score go in first; FillMyPositionAndName then replaces the position with
        // the default text if the player has no score in this mode.
        if (myInfo) myInfo->FillTextPositionAndScore(me->position, *me, mode);
        return FillMyPositionAndName(*me);
    }
    // The server is behind this device: it learns the local bests before the player's line shows.
    const double wait = catchUps++ == 0 ? 0 : catchUpDelay.Next();
    // If the server holds 800 and the device 1200, the first answer finds catchUps at 0 and posts
    // at once, without a warning. If the next answer still says 800, the wait comes from
    // catchUpDelay and is logged.
    if (wait > 0)
        engine::Log::Warningf("ranking: the score server still has a lower best; telling it again in {} s",
                              wait);
    host->StartRoutine(CatchUp(wait));
}

engine::Routine PopupRanking::CatchUp(double wait) {
    if (wait > 0) co_await engine::WaitSeconds(wait);
    // Read after the wait, so the post carries the bests as they are at that moment.
    const int classic = gameMng ? gameMng->ClassicBestScore() : 0;
    const int speed = gameMng ? gameMng->SpeedBestScore() : 0;
    // The post's own answer is ignored; the new ranking request shows whether the server has
    // caught up.
    HttpController::PostRequest(AllRankData::RankData(Data().Uid(), Data().Uname(), classic, speed), host,
                                [this](std::optional<AllRankData::RankData>) { RequestRanking(); });
}

void PopupRanking::FillMyPositionAndName(const AllRankData::RankData& me) {
    // A best of 0 means not ranked, whatever position the server sent.
    const bool ranked = ServerBest(me) > 0;
    HeaderManager* header = gameMng ? gameMng->HeaderManager() : nullptr;
    // The header belongs to the mode being played, so looking at the other tab must not change its
    // rank.
    if (header && mode == Data().GameMode())
        header->ChangeTextRank(ranked ? std::to_string(me.position) : Const::DEFAULT_TEXT_RANK);
    if (myInfo && ranked)
        myInfo->FillTextPosition(me.position);
    else if (myInfo)
        myInfo->FillDefaultTextPosition();
    if (inputNameField) inputNameField->SetTextWithoutNotify(CommonUtils::GetSubName(me.uname));
}

int PopupRanking::ServerBest(const AllRankData::RankData& me) const {
    return mode == GameMode::SPEED ? me.best_score_speed : me.best_score_classic;
}

int PopupRanking::LocalBest() const {
    // With 0 as the local best, a server record of 0 or more counts as up to date and no catch-up
    // starts.
    if (!gameMng) return 0;
    return mode == GameMode::SPEED ? gameMng->SpeedBestScore() : gameMng->ClassicBestScore();
}

const AllRankData::RankData* PopupRanking::Me() const {
    return allRankData && !allRankData->my_index.empty() ? &allRankData->my_index.front() : nullptr;
}

// ---------------------------------------------------------------- the player's name

void PopupRanking::OnRename() {
    const AllRankData::RankData* me = Me();
    if (!me || !inputNameField) return;
    // Editing starts from the full stored name, in place of the GetSubName form the field
    // otherwise shows. Setting it without notice keeps this from counting as an edit.
    inputNameField->SetTextWithoutNotify(me->uname);
    inputNameField->ActivateInputField();
}

void PopupRanking::UpdateName(const std::string& name) {
    const AllRankData::RankData* me = Me();
    if (!me) return;
    ShowLoading(true);
    if (!PlayerRename::IsNewName(name, me->uname)) {
        // Nothing is posted for a name that is not new; refilling the line puts the displayed form
        // back in the field.
        FillMyPositionAndName(*me);
        return ShowLoading(false);
    }
    // Loading stays on here: the request after the post ends it through FillAllData.
    PlayerRename::Post(name, host, [this] { RequestRanking(); });
}

BRICKMOOR_REGISTER_POPUP(Gameplay, RANKING, PopupRanking);

}  // namespace Vexbrook
