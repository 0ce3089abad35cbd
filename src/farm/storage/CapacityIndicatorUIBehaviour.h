#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class CountUIBehaviour;
class StorageEntity;

// The capacity bar of the silo or the barn: the storage's icon and name, its
// fill and capacity joined by "/", and a progress bar. The capacity shown is
// the one free-space checks use: the building's capacity times the storage
// perk, rounded down.
class CapacityIndicatorUIBehaviour : public engine::Component {
public:
    // A bar of the built-in look under `parent`.
    static CapacityIndicatorUIBehaviour& Create(engine::GameObject& parent, engine::Vector2 position,
                                                engine::Vector2 size);

    int storageNumber() const { return m_StorageNumber; }
    // Shows that storage (0 the silo, 1 the barn) with fresh numbers; the
    // texts stay as they were while the storage or its building is missing.
    void storageNumber(int value);

    std::shared_ptr<StorageEntity> storageEntity() const;

    engine::Ref<CountUIBehaviour> ProgressBar;
    bool progressInited = false;
    engine::Ref<engine::Text> nameText, valueText;
    engine::Ref<engine::Image> iconImage;

private:
    int m_StorageNumber = 0;
};
