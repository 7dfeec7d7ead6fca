#pragma once
#include <functional>
#include "engine/core/Component.h"

namespace Vexbrook {

class MyScrollView;

// Removes one cell of the MyScrollView beside it with an animation: the cell fades out, goes,
// and the others slide into their new places.
class MyScrollViewEffect : public engine::Component {
public:
    MyScrollView* myScroll = nullptr;

    void Awake() override;
    // done, if given, runs once the others have settled.
    void RemoveIndex(int indexItem, std::function<void()> done = {});

private:
    engine::Routine Remove(engine::Node* cell, std::function<void()> done);
    void SlideCellsHome();
};

}  // namespace Vexbrook
