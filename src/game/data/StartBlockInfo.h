#pragma once

namespace Vexbrook {

// A start block sold before a run: its id and its coin price.
struct StartBlockInfo {
    int BlockId = 0;
    int Price = 0;
};

}  // namespace Vexbrook
