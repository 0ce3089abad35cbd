/*
 * Stores the element's second item and mirrors it into the image; the item is kept even when there
 * is no image to show it.
 */
#include "src/farm/objects/RadialStoneAnimalElementUIBehaviour.h"

#include "engine/ui/Image.h"
#include "src/services/MainManagerSprites.h"

void RadialStoneAnimalElementUIBehaviour::SetItem2(const std::optional<MainManager::Item>& value) {
    m_Item2 = value;
    engine::Image* image = itemImage2.Get();
    if (image == nullptr) {
        return;
    }
    if (value) {
        image->SetSprite(MainManagerSprites::LoadSpriteIcon(value->name_id, false));
    }
    image->SetEnabled(value.has_value());
}
