#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/features/trade/TreasureIslandBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class TargetUIBehaviour;

// One item of an island's collection: its outline with the pieces found
// over it while incomplete, the whole item with a tick once complete.
class IslandTreasureCollectionElementUIBehaviour : public engine::Component {
public:
    void Initialize(int index);
    // Binds the item (none hides the row) with the window's picture scale.
    void data(TreasureIslandBehaviour::CollectionItem* value, float partScale);
    TreasureIslandBehaviour::CollectionItem* data() const { return m_Data; }
    // The pieces shown again from the item's list.
    void UpdateParts();
    bool isComplete() const;

    int elementIndex = 0;
    TreasureIslandBehaviour::CollectionItem* m_Data = nullptr;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Image> itemImage, templateItemImage, doneImage;
    std::vector<engine::Ref<engine::Image>> partImageList;
    engine::Ref<engine::Text> itemCountText;
    engine::Ref<TargetUIBehaviour> targetUI;
};
