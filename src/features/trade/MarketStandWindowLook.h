#pragma once

#include "src/ui/BuiltInLook.h"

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
    // Rows made for the stand window; a stand shows as many as it can ever have.
    static constexpr int kStandRows = 8;

    static void BuildStand(MarketStandLeftUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildChooser(MarketStandRightUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildEditor(MarketStandEditUIBehaviour& owner, BaseUIBehaviour& window);
    // Another player's stand: the owner's avatar and title, twelve rows, the
    // visit and paging buttons and the loading mark.
    static void BuildFriendStand(MarketStandPlayerUIBehaviour& owner, BaseUIBehaviour& window);
};
