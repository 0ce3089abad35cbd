#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "src/core/Item.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"

namespace engine {
class Image;
}

// The radial menu's stone-animal exchange element: the item widget with a
// second icon for what the statue turns back into.
class RadialStoneAnimalElementUIBehaviour : public ItemProgressElementUIBehaviour {
public:
    engine::Ref<engine::Image> itemImage2;

    const std::optional<MainManager::Item>& item2() const { return m_Item2; }
    // Shows the item's icon in the second image, which is shown exactly when
    // there is an item.
    void SetItem2(const std::optional<MainManager::Item>& value);

private:
    std::optional<MainManager::Item> m_Item2;
};
