#pragma once
#include <vector>

namespace Vexbrook {

// The backgrounds and block skins the player owns and the ones in use, kept in the preference
// store (read on every ask, written at every change, so nothing is lost to a crash). Background 0
// and skin 0 are owned from the first start.
class Cosmetics {
public:
    // Backgrounds 1 to 6 are earned by the blocks 8192 to 256K (ids 12 to 17).
    static constexpr int FirstEarningBlockId = 12;
    static constexpr int RequiredBlockId(int background) { return background + FirstEarningBlockId - 1; }
    // The background that making block id newId earns: 1 for 8192 up to 6 for 256K; 0 below 8192.
    static constexpr int EarnedBy(int newId) {
        return newId >= FirstEarningBlockId ? newId - FirstEarningBlockId + 1 : 0;
    }

    // Writes a list holding 0 for each owned list the store lacks.
    static void InitUnlockedJson();

    static std::vector<int> BackgroundsUnlocked();
    static std::vector<int> BlockSkinsUnlocked();
    static bool BackgroundIsUnlocked(int index);
    static bool BlockSkinIsUnlocked(int index);

    // Unlocking an owned item again changes nothing.
    static void UnlockBackground(int index);
    // The milestone unlock: owns the background, uncovers it in the background popup, switches
    // the scene to it when changeNow, and reports it. False, changing nothing, when it was owned.
    static bool UnlockNextBackground(int index, bool changeNow);
    // Owns the skin and reports it.
    static void UnlockBlockSkin(int index);

    static int IndexBlockSkin();
    static void SetIndexBlockSkin(int index);
};

}  // namespace Vexbrook
