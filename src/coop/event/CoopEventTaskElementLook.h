#pragma once

#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}  // namespace engine
class CoopEventTaskElementUIBehaviour;

// The built-in look of a task cell of the co-op event board: a card whose
// frame lights up while its task is selected, over five panels (free, own,
// a member's, waiting with its wait and the ruby button, removed), one
// shown at a time by the cell.
//
// As the board's list template: `list.elementPrefab = CoopEventTaskElementLook::Build`
// (a row placed by its centre from the content's top left corner, kCellSize
// big). The order dialog's cell: `BuildOn(holder)` on an object it placed.
class CoopEventTaskElementLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kCellSize{300.0f, 230.0f};

    // A new row under `parent`; returns its root, which carries the cell.
    static engine::GameObject* Build(engine::GameObject& parent);
    // The cell's views on `root`, sized kCellSize; returns the cell.
    static CoopEventTaskElementUIBehaviour* BuildOn(engine::GameObject& root);
};
