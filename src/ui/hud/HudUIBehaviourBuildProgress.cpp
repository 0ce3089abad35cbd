// The bubbles over production buildings under construction: one per
// building, made from the stored records, ordered by depth and moved with
// their buildings every frame.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

engine::GameObject& HudUIBehaviour::BubbleLayer(engine::Ref<engine::GameObject>& layer, const char* name) {
    // The layer is looked for in three steps: the stored reference, then a child of that name, and
    // last a new child. Repeated calls therefore return the same layer.
    if (engine::GameObject* parent = layer.Get()) {
        return *parent;
    }
    engine::GameObject* parent = gameObject().FindChild(name);
    if (parent == nullptr) {
        parent = gameObject().CreateChild(name);
        engine::RectTransform& rect = *engine::RectTransform::Of(*parent);
        // Anchors from 0 to 1 with a zero size delta stretch the layer over the whole HUD,
        // whatever the HUD's size is.
        rect.SetAnchorMin(engine::Vector2{0.f, 0.f});
        rect.SetAnchorMax(engine::Vector2{1.f, 1.f});
        rect.SetSizeDelta(engine::Vector2{0.f, 0.f});
        rect.SetAnchoredPosition(engine::Vector2{0.f, 0.f});
        // Under the HUD's own panels.
        parent->SetSiblingIndex(0);
    }
    // The reference is stored for a found child too, which spares the next call the search by
    // name.
    layer = parent;
    return *parent;
}

engine::GameObject& HudUIBehaviour::ProductionBuildProgressParent() {
    return BubbleLayer(m_ProductionBuildProgressParent, "ProductionBuildProgress");
}

ProductionBuildProgressUIBehaviour* HudUIBehaviour::GetProductionBuildProgressUI(std::uint64_t map_id) const {
    // References whose bubble was destroyed are passed over, so a stale entry doesn't count as the
    // building's bubble. Null means that the building has none.
    for (const auto& ref : m_ProductionBuildProgressUIBehaviours) {
        if (ProductionBuildProgressUIBehaviour* bubble = ref.Get(); bubble != nullptr && bubble->data().map_id == map_id) {
            return bubble;
        }
    }
    return nullptr;
}

void HudUIBehaviour::AddNewProductionBuildProgressUIBehaviour(std::uint64_t map_id) {
    // Three cases are refused: the id 0, a building that already has its bubble, and an id with no
    // production building on the map. This check keeps it at one bubble per building.
    if (map_id == 0 || GetProductionBuildProgressUI(map_id) != nullptr ||
        MapObjectsManager::GetMapObject<ProductionBehaviour>(map_id) == nullptr) {
        return;
    }
    ProductionBuildProgressUIBehaviour* bubble = ProductionBuildProgressUIBehaviour::Create(ProductionBuildProgressParent());
    bubble->data(ProductionBuildProgressUIBehaviour::Data(map_id));
    auto& list = state.productionBuildProgresDataList;
    // The record may be there already, since removing all bubbles leaves the records alone.
    // Without this search the stored list would collect duplicates.
    if (std::find(list.begin(), list.end(), bubble->data()) == list.end()) {
        list.push_back(bubble->data());
    }
    m_ProductionBuildProgressUIBehaviours.emplace_back(bubble);
    ResortProductionBuildProgressUIBehaviours();
}

// Clears the bubbles but leaves state.productionBuildProgresDataList untouched, which is what lets
// InstantiateProductionBuildProgressUIBehaviours() make them again.
void HudUIBehaviour::RemoveProductionBuildProgressUIBehaviours() {
    for (auto& ref : m_ProductionBuildProgressUIBehaviours) {
        if (ProductionBuildProgressUIBehaviour* bubble = ref.Get()) {
            bubble->gameObject().SetActive(false);
            engine::Object::Destroy(&bubble->gameObject());
        }
    }
    m_ProductionBuildProgressUIBehaviours.clear();
}

void HudUIBehaviour::InstantiateProductionBuildProgressUIBehaviours() {
    // The old bubbles go first; otherwise the duplicate test in the loop would find them and skip
    // their records.
    RemoveProductionBuildProgressUIBehaviours();
    for (const ProductionBuildProgressUIBehaviour::Data& record : state.productionBuildProgresDataList) {
        // A record listed twice gives one bubble. A record whose building isn't on the map is
        // skipped but stays in the list.
        if (GetProductionBuildProgressUI(record.map_id) != nullptr ||
            MapObjectsManager::GetMapObject<ProductionBehaviour>(record.map_id) == nullptr) {
            continue;
        }
        ProductionBuildProgressUIBehaviour* bubble =
            ProductionBuildProgressUIBehaviour::Create(ProductionBuildProgressParent());
        bubble->data(record);
        m_ProductionBuildProgressUIBehaviours.emplace_back(bubble);
    }
    // One sort after the loop is enough, as the order matters once all bubbles exist.
    ResortProductionBuildProgressUIBehaviours();
}

void HudUIBehaviour::ResortProductionBuildProgressUIBehaviours() {
    auto& list = m_ProductionBuildProgressUIBehaviours;
    // Dead references must go before the sort and the loop below, which use the bubbles without
    // testing them for null.
    std::erase_if(list, [](const auto& ref) { return ref.Get() == nullptr; });
    // The sort is stable, so bubbles that compare as equal keep their order and don't swap places
    // from one call to the next.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return ProductionBuildProgressUIBehaviour::Compare(a.Get(), b.Get()) < 0;
    });
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The place in the list becomes the sibling index: three bubbles get 0, 1 and 2, and the
        // one with the higher index lies above the others.
        list[i]->gameObject().SetSiblingIndex(i);
    }
}

void HudUIBehaviour::RemoveProductionBuildProgressUI(std::uint64_t map_id) {
    // The record is erased by id first, so it goes even when the building has no bubble at the
    // moment; the call below then gets null and returns.
    std::erase(state.productionBuildProgresDataList, ProductionBuildProgressUIBehaviour::Data(map_id));
    RemoveProductionBuildProgressUI(GetProductionBuildProgressUI(map_id));
}

void HudUIBehaviour::RemoveProductionBuildProgressUI(ProductionBuildProgressUIBehaviour* bubble) {
    if (bubble == nullptr) {
        return;
    }
    // The record goes with its bubble: a rebuild of the bubbles must not
    // bring back the bubble of a building that was finished or sold.
    std::erase(state.productionBuildProgresDataList, bubble->data());
    // Dead references are swept out along with the bubble's own. The list is settled before the
    // object is destroyed.
    std::erase_if(m_ProductionBuildProgressUIBehaviours,
                  [bubble](const auto& ref) { return ref.Get() == nullptr || ref.Get() == bubble; });
    bubble->gameObject().SetActive(false);
    engine::Object::Destroy(&bubble->gameObject());
}

void HudUIBehaviour::UpdatePositionsProductionBuildProgressUI() {
    // A copy: an update may complete a building and take its bubble out.
    const auto bubbles = m_ProductionBuildProgressUIBehaviours;
    for (const auto& ref : bubbles) {
        // A bubble removed earlier in this pass is still in the copy, so the reference is asked
        // again at each step.
        if (ProductionBuildProgressUIBehaviour* bubble = ref.Get()) {
            bubble->UpdateProgress();
        }
    }
}
