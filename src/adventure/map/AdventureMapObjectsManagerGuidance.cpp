// Guidance: where an item comes from. The arrow points at the nearest
// object that yields it and the camera glides there.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Wait.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObjectAutoProductionV2.h"
#include "src/adventure/objects/AdventureObjectAutoproduction.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/objects/IAdventureObjectEnergy.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/ui/AdventureUIManager.h"

namespace Adventures {

namespace guidance {

using Arrow = UIComponents::AdventureUIArrow;
constexpr int kArrowRepeats = 5;
constexpr float kArrowDelay = 0.35f;
// Both glide delays are in seconds: they go to WaitForSeconds before the camera starts to move.
constexpr float kGuidanceGlideDelay = 0.15f;
constexpr float kMoveCameraDelay = 0.3f;
// Used for the rebuild indicators alone; the arrow over an energy bubble keeps an offset of 0.
constexpr float kIndicatorOffset = -80.f;

// The types whose energy bubble is asked for before the arrow or the camera picks its target;
// Guide and MoveCamera both branch on it.
bool IsEnergyConfirmType(AdventureObject::Type type) {
    using T = AdventureObject::Type;
    return type == T::EnergyClean || type == T::ResourceAndEnergy || type == T::TeleportAndResourceAndTriggeredChangeState;
}

// Looks the object up by its class, not by ObjectType, because each production class keeps its
// indicator in a member of its own. Null means no indicator exists right now, or the object is of
// another class; callers then fall back to the sprite.
engine::GameObject* RebuildIndicator(AdventureObject& object) {
    if (auto* production = dynamic_cast<AdventureObjectProduction*>(&object)) {
        return production->rebuildUI.Get();
    }
    if (auto* auto1 = dynamic_cast<AdventureObjectAutoproduction*>(&object)) {
        return auto1->rebuildUI.Get();
    }
    if (auto* auto2 = dynamic_cast<AdventureObjectAutoProductionV2*>(&object)) {
        return auto2->rebuildUI ? &auto2->rebuildUI->gameObject() : nullptr;
    }
    return nullptr;
}

// Asks the object for its energy bubble; the bubble, or none.
engine::GameObject* EnergyBubble(AdventureObject& object, bool moveCamera) {
    // A cross-cast to the interface: an object that does not implement it gives null and counts as
    // having no bubble.
    auto* energy = dynamic_cast<IAdventureObjectEnergy*>(&object);
    if (energy == nullptr) {
        return nullptr;
    }
    // The request comes before confirmUI is read, so a bubble opened by this very call is found
    // too.
    energy->TryShowConfirm(false, false, false, moveCamera);
    return energy->confirmUI ? &energy->confirmUI->gameObject() : nullptr;
}

// Null while there is no UI manager or its arrow is gone, so callers test it before each use.
Arrow* TheArrow() {
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    return ui != nullptr ? ui->arrowUI.Get() : nullptr;
}

// Distance on the map plane; z is left out because it says nothing about how far apart two things
// look. Offsets of 3 and 4 give 5.
float PlaneDistance(const AdventureObject& object, engine::Vector3 origin) {
    const engine::Vector3 at = object.GetPosition();
    return std::hypot(at.x - origin.x, at.y - origin.y);
}

// An object with a bomb on it, or one the character is visiting or has in its queue, is already
// being dealt with, so guidance does not point at it.
bool IsBusy(const AdventureObject& object) {
    if (AdventureBombManager::IsObjBombed(object)) {
        return true;
    }
    const AdventurePlayer* player = AdventurePlayer::Singleton();
    return player != nullptr && player->IsObjInteracting(object);
}

// Whether one of the states from the current one on, along the chain of
// next states, fires an event of the type. A chain that comes back to a
// state it passed ends there.
bool ChainFires(const AdventureObject& object, const std::string& eventType) {
    std::set<std::string> seen;
    std::string stateId = object.currentStateID;
    // The insert fails on a state seen before, which ends the walk: for A, B, A the third step
    // stops and the answer is false unless A or B fired the event.
    while (seen.insert(stateId).second) {
        const auto state = object.GetState(stateId);
        if (state == nullptr) {
            return false;
        }
        for (const AdventureObjectEvent& e : state->fireEvents) {
            if (e.type == eventType) {
                return true;
            }
        }
        stateId = state->nextID;
    }
    return false;
}

}  // namespace guidance

// Types that GetClosestObject passes over once they stand in their last state. Types under
// default, such as Production, can still be chosen there.
bool AdventureMapObjectsManager::IsSkippedInLastState(Type type) {
    switch (type) {
        case Type::EnergyClean:
        case Type::ResourceAndEnergy:
        case Type::ResourceChangeState:
        case Type::ResourceChangeStateWithoutAnimation:
        case Type::ResourceCharacter:
        case Type::TriggeredResource:
        case Type::TeleportAndResourceAndTriggeredChangeState:
        case Type::Chest:
            return true;
        default:
            return false;
    }
}

void AdventureMapObjectsManager::MoveCameraAndShowArrow(const std::string& material, bool ignoreVisible) {
    MoveCameraAndShowArrow(material, std::string(), ignoreVisible);
}

// Measures from the camera's position, or from the zero point when there is no camera.
void AdventureMapObjectsManager::MoveCameraAndShowArrow(const std::string& material, const std::string& eventType,
                                                        bool ignoreVisible) {
    const AdventureCameraManager* camera = AdventureCameraManager::Singleton();
    const engine::Vector3 origin = camera != nullptr ? camera->Position() : engine::Vector3{};
    MoveCameraAndShowArrow(material, eventType, origin, std::string(), ignoreVisible, true);
}

// The empty event type switches the event filter off, since RemoveNotEvented returns at once for
// it.
void AdventureMapObjectsManager::MoveCameraAndShowArrow(const std::string& material, engine::Vector3 origin,
                                                        const std::string& currentAreaId, bool ignoreVisible,
                                                        bool isCameraPosition) {
    MoveCameraAndShowArrow(material, std::string(), origin, currentAreaId, ignoreVisible, isCameraPosition);
}

// The other overloads end here. It finds the templates that match the material, splits their
// placed objects by whether they can be reached, filters both lists by event, picks one object and
// hands it to Guide. When nothing fits, neither arrow nor camera moves.
void AdventureMapObjectsManager::MoveCameraAndShowArrow(const std::string& material, const std::string& eventType,
                                                        engine::Vector3 origin, const std::string& /*currentAreaId*/,
                                                        bool ignoreVisible, bool /*isCameraPosition*/) {
    if (AdventureInventory::IsItemFromMain(material)) {
        // The farm's items come from the farm: the picker points home.
        if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
            ui->PickAdventureWindow()->Set("home");
        }
        return;
    }
    // The second lookup runs only when the first finds nothing, so the results of the two are
    // never mixed.
    std::vector<std::string> candidates = GetTemplatesByParam(material, false);
    if (candidates.empty()) {
        candidates = GetTemplatesByParam(material, true);
    }
    if (candidates.empty()) {
        return;
    }
    ObjectList reachable;
    ObjectList unreachable;
    // Objects that are gone are skipped, and each remaining match lands in exactly one of the two
    // lists.
    for (const auto& [id, ref] : mapObjectsPerID) {
        AdventureObject* object = ref.Get();
        if (object == nullptr ||
            std::find(candidates.begin(), candidates.end(), object->TemplateId) == candidates.end()) {
            continue;
        }
        (IsClearToReach(object->GetPosition()) ? reachable : unreachable).push_back(ref);
    }
    // Filtering comes before the choice, so a reachable object that lacks the event cannot keep an
    // unreachable one that has it from being chosen.
    RemoveNotEvented(reachable, eventType);
    RemoveNotEvented(unreachable, eventType);
    // With ignoreVisible the reachable list is not consulted at all, even if the unreachable one
    // turns out empty. Without it, unreachable objects are tried only when no reachable one is
    // eligible.
    AdventureObject* choice = ignoreVisible ? nullptr : GetClosestObject(reachable, origin);
    if (choice == nullptr) {
        choice = GetClosestObject(unreachable, origin);
    }
    if (choice != nullptr) {
        Guide(*choice, material, true);
    }
}

