#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Vexbrook {

enum class Direction {
    Vertical = 0,    // a column
    Horizontal = 1,  // a row
};

// The game's simple list: one view per item, in a column or a row inside the child "Content",
// filled by the owner as each is made. Removing an item animates: it shrinks away while the
// items after it slide up (or left) into the freed slot, and the content shrinks by one slot when
// the removal ends. Motion is counted in frames.
class MyListScroll : public engine::Component {
public:
    using OnFill = std::function<void(int index, engine::Node* view)>;

    static constexpr float ScaleSpeed = 0.05f;  // height-scale change per frame while shrinking
    static constexpr float MoveSpeed = 10.0f;   // units per frame while sliding

    Vexbrook::Direction Direction = Vexbrook::Direction::Vertical;
    float TopPadding = 0, BotPadding = 0, LeftPadding = 0, RightPadding = 0;

    engine::Node* content = nullptr;
    int count = 0;
    engine::Vec2 size;                 // the item template's size
    std::vector<engine::Node*> views;  // in order; each node is its own rectangle
    std::function<void()> callback;    // the finishing step of the removal in progress

    void Awake() override;
    // Builds `count` views from the template and has onFill fill each right after it is placed.
    void InitData(int count, const std::string& templatePath, const OnFill& onFill);
    void InitData(int count, const nlohmann::json& itemTemplate, const OnFill& onFill);
    void Recycle(int index);
    void ClearData();
    // Back to the top (or the start).
    void ResetPosition();
    // "Direction" (vertical or horizontal), "TopPadding", "BotPadding", "LeftPadding", "RightPadding".
    void Configure(const nlohmann::json& settings) override;

private:
    bool IsRow() const { return Direction == Vexbrook::Direction::Horizontal; }
    // The content's length for this many items.
    void FitContent(int items);
    // Where item i rests along the list; the other coordinate is the item's own.
    float Slot(int index) const;
    float& Along(engine::Vec2& v) const { return IsRow() ? v.x : v.y; }
    void Finish();
    engine::Routine Shrink(engine::Node* view);
    engine::Routine Slide();
};

}  // namespace Vexbrook
