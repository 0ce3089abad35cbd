#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class ScrollRectUIBehaviour;

// One thing a level makes available, a row of the level-up window's list
// (`Up`) or of the level information window's (`Info`).
class LevelUpElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    enum class State { Up = 0, Info = 1 };

    State state = State::Up;
    engine::Ref<engine::Text> text;
    engine::Ref<ItemCountElementUIBehaviour> itemCountElementUIBehaviour;

    // The list's own set-up, then the row's label.
    void Initialize(ScrollRectUIBehaviour* list) override;
    // Shows the thing of the row's real number in its window's list as an item of one.
    void OnVirtualNumberSet(int virtualNumber) override;

    // The list the row reads, by its state: the level-up window's or the
    // level information window's; empty while that window is not there.
    const std::vector<std::string>& NameIds() const;

    // A horizontal list of these rows under `parent`, `columns` of `pitch`
    // in view; rows scrolled out of the view are cut at its edges.
    static ScrollRectUIBehaviour& CreateList(engine::GameObject& parent, const std::string& name,
                                             engine::Vector2 position, State state, float pitch, int columns,
                                             float height);
    // The list's rows shown afresh for `count` things.
    static void ShowCount(ScrollRectUIBehaviour& list, int count);
    // The list's row views, in the order the list placed them.
    static std::vector<LevelUpElementUIBehaviour*> Rows(const ScrollRectUIBehaviour* list);
};