// Picks what the arrow hangs on: the object's bubble or indicator if it has one, otherwise its
// sprite on the map. The camera's target follows that choice, and the glide starts only if
// moveCamera is set.
void AdventureMapObjectsManager::Guide(AdventureObject& object, std::string material, bool moveCamera) {
    // The production window opened on this object searches for the material.
    if (object.ObjectType == Type::Production) {
        if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
            ui->ui_Production.search_name_id = std::move(material);
        }
    }
    engine::Vector3 target = object.GetSpriteCenter();
    // A prefix test: "bridge_2" matches, "old_bridge" does not. Bridges get the arrow at their
    // centre, as do objects whose lastAlpha is 0.
    const bool bridge = object.Id.rfind("bridge", 0) == 0;
    const auto point =
        object.lastAlpha > 0.f && !bridge ? guidance::Arrow::Point::SpriteTop : guidance::Arrow::Point::SpriteCenter;
    guidance::Arrow* arrow = guidance::TheArrow();
    engine::GameObject* anchor = nullptr;
    float offset = 0.f;
    float delay = guidance::kArrowDelay;
    if (guidance::IsEnergyConfirmType(object.ObjectType)) {
        // The guidance glides itself; asked for the arrow alone, the bubble may move the camera.
        anchor = guidance::EnergyBubble(object, !moveCamera);
    } else if (object.ObjectType == Type::Production || object.ObjectType == Type::Autoproduction ||
               object.ObjectType == Type::Autoproduction2) {
        // The offset and the zero delay count only if an indicator is found; without one the arrow
        // is shown on the map with the usual delay.
        anchor = guidance::RebuildIndicator(object);
        offset = guidance::kIndicatorOffset;
        delay = 0.f;
    }
    if (anchor != nullptr) {
        // The bubble or indicator sits above the sprite, so the camera aims at the top instead of
        // the centre.
        target = object.GetSpriteTop();
        if (arrow != nullptr) {
            arrow->ShowUI(anchor, guidance::Arrow::Side::Top, engine::Vector3{0.f, offset, 0.f}, true,
                          guidance::kArrowRepeats, delay);
        }
    } else if (arrow != nullptr) {
        arrow->ShowMap(&object, guidance::Arrow::Side::Top, point, true, guidance::kArrowRepeats, guidance::kArrowDelay);
    }
    if (moveCamera) {
        // The target is passed as a point, so the glide still works if the object disappears
        // during the delay.
        StartRoutine(DelayedGlide(target, guidance::kGuidanceGlideDelay, nullptr));
    }
}

