/*
 * Keeps areas of the island map closed to taps until the objects they wait for have reported.
 * GenerateBlockers turns the map's JSON into records, and each record subscribes to its objects
 * while it is being built. Reports go through ClearBlocker, which counts down and at zero has the
 * manager drop the record. Being in blockersList is what closes an area to IsClearToClick. The
 * object registry must have its indexes built before GenerateBlockers runs; otherwise no
 * dependency is found and no blocker is kept.
 */
#include "src/adventure/map/AdventureBlockerManager.h"

#include <algorithm>

#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/ui/AdventureUIArrow.h"
#include "src/adventure/ui/AdventureUIManager.h"

namespace Adventures {

namespace {

using Key = AdventureTileManager::SubtileKey;

}  // namespace

// --- one blocker --------------------------------------------------------------------------------------

AdventureBlockerManager::BlockerInfo::BlockerInfo(const engine::JSONNode& node) : id(node["id"].Value()) {
    for (const auto& [key, point] : node["positions"].Children()) {
        positions.push_back({point[0].AsFloat(), point[1].AsFloat(), 0.f});
    }
    AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
    for (const auto& [key, depend] : node["depends"].Children()) {
        // Skipped entries are not counted, so a blocker is not held shut by an object that cannot
        // be found.
        if (depend.IsNull() || registry == nullptr || !registry->indexesBuilt) {
            continue;
        }
        AdventureObject* object = registry->GetObjectByID(depend.Value());
        if (object == nullptr) {
            continue;
        }
        // Listed before the checks below, so finished and repeated entries stay in. With depends
        // A, A, B and B already in its last state, the list holds three entries and
        // waitingForClears ends at 1.
        blockerObjectList.emplace_back(object);
        // One whose "clear_sector" state already reported (on an earlier
        // trip, replayed at load before the blockers exist) counts as done.
        if (object->IsLastState() || object->isSectorClearEventTriggered) {
            continue;
        }
        // An id listed twice is still one object to wait for.
        if (std::find(reported.begin(), reported.end(), object) != reported.end()) {
            continue;
        }
        reported.push_back(object);
        ++waitingForClears;
        // Captures this, so the record must stay at one address while subscribed; it is not
        // copyable and lives behind a shared_ptr.
        const auto report = [this](AdventureObject& from) { ClearBlocker(from); };
        listening.push_back(object->OnUpdateDependSectorAndBlocker.Subscribe(report));
        listening.push_back(object->OnClear.Subscribe(report));
        listening.push_back(object->OnLastState.Subscribe(report));
    }
    // `reported` held the objects being waited for while counting; from now
    // on it holds those whose report was taken.
    reported.clear();
}

// With two objects awaited, the first one's OnClear takes the count from 2 to 1, its later
// OnLastState changes nothing, and the second object's first report takes it to 0.
void AdventureBlockerManager::BlockerInfo::ClearBlocker(AdventureObject& object) {
    if (std::find(reported.begin(), reported.end(), &object) != reported.end()) {
        return;
    }
    reported.push_back(&object);
    --waitingForClears;
    if (waitingForClears < 1) {
        if (AdventureBlockerManager* manager = Singleton()) {
            // Last statement: the list may hold the only owner of this record.
            manager->RemoveBlocker(*this);
        }
    }
}

bool AdventureBlockerManager::BlockerInfo::ContainsPoint(engine::Vector3 pos, bool forcePos) const {
    const Key key = Key::Of(forcePos ? pos : AdventureTileManager::GetSubtile(pos));
    return std::any_of(positions.begin(), positions.end(), [&](engine::Vector3 p) { return Key::Of(p) == key; });
}

// --- the manager ----------------------------------------------------------------------------------------

engine::Task<> AdventureBlockerManager::GenerateBlockers(engine::JSONNode blocker) {
    // Cleared before the node is looked at, so a map without blockers also drops those built
    // earlier.
    blockersList.clear();
    if (!blocker.Exists() || (blocker.IsString() && blocker.Value().empty())) {
        co_return;
    }
    for (const auto& [key, node] : blocker.Children()) {
        auto info = std::make_shared<BlockerInfo>(node);
        // With nothing to wait for, no report would come to remove it, so such a blocker is not
        // kept.
        if (info->waitingForClears > 0) {
            blockersList.push_back(std::move(info));
        }
    }
    co_return;
}

AdventureBlockerManager::BlockerInfo* AdventureBlockerManager::FindBlocker(engine::Vector3 point) const {
    const engine::Vector3 subtile = AdventureTileManager::GetSubtile(point);
    for (const auto& blocker : blockersList) {
        if (blocker->ContainsPoint(subtile, true)) {
            return blocker.get();
        }
    }
    return nullptr;
}

bool AdventureBlockerManager::IsClearToClick(engine::Vector3 point, bool showArrow) const {
    BlockerInfo* blocker = FindBlocker(point);
    if (blocker == nullptr) {
        return true;
    }
    if (showArrow) {
        // Uses the same tests as the counting, plus HasReported for an object that was cleared
        // without reaching its last state. If none is found the tap is still refused, just without
        // an arrow.
        const auto waiting = std::find_if(blocker->blockerObjectList.begin(), blocker->blockerObjectList.end(),
                                          [&](const engine::Ref<AdventureObject>& ref) {
                                              return ref && !ref->IsLastState() &&
                                                     !ref->isSectorClearEventTriggered && !blocker->HasReported(*ref);
                                          });
        if (waiting != blocker->blockerObjectList.end()) {
            PointAt(**waiting);
        }
    }
    return false;
}

void AdventureBlockerManager::PointAt(AdventureObject& object) const {
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (UIComponents::AdventureUIArrow* arrow = ui != nullptr ? ui->arrowUI.Get() : nullptr) {
        arrow->ShowMap(&object, UIComponents::AdventureUIArrow::Side::Top,
                       UIComponents::AdventureUIArrow::Point::SpriteCenter, true, 5, 0.f);
    }
    if (AdventureCameraManager* camera = AdventureCameraManager::Singleton()) {
        camera->StartMove(object.GetSpriteCenter(), nullptr, 0.f, 0.5f, 1.f, true, -1.f, 1.f);
    }
}

void AdventureBlockerManager::RemoveBlocker(const BlockerInfo& blocker) {
    // Matches by address, so blockers sharing an id stay separate. The argument may be destroyed
    // by this call and must not be used afterwards.
    std::erase_if(blockersList, [&](const std::shared_ptr<BlockerInfo>& b) { return b.get() == &blocker; });
}

}  // namespace Adventures
