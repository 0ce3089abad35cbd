/*
 * Builds and fills a small panel for one storage: an icon, its name, a "count/max" text and a bar.
 * Create makes the parts and keeps references to them, but shows no storage yet. Passing a number
 * to storageNumber picks the storage and copies its current values into those parts. The entity is
 * looked up from the shared StoragesManager table on each call, so calling again with the same
 * number refreshes the panel.
 */
#include "src/farm/storage/CapacityIndicatorUIBehaviour.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StorageWindowLook.h"
#include "src/features/quests/PerkManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

// The layout is in shares of the height h, with x measured from the panel's centre. For a size of
// 200 by 40, the icon is 36 wide around x = -80, left is -56 and width is 148, so texts and bar
// end at 92, 8 short of the edge. The size must be wider than 1.3 times its height, or width drops
// to zero or below.
CapacityIndicatorUIBehaviour& CapacityIndicatorUIBehaviour::Create(engine::GameObject& parent,
                                                                   engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& root = StorageWindowLook::Image(parent, "CapacityIndicator", position, size,
                                                        StorageWindowLook::kPanel)->gameObject();
    auto* indicator = root.AddComponent<CapacityIndicatorUIBehaviour>();
    const float h = size.y;
    indicator->iconImage =
        StorageWindowLook::Image(root, "Icon", {-size.x * 0.5f + h * 0.5f, 0.0f}, {h * 0.9f, h * 0.9f}, {1, 1, 1, 1});
    const float left = -size.x * 0.5f + h * 1.1f;
    const float width = size.x - h * 1.3f;
    indicator->nameText = BuiltInLook::AddText(root, "Name", {left + width * 0.25f, h * 0.22f},
                                               {width * 0.5f, h * 0.45f}, static_cast<int>(h * 0.32f),
                                               StorageWindowLook::kInk);
    indicator->valueText = BuiltInLook::AddText(root, "Value", {left + width * 0.75f, h * 0.22f},
                                                {width * 0.5f, h * 0.45f}, static_cast<int>(h * 0.32f),
                                                StorageWindowLook::kInk);
    // The bar: a dark track whose green fill the slider stretches.
    engine::Image* track = StorageWindowLook::Image(root, "Bar", {left + width * 0.5f, -h * 0.22f},
                                                    {width, h * 0.3f}, StorageWindowLook::kTrack);
    engine::GameObject& barObject = track->gameObject();
    auto* bar = barObject.AddComponent<engine::Slider>();
    engine::GameObject* fillObject = barObject.CreateChild("Fill");
    engine::RectTransform& fill = *engine::RectTransform::Of(*fillObject);
    // Anchors on opposite corners with no extra size let the fill follow the track's size.
    fill.SetAnchorMin({0.0f, 0.0f});
    fill.SetAnchorMax({1.0f, 1.0f});
    fill.SetSizeDelta({0.0f, 0.0f});
    auto* fillImage = fillObject->AddComponent<engine::Image>();
    fillImage->SetColor(StorageWindowLook::kGreen);
    fillImage->SetRaycastTarget(false);
    bar->SetFillRect(&fill);
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(1.0f);
    auto* counter = barObject.AddComponent<CountUIBehaviour>();
    // Only the counter's slider is set here; storageNumber tests its fill before use.
    counter->slider = bar;
    indicator->ProgressBar = counter;
    return *indicator;
}

// Gives null for a number outside 0 to STORAGES_COUNT - 1. The test comes before the cast, which
// would turn a negative number into a huge index.
std::shared_ptr<StorageEntity> CapacityIndicatorUIBehaviour::storageEntity() const {
    if (m_StorageNumber < 0 || m_StorageNumber >= StoragesManager::STORAGES_COUNT) {
        return nullptr;
    }
    return StoragesManager::storages[static_cast<std::size_t>(m_StorageNumber)];
}

void CapacityIndicatorUIBehaviour::storageNumber(int value) {
    m_StorageNumber = value;
    CountUIBehaviour* progress = ProgressBar.Get();
    // Runs once per indicator, and waits for a later call if there is no bar yet.
    if (progress != nullptr && !progressInited) {
        if (FillUIBehaviour* fill = progress->fill.Get()) {
            fill->Initialize();
        }
        progressInited = true;
    }
    const std::shared_ptr<StorageEntity> storage = storageEntity();
    const engine::Ref<StorageBehaviour> building = storage ? storage->storageBehaviour() : engine::Ref<StorageBehaviour>();
    StorageBehaviour* b = building.Get();
    // Without a building registered on the map, the number is kept but texts, bar and icon stay as
    // they were.
    if (b == nullptr || MapObjectsManager::GetMapObject<MapObjectBehaviour>(b->map_id) == nullptr) {
        return;
    }
    const std::string& id = b->name_id;
    StorageWindowLook::SetText(nameText.Get(), LocalizationManager::GetText(id));
    // Rounds down to whole items: capacity 50 with a multiplier of 1.25 gives 62.5, shown as 62.
    const int max = static_cast<int>(std::floor(PerkManager::GetStorageMultiplier(id) * static_cast<float>(storage->capacity)));
    StorageWindowLook::SetText(valueText.Get(), std::to_string(storage->count) + "/" + std::to_string(max));
    if (progress != nullptr && progressInited) {
        // The limit goes in before the count, so the count is set against the new maximum.
        progress->SetMax(max);
        progress->SetValue(storage->count);
    }
    if (engine::Image* icon = iconImage.Get()) {
        ItemCountElementUIBehaviour::LoadIcon(icon, id, "");
    }
}
