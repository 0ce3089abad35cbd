#pragma once

#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}  // namespace engine
class BaseUIBehaviour;
class MarketStandEditUIBehaviour;
class MarketStandLeftUIBehaviour;
class MarketStandPlayerUIBehaviour;
class MarketStandRightUIBehaviour;

// What the market stand windows build their look from when the scene
// brings no art: the slot rows, the goods chooser with its pickers, the slot
// editor.
class MarketStandWindowLook : public BuiltInLook {
public:
    static void BuildStand(MarketStandLeftUIBehaviour& owner, BaseUIBehaviour& window);
    // Makes the stand window's rows up to `count` under its slot area and lays
    // them all out anew.
    static void AddStandRows(engine::GameObject& slots, int count);
    static void BuildChooser(MarketStandRightUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildEditor(MarketStandEditUIBehaviour& owner, BaseUIBehaviour& window);
    // Another player's stand: the owner's avatar and title, twelve rows, the
    // visit and paging buttons and the loading mark.
    static void BuildFriendStand(MarketStandPlayerUIBehaviour& owner, BaseUIBehaviour& window);
};