// Takes its arguments by value because the routine outlives the call that started it. The camera
// is looked up after the wait, and if there is none the callback is not run.
engine::Routine AdventureMapObjectsManager::DelayedGlide(engine::Vector3 target, float delay,
                                                         std::function<void()> callback) {
    co_await engine::WaitForSeconds(delay);
    if (AdventureCameraManager* camera = AdventureCameraManager::Singleton()) {
        camera->StartMove(target, std::move(callback), 0.f, 0.5f, 1.f, true, -1.f, 1.f);
    }
}

// Keeps the objects that can still fire the event. An empty type and the produce and collect types
// leave the list as it is.
void AdventureMapObjectsManager::RemoveNotEvented(ObjectList& list, const std::string& eventType) {
    if (eventType.empty() || list.empty() || eventType == AdventureObjectEvent::TYPE_PRODUCE ||
        eventType == AdventureObjectEvent::TYPE_COLLECT) {
        return;
    }
    // A find event is judged by the object's own flag, not by its chain of states: once its unlock
    // events have fired, it drops out.
    if (eventType == AdventureObjectEvent::TYPE_OBJECT_FOUND) {
        std::erase_if(list, [](const engine::Ref<AdventureObject>& ref) {
            return ref.Get() == nullptr || ref->isUnlockEventsTriggered;
        });
        return;
    }
    std::erase_if(list, [&](const engine::Ref<AdventureObject>& ref) {
        return ref.Get() == nullptr || !guidance::ChainFires(*ref.Get(), eventType);
    });
}

// One pass that keeps the best object so far; null if the list is empty or every entry is skipped.
AdventureObject* AdventureMapObjectsManager::GetClosestObject(const ObjectList& list, engine::Vector3 origin) {
    AdventureObject* choice = nullptr;
    for (const engine::Ref<AdventureObject>& ref : list) {
        AdventureObject* object = ref.Get();
        if (object == nullptr || (object->IsLastState() && IsSkippedInLastState(object->ObjectType)) ||
            guidance::IsBusy(*object)) {
            continue;
        }
        if (choice == nullptr) {
            choice = object;
            continue;
        }
        // A chest met later does not displace a choice that is not a chest, however near it is.
        if (object->ObjectType == Type::Chest && choice->ObjectType != Type::Chest) {
            continue;
        }
        // Distance decides only between equal orders: at order 0, distance 3 beats distance 5, and
        // a tie keeps the earlier one. Between orders 4 and 2, the 2 wins even from farther away.
        if (object->orderForShowButton == choice->orderForShowButton) {
            if (guidance::PlaneDistance(*object, origin) < guidance::PlaneDistance(*choice, origin)) {
                choice = object;
            }
        } else if (object->orderForShowButton != 0 && object->orderForShowButton < choice->orderForShowButton) {
            choice = object;
        }
    }
    return choice;
}

