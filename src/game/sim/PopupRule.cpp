/*
 * Maps a popup and the run's situation to the button the bot presses, without keeping any state.
 * For dispatches on the key, and the small builders fill in whether the press spends coins or asks
 * for a video.
 */
#include "game/sim/PopupRule.h"

#include "game/data/GameConfig.h"
#include "game/popup/PopupDoubleBlock.h"

namespace Vexbrook {
namespace {
using Answer = PopupRule::Answer;

Answer Press(const char* button) {
    return {button, std::nullopt, false};
}

Answer Video(const char* button) {
    return {button, std::nullopt, true};
}

Answer RunSetUp(const PopupRule::Situation& s) {
    // The run set-up is answered twice when the preview is bought: first the purchase, then play.
    // The caller has to set previewed in between, or the purchase is chosen again while coins
    // last.
    if (s.previewWanted && !s.previewed && s.coins >= GameConfig::PreviewBlockPrice())
        return {"btnBuyPreviewBlock", CoinUse::Preview, false};
    return Press("btnPlay");
}

Answer Revive(const PopupRule::Situation& s) {
    if (s.coins >= GameConfig::RevivePrice()) return {"btnBuy", CoinUse::Revive, false};
    return s.ads ? Video("btnWatchAds") : Press("btnClose");
}

Answer DoubleBlock(const PopupRule::Situation& s) {
    // An id of -1, the default, does not count as free and is declined.
    const bool free = s.doubleBlockId >= 0 && s.doubleBlockId < PopupDoubleBlock::BLOCK_ID_MUST_BUY;
    return s.ads && free ? Video("btnClaimX") : Press("btnNoThanks");
}
}  // namespace

Answer PopupRule::For(PopupKey key, const Situation& s) {
    switch (key) {
        case PopupKey::HOME:
            return Press(s.mode == GameMode::SPEED ? "btnSpeed" : "btnClassic");
        case PopupKey::NOTICE:
            return Press("btnReplay");
        case PopupKey::BOOST_ITEMS:
            return RunSetUp(s);
        case PopupKey::BLOCK_MARK:
            return s.ads ? Video("btnClaimX") : Press("btnNoThanks");
        case PopupKey::DOUBLE_BLOCK:
            return DoubleBlock(s);
        case PopupKey::ELIMINATED_BLOCK:
            return Press("btnGetIt");
        case PopupKey::REVIVE:
            return Revive(s);
        case PopupKey::GAME_OVER:
        case PopupKey::NEW_RECORD:
            return {};
        default:
            return Press("btnClose");
    }
}

Answer PopupRule::WithoutVideo(PopupKey key, Situation s) {
    // The situation is a copy, so the caller's ads flag stays. A revive the coins cannot cover
    // thus turns from btnWatchAds into btnClose.
    s.ads = false;
    return For(key, s);
}

}  // namespace Vexbrook
