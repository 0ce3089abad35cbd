#pragma once

#include "engine/core/Ref.h"
#include "src/farm/storage/RowIconLoader.h"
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

    // The icon's load when no loaded bundle has it, superseded whenever the
    // list shows another item here.
    const RowIconLoader& iconLoad() const { return m_Icon; }

private:
    RowIconLoader m_Icon;
};
