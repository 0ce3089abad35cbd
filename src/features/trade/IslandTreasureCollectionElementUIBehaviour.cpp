/*
 * Binds one row to an item of the collection and shows it either in pieces or as a whole. data()
 * loads the pictures and then calls UpdateParts, which counts the held pieces, writes the count
 * into the bound item and decides from it which images and text are seen. The row keeps a plain
 * pointer to the item and does not own it, so the record must outlive the binding.
 */
#include "src/features/trade/IslandTreasureCollectionElementUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

// The picture at its sprite's size times the window's scale, turning about
// the sprite's own pivot; a picture the content lacks keeps the layout's size.
void Picture(engine::Image* image, const std::optional<std::string>& name, float scale) {
    if (image == nullptr) {
        return;
    }
    MainManagerSprites::SpritePtr sprite =
        name ? MainManagerSprites::LoadSpriteIslandTreasureCollection(*name) : MainManagerSprites::SpritePtr();
    if (!sprite) {
        image->SetSprite(MainManagerSprites::nullSprite());
        return;
    }
    image->SetSprite(sprite);
    engine::RectTransform& rect = image->rectTransform();
    const float width = sprite->rect.width;
    const float height = sprite->rect.height;
    // At a scale of 0.5, a sprite of 64 by 32 is laid out as 32 by 16.
    rect.SetSizeDelta({width * scale, height * scale});
    // The sprite keeps its pivot as a share of its size.
    rect.SetPivot({sprite->pivot.x, sprite->pivot.y});
}

}  // namespace

void IslandTreasureCollectionElementUIBehaviour::Initialize(int index) {
    elementIndex = index;
    if (TargetUIBehaviour* target = targetUI.Get()) {
        // The callback looks the row up through a reference at each hint, so it does nothing once
        // the row is gone, and it shows the title of the item bound at that moment.
        const engine::Ref<IslandTreasureCollectionElementUIBehaviour> self(this);
        target->OnHintShow = [self] {
            IslandTreasureCollectionElementUIBehaviour* row = self.Get();
            UIManager* ui = UIManager::Singleton();
            HintUIBehaviour* hint = ui != nullptr ? ui->hintUI.Get() : nullptr;
            if (row == nullptr || row->m_Data == nullptr || hint == nullptr || !row->targetUI) {
                return;
            }
            hint->Activate(row->m_Data->title, engine::RectTransform::Of(row->targetUI->gameObject()));
        };
    }
}

bool IslandTreasureCollectionElementUIBehaviour::isComplete() const {
    return m_Data != nullptr && m_Data->collectedCount >= m_Data->maxCount;
}

void IslandTreasureCollectionElementUIBehaviour::data(TreasureIslandBehaviour::CollectionItem* value, float partScale) {
    m_Data = value;
    gameObject().SetActive(value != nullptr);
    if (value == nullptr) {
        return;
    }
    // Index 0 names the whole item and the pieces start at 1, so partImageList[2] takes the name
    // at index 3.
    const std::optional<std::string> whole = value->GetItemSnameByIndex(0);
    Picture(itemImage.Get(), whole, partScale);
    Picture(templateItemImage.Get(), whole, partScale);
    for (std::size_t i = 0; i < partImageList.size(); ++i) {
        Picture(partImageList[i].Get(), value->GetItemSnameByIndex(static_cast<int>(i) + 1), partScale);
    }
    UpdateParts();
}

void IslandTreasureCollectionElementUIBehaviour::UpdateParts() {
    if (m_Data == nullptr) {
        return;
    }
    int shown = 0;
    for (std::size_t i = 0; i < partImageList.size(); ++i) {
        const bool held = m_Data->Holds(static_cast<int>(i) + 1);
        BuiltInLook::SetShown(partImageList[i].Get(), held);
        shown += held ? 1 : 0;
    }
    // The count is what the pieces show, kept in the shared record.
    m_Data->collectedCount = shown;
    // Asked only after the count is stored, because isComplete reads collectedCount. With a
    // maxCount of 4 and three pieces held, the outline and the count text stay; the fourth piece
    // swaps them for the whole item and the tick.
    const bool complete = isComplete();
    BuiltInLook::SetShown(doneImage.Get(), complete);
    BuiltInLook::SetShown(itemImage.Get(), complete);
    BuiltInLook::SetShown(templateItemImage.Get(), !complete);
    BuiltInLook::SetShown(itemCountText.Get(), !complete);
    if (complete) {
        // The loop above has just shown the held pieces while counting them. Under the whole item
        // they are hidden again, and the count stays.
        for (const engine::Ref<engine::Image>& part : partImageList) {
            BuiltInLook::SetShown(part.Get(), false);
        }
        return;
    }
    BuiltInLook::SetText(itemCountText.Get(), LocalizationManager::GetText("ISLAND_TREASURE_COLLECTION_WINDOW_NODE_COUNT",
                                                                           m_Data->collectedCount, m_Data->maxCount));
}
