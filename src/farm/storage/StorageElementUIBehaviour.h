#pragma once

#include "engine/core/Ref.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

class ItemCountElementUIBehaviour;
class StorageUIBehaviour;

// A row of the storage window: the item at the row's position with the
// count its storage holds.
class StorageElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    void OnVirtualNumberSet(int virtualNumber) override;

    engine::Ref<ItemCountElementUIBehaviour> itemCountUI;
    engine::Ref<StorageUIBehaviour> window;
};
