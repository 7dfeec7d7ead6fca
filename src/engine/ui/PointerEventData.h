#pragma once
#include "engine/math/Vec.h"

namespace engine {

class Node;

// The pointer as the UI sees it, handed to every handler. Positions are screen pixels (origin
// bottom left). Node fields are null once their object has gone.
struct PointerEventData {
    Vec2 position;       // where the pointer is now
    Vec2 delta;          // moved since the last frame
    Vec2 pressPosition;  // where it went down
    Vec2 scrollDelta;    // a wheel turn, for scroll handlers

    Node* pointerCurrentRaycast = nullptr;  // the top-most UI graphic's node under the pointer
    Node* pointerEnter = nullptr;           // the node the pointer is over (entered)
    Node* rawPointerPress = nullptr;        // the graphic's node hit on the press
    Node* pointerPress = nullptr;           // the node whose handler took the press
    Node* pointerDrag = nullptr;            // the node whose handler takes the drag

    bool eligibleForClick = false;  // the release still makes a click
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may start drags at once
};

}  // namespace engine
