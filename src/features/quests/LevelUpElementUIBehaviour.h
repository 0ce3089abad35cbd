#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// One thing a level makes available, a row of the level-up window's list
// (`Up`) or of the level information window's (`Info`).
class LevelUpElementUIBehaviour : public engine::Component {
public:
    enum class State { Up = 0, Info = 1 };

    State state = State::Up;
    engine::Ref<engine::Text> text;
    engine::Ref<ItemCountElementUIBehaviour> itemCountElementUIBehaviour;

    // Sets the row's label.
    void Initialize();
    // Shows the n-th name id of its window's list as an item of one.
    void OnVirtualNumberSet(int n);

    // The list the row reads, by its state: the level-up window's or the
    // level information window's; empty while that window is not there.
    const std::vector<std::string>& NameIds() const;

    // The list's first `count` rows under `content` (made as needed, `pitch`
    // apart from the content's origin, the rest switched off), each showing
    // its thing.
    static void ShowRows(engine::RectTransform& content, std::vector<engine::Ref<LevelUpElementUIBehaviour>>& rows,
                         int count, State state, float pitch);
};
