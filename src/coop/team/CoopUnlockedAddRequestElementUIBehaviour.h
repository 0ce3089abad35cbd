#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

class ItemCountElementUIBehaviour;

// One item of the resource request tab's list: its icon over the player's
// stock of it. A tap selects it on the co-op window's request tab.
class CoopUnlockedAddRequestElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    // Shows the row's item again with the stock less `dec`.
    void UpdateItemCountUI(int dec);
    // The name id the row shows; empty outside the list.
    std::string nameId() const;

    engine::Ref<ItemCountElementUIBehaviour> itemCountUI;
};
