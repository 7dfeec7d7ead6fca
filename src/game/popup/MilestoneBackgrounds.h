#pragma once

namespace Vexbrook {

// The backgrounds that high blocks earn (index 1 for the 8192 block, 2 for 16K, ...), as the
// milestone popups see them. The game manager's background operations are not in yet, so until
// they are this keeps the owned list itself, in the same stored form; then these forward.
class MilestoneBackgrounds {
public:
    // The first block that earns one: 8192.
    static constexpr int FirstEarningId = 12;
    // The background that making block id newId earns: 1 for 8192 up to 6 for 256K; 0 below 8192.
    static constexpr int EarnedBy(int newId) {
        return newId >= FirstEarningId ? newId - FirstEarningId + 1 : 0;
    }

    static bool IsUnlocked(int index);
    // Records the background as owned (and as the selected one when changeNow) and reports it;
    // false, changing nothing, when it was owned already. The scene picture itself changes once
    // the background operations land: this cannot fade it in.
    static bool UnlockNextBackground(int index, bool changeNow);
};

}  // namespace Vexbrook
