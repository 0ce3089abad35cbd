// The friends' help bubbles: the helps the player data brings are stored,
// and each object that can take one of them shows a bubble for the first.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/ui/hud/HudHelpers.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Help on a field needs something growing on it, on a tree a living tree
// (a withered one only takes a chop), on an animal one not turned to stone.
bool TakesHelp(const HelpUIBehaviour::Data& record, const MapObjectBehaviour& mapObject) {
    // Without a base behaviour there is no tag to decide by, so the object takes no help.
    const BaseMapObjectBehaviour* base = mapObject.baseMapObjectBehaviour.Get();
    if (base == nullptr) {
        return false;
    }
    engine::GameObject& root = base->gameObject();
    const std::string& tag = root.tag();
    if (tag == "Field") {
        const auto* field = root.GetComponentInChildren<FieldBehaviour>(true);
        return field != nullptr && !field->canPlant();
    }
    if (tag == "Tree") {
        const auto* tree = root.GetComponentInChildren<TreeBehaviour>(true);
        // The two flags must agree. A withered tree with a chop record gives true == true and
        // takes the help; a living tree with the same record gives false == true and does not.
        return tree != nullptr && tree->isWithered() == record.isChopTree;
    }
    if (tag == "Animal" || tag == "RareAnimal") {
        const auto* animal = root.GetComponentInChildren<BaseAnimalBehaviour>(true);
        return animal != nullptr && !animal->isStone();
    }
    return false;
}

// Folds a missing registry into a null result, so the callers need a single null test before they
// use the object.
MapObjectBehaviour* MapObjectOf(std::uint64_t map_id) {
    const MapObjectsManager* registry = MapObjectsManager::Singleton();
    return registry != nullptr ? registry->GetMapObjectBehaviour(map_id) : nullptr;
}

// One map object can have several stored records, so map_id alone does not identify a help.
// RemoveHelpUI relies on all four fields to erase the right record.
bool SameHelp(const HelpUIBehaviour::Data& a, const HelpUIBehaviour::Data& b) {
    return a.map_id == b.map_id && a.server_id == b.server_id && a.key == b.key && a.isChopTree == b.isChopTree;
}

}  // namespace

// Takes down the bubbles and both lists that track them. Clearing the flag at the end makes
// GetHelpUIBehaviour answer null and the adding methods refuse until InstantiateHelpUIBehaviours
// has run again.
void HudUIBehaviour::RemoveHelpUIBehaviours() {
    HudUIBehaviour* hud = HudHelpers::Hud();
    if (hud == nullptr) {
        return;
    }
    for (const engine::Ref<HelpUIBehaviour>& ref : hud->m_HelpUIBehaviours) {
        if (HelpUIBehaviour* bubble = ref.Get()) {
            // Hidden first, so the bubble is gone from view at once, whenever the destruction
            // itself takes effect.
            bubble->gameObject().SetActive(false);
            engine::Object::Destroy(&bubble->gameObject());
        }
    }
    hud->m_HelpUIBehaviours.clear();
    hud->m_HelpMapIds.clear();
    // The store stays: the return home shows its bubbles again.
    hud->m_HelpListsMade = false;
}

void HudUIBehaviour::CreateHelpUIBehaviours() {
    if (HudUIBehaviour* hud = HudHelpers::Hud()) {
        hud->InstantiateHelpUIBehaviours();
    }
}

engine::GameObject& HudUIBehaviour::HelpParent() { return BubbleLayer(m_HelpParent, "HelpBubbles"); }

// Null means either that the object has no bubble or that the lists are not made yet. Methods that
// add a bubble after this test therefore check m_HelpListsMade as well.
HelpUIBehaviour* HudUIBehaviour::GetHelpUIBehaviour(std::uint64_t map_id) {
    if (!m_HelpListsMade) {
        return nullptr;
    }
    for (const engine::Ref<HelpUIBehaviour>& ref : m_HelpUIBehaviours) {
        if (HelpUIBehaviour* bubble = ref.Get(); bubble != nullptr && bubble->data().map_id == map_id) {
            return bubble;
        }
    }
    return nullptr;
}

// Keeps the two lists in step by adding the bubble and its map_id together. It leaves the store
// alone: records shown from the store are there already, and new ones are added by the caller.
HelpUIBehaviour* HudUIBehaviour::MakeHelpUI(const HelpUIBehaviour::Data& record) {
    HelpUIBehaviour* bubble = HelpUIBehaviour::Create(HelpParent());
    if (bubble == nullptr) {
        return nullptr;
    }
    bubble->data(record);
    m_HelpUIBehaviours.emplace_back(bubble);
    m_HelpMapIds.push_back(record.map_id);
    return bubble;
}

