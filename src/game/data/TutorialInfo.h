#pragma once

namespace Vexbrook {

// One shot of the first-run tutorial: the block handed over and the column it waits under.
struct TutorialInfo {
    int BlockId = 0;
    int SpawnCollumn = 0;
};

}  // namespace Vexbrook
