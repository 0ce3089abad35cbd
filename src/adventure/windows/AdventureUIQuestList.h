#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Adventures::UIComponents {

// The quest list window (adventure windows): the visible quests, one of them
// selected. Comes with the quest presentation; until then it opens nothing.
class AdventureUIQuestList : public engine::Component {
public:
    // Opens the list.
    void Set();
    // Reads the visible quests again.
    void UpdateQuestList();
    // The quest to select when the list opens.
    std::string lastSelectedQuestId;
};

}  // namespace Adventures::UIComponents
