#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "game/core/AllRankData.h"
#include "game/core/PopupKey.h"
#include "game/core/Registered.h"

namespace engine {
class Component;
class Node;
}  // namespace engine

namespace Vexbrook {

struct TournamentPrize;

// What the tournament lobby asks of its popups. The popup folder answers (it sits a floor
// higher), so the lobby names no concrete popup.
class ITournamentPopups {
public:
    virtual ~ITournamentPopups() = default;

    virtual void Open(PopupKey key) = 0;
    // Fills the reward popup with the closed window's first places and the player's prize.
    virtual void ShowReward(const std::vector<AllRankData::RankData>& list, int position,
                            const TournamentPrize& prize) = 0;

    // The shop's free-coin video, mirrored on the shop whether open or not. HasShop is false, with
    // an error line, when the lobby has none.
    virtual bool HasShop() const = 0;
    virtual void SetWatchAdsEnable(bool enable) = 0;
    virtual void ChangeTextCooldown(const std::string& text) = 0;

    // The popup folder registers how the lobby's popups are built on its canvas; without one (a
    // program without popups) Make gives nullptr.
    using Maker =
        std::function<std::unique_ptr<ITournamentPopups>(engine::Component* mono, engine::Node* canvas)>;
    static bool SetMaker(Maker maker) { return Registered<Maker>::Set(std::move(maker)); }
    static std::unique_ptr<ITournamentPopups> Make(engine::Component* mono, engine::Node* canvas) {
        const Maker& maker = Registered<Maker>::Get();
        return maker ? maker(mono, canvas) : nullptr;
    }
};

}  // namespace Vexbrook