// Glides to the object without showing the arrow. A null object ends the call and the callback is
// not run.
void AdventureMapObjectsManager::MoveCamera(AdventureObject* object, std::function<void()> callback) {
    if (object == nullptr) {
        return;
    }
    engine::Vector3 target = object->GetSpriteCenter();
    bool top = false;
    if (guidance::IsEnergyConfirmType(object->ObjectType)) {
        // The bubble is told not to move the camera, since the glide started below does that.
        top = guidance::EnergyBubble(*object, false) != nullptr;
    } else if (object->ObjectType == Type::Production || object->ObjectType == Type::Autoproduction) {
        top = guidance::RebuildIndicator(*object) != nullptr;
    } else if (object->ObjectType == Type::Autoproduction2) {
        // This type can show either a bubble or a rebuild indicator; one of them is enough to aim
        // at the top.
        const bool bubble = guidance::EnergyBubble(*object, false) != nullptr;
        top = bubble || guidance::RebuildIndicator(*object) != nullptr;
    }
    if (top) {
        target = object->GetSpriteTop();
    }
    StartRoutine(DelayedGlide(target, guidance::kMoveCameraDelay, std::move(callback)));
}

void AdventureMapObjectsManager::ShowArrow(AdventureObject* object, bool /*isVisibleObject*/) {
    if (object != nullptr) {
        // The empty material also replaces the search text of the production window when the
        // object is a Production.
        Guide(*object, std::string(), false);
    }
}

// Accepts the id of a placed object or, failing that, of a template. Only a placed object's own id
// can lead to an arrow at the end.
engine::Routine AdventureMapObjectsManager::MoveCameraToObjectCoroutine(std::string id) {
    // Held as a Ref because the object may be destroyed during the waits below; it is tested again
    // after them.
    engine::Ref<AdventureObject> target;
    bool withArrow = false;
    if (AdventureObject* object = GetObjectByID(id)) {
        target = object;
        withArrow = true;
    } else if (const ObjectList* placed = FindObjectsPerTemplate(id)) {
        // The lowest order to show, the first among equals.
        for (const engine::Ref<AdventureObject>& ref : *placed) {
            if (ref.Get() != nullptr &&
                (!target || ref->orderForShowButton < target->orderForShowButton)) {
                target = ref;
            }
        }
    }
    if (!target) {
        co_return;
    }
    // Worked out before the wait, so the camera's goal does not depend on the object surviving it.
    const engine::Vector3 goal = target->GetPosition() + target->moveCameraScenarioEventOffset;
    co_await engine::WaitForSeconds(guidance::kMoveCameraDelay);
    if (AdventureCameraManager* camera = AdventureCameraManager::Singleton()) {
        engine::Routine move = camera->MoveToPosition(goal, nullptr, 0.f, 0.5f, 1.f, true, -1.f, 1.f);
        // Waiting for the move to finish keeps the arrow from appearing before the camera has
        // arrived.
        co_await std::move(move);
    }
    if (!withArrow || !target) {
        co_return;
    }
    // The arrow points at the other object that the target names, not at the target itself; an
    // empty or unknown id means no arrow.
    AdventureObject* other = target->scenarioShowArrowMapObjectID.empty()
                                 ? nullptr
                                 : GetObjectByID(target->scenarioShowArrowMapObjectID);
    guidance::Arrow* arrow = guidance::TheArrow();
    if (other != nullptr && arrow != nullptr) {
        arrow->ShowMap(other, guidance::Arrow::Side::Top, guidance::Arrow::Point::SpriteTop, true,
                       target->scenarioShowArrowCount, guidance::kArrowDelay);
    }
}

// A point is reachable when neither fog nor a blocker covers it. A manager that does not exist
// hinders nothing.
bool AdventureMapObjectsManager::IsClearToReach(engine::Vector3 point) {
    const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    if (fog != nullptr && !fog->IsClearToClick(point)) {
        return false;
    }
    const AdventureBlockerManager* blockers = AdventureBlockerManager::Singleton();
    return blockers == nullptr || blockers->IsClearToClick(point, false);
}

}  // namespace Adventures