void HudUIBehaviour::InstantiateHelpUIBehaviours() {
    // Must be set before the loop. Until then GetHelpUIBehaviour answers null for every id, so two
    // records for map_id 7 would both pass the test and give the object two bubbles.
    m_HelpListsMade = true;
    std::erase_if(m_HelpUIBehaviours, [](const engine::Ref<HelpUIBehaviour>& ref) { return ref.Get() == nullptr; });
    for (const HelpUIBehaviour::Data& record : state.helpData) {
        const MapObjectBehaviour* mapObject = MapObjectOf(record.map_id);
        // The first record an object can take gets the bubble, and later ones for it are passed
        // over but stay stored. The null test stands before TakesHelp because that call
        // dereferences the object.
        if (GetHelpUIBehaviour(record.map_id) != nullptr || mapObject == nullptr || !TakesHelp(record, *mapObject)) {
            continue;
        }
        MakeHelpUI(record);
    }
    ResortHelpUIBehaviours();
}

// Accepts withered trees only, by the state of the tree and not by the record's isChopTree. Help
// for other objects goes through AddNewHelpToMapObject.
void HudUIBehaviour::AddNewHelpToTree(const HelpUIBehaviour::Data& data) {
    // A visited farm's trees are not the player's to be helped with.
    if (!m_HelpListsMade || HudHelpers::Visiting() || GetHelpUIBehaviour(data.map_id) != nullptr) {
        return;
    }
    const MapObjectBehaviour* mapObject = MapObjectOf(data.map_id);
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    const TreeBehaviour* tree = base != nullptr ? base->gameObject().GetComponentInChildren<TreeBehaviour>(true) : nullptr;
    if (tree == nullptr || !tree->isWithered()) {
        return;
    }
    // The record is stored only once its bubble exists, so a failed creation leaves no trace in
    // the store.
    if (MakeHelpUI(data) != nullptr) {
        state.helpData.push_back(data);
    }
}

// Differs from AddNewHelpToTree in leaving the decision to TakesHelp, which judges by the object's
// tag and the record together.
void HudUIBehaviour::AddNewHelpToMapObject(const HelpUIBehaviour::Data& data) {
    if (!m_HelpListsMade || HudHelpers::Visiting() || GetHelpUIBehaviour(data.map_id) != nullptr) {
        return;
    }
    const MapObjectBehaviour* mapObject = MapObjectOf(data.map_id);
    if (mapObject == nullptr || !TakesHelp(data, *mapObject)) {
        return;
    }
    if (MakeHelpUI(data) != nullptr) {
        state.helpData.push_back(data);
    }
}

// Offers the stored records to one object, for instance when its state has changed so that it can
// now take one. Nothing is added to the store.
void HudUIBehaviour::CheckToAddHelpUIBehaviour(MapObjectBehaviour* mapObject) {
    if (HudHelpers::Visiting() || mapObject == nullptr || !m_HelpListsMade) {
        return;
    }
    const BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get();
    if (base == nullptr) {
        return;
    }
    const std::uint64_t map_id = base->map_id;
    for (const HelpUIBehaviour::Data& record : state.helpData) {
        // The bubble is looked up again for each record, so after the first one is made the
        // remaining records of the same object are skipped.
        if (record.map_id != map_id || GetHelpUIBehaviour(map_id) != nullptr || !TakesHelp(record, *mapObject)) {
            continue;
        }
        MakeHelpUI(record);
    }
}

void HudUIBehaviour::ResortHelpUIBehaviours() {
    // Has to come before the sort: the comparison and the loop below dereference the references
    // without testing them.
    std::erase_if(m_HelpUIBehaviours, [](const engine::Ref<HelpUIBehaviour>& ref) { return ref.Get() == nullptr; });
    if (m_HelpUIBehaviours.empty()) {
        return;
    }
    // A stable sort keeps bubbles that compare equal in their present order, so repeated calls do
    // not swap them.
    std::stable_sort(m_HelpUIBehaviours.begin(), m_HelpUIBehaviours.end(),
                     [](const auto& a, const auto& b) { return HelpUIBehaviour::Compare(*a, *b) < 0; });
    for (std::size_t i = 0; i < m_HelpUIBehaviours.size(); ++i) {
        m_HelpUIBehaviours[i]->gameObject().SetSiblingIndex(i);
    }
}

// Forgets the bubble in both lists and in the store, then destroys it. The destruction comes last
// because the steps before it still read bubble->data().
void HudUIBehaviour::RemoveHelpUI(HelpUIBehaviour* bubble) {
    if (bubble == nullptr) {
        return;
    }
    std::erase_if(m_HelpUIBehaviours,
                  [bubble](const engine::Ref<HelpUIBehaviour>& ref) { return ref.Get() == nullptr || ref.Get() == bubble; });
    if (auto id = std::find(m_HelpMapIds.begin(), m_HelpMapIds.end(), bubble->data().map_id); id != m_HelpMapIds.end()) {
        m_HelpMapIds.erase(id);
    }
    std::vector<HelpUIBehaviour::Data>& stored = state.helpData;
    // With the record left in the store, the next InstantiateHelpUIBehaviours could show the same
    // help again.
    if (auto record = std::find_if(stored.begin(), stored.end(),
                                   [bubble](const HelpUIBehaviour::Data& d) { return SameHelp(d, bubble->data()); });
        record != stored.end()) {
        stored.erase(record);
    }
    bubble->gameObject().SetActive(false);
    engine::Object::Destroy(&bubble->gameObject());
}
