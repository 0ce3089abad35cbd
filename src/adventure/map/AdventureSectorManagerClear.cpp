#include "src/adventure/map/AdventureSectorManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureFogClear.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/settings/GameAnalytics.h"

// The clearing of the fog: cell by cell, at load, by sectors and by scenarios.

namespace Adventures {

namespace {

using CellMech = AdventureSectorManager::CellMech;
using CellList = AdventureSectorManager::CellList;
using SectorStatic = AdventureSectorManager::SectorStatic;

// Islands whose saves predate a sector's dependency: once the quest is
// completed, the objects the sector depends on count as cleared at load
// whatever state their saved records hold.
struct SectorOpenedByQuest {
    std::string_view adventureId;
    std::string_view questId;
    std::string_view sectorId;
};
constexpr std::array<SectorOpenedByQuest, 1> kSectorsOpenedByQuest{{
    {"campaign_6", "quest_1619006992", "sector_8"},
}};

// Seconds a sector clear waits beyond its farthest cell's delay, and the
// input lock a scenario taking the clear adds on top of that.
constexpr float kSectorCellPause = 0.5f;
constexpr float kScenarioLockPause = 0.5f;
// The pre-check lock of a sector's unlock events, in seconds.
constexpr float kUnlockEventsBlockTime = 2.f;

bool QuestCompleted(const engine::JSONNode& config, std::string_view questId) {
    for (const auto& [key, quest] : config["progress"]["quest"]["completed"].Children()) {
        if (quest.IsString() && quest.Value() == questId) return true;
    }
    return false;
}

bool IsNewFogAlpha() {
    const auto& info = AdventureCompetitionEventManager::info;
    const AdventureMainManager* main = AdventureMainManager::Singleton();
    if (!info || main == nullptr) return false;
    const AdventureMainManager::AdventureInfoPtr adventure =
        main->currentAdventureInfo ? main->currentAdventureInfo : AdventureMainManager::FindInfo(main->currentAdventureId);
    return info->IsNewFence(adventure.get());
}

bool AdventureRunning() {
    const AdventureMainManager* main = AdventureMainManager::Singleton();
    return main != nullptr && main->currentAdventureInfo != nullptr && AdventureMainManager::isInitialized;
}

// The load replay's counters: the clears of this frame, and the checkpoints
// of the loading bar at a third and two thirds of the saved entries.
struct ReplayPace {
    int clearsThisFrame = 0;
    int overall = 1;
    int mark1 = 0;
    int mark2 = 0;

    void Counted() {
        ++clearsThisFrame;
        ++overall;
        AdventureLoadingScreen* loading = AdventureLoadingScreen::Singleton();
        if (loading == nullptr) return;
        if (overall == mark2) {
            loading->SetCheckpoint(0.9f);
        } else if (overall == mark1) {
            loading->SetCheckpoint(0.75f);
        }
    }
    // True when the frame's share is spent and the replay must wait.
    bool Spent() {
        if (clearsThisFrame < AdventureSectorManager::maxClearsPerFrame) return false;
        clearsThisFrame = 0;
        return true;
    }
};

// The drop neighbours' pictures step away from a cleared cell once its
// ripple reaches it.
engine::Routine OffsetDropsLater(engine::Ref<AdventureSectorManager> manager, CellMech* cell, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (!manager) co_return;
    for (const engine::Vector3& pos : cell->drop) {
        if (CellMech* other = manager->FindCell(pos)) other->TryOffsetDrop(cell->position);
    }
}

}  // namespace

// --- clearing cells ------------------------------------------------------------------------------------------

void AdventureSectorManager::ClearHandler(AdventureObject& object) { ClearHandler(object.GetPosition()); }

void AdventureSectorManager::ClearHandler(engine::Vector3 position) { ClearHandler(GetCell(position)); }

void AdventureSectorManager::ClearHandler(CellMech* cell) {
    if (cell != nullptr) ClearHandler(CellList{cell});
}

void AdventureSectorManager::ClearHandler(const CellList& cells) {
    // A single cell's clear ripples out from it; a sector's keeps the origin
    // set before it.
    if (cells.size() == 1 && cells.front() != nullptr) lastClearPos = cells.front()->position;
    AdventureFogClear clear;
    const bool newFogAlpha = IsNewFogAlpha();
    for (CellMech* cell : cells) clear.AlgoHandler(cell);
    clear.RemoveClearedFromEdges();
    PushChangesToRender(clear.cellsClear(), clear.cellsEdge());
    // Each round that changes something settles at least one fence cell, so
    // more rounds than fence cells would mean a fence that never settles.
    std::size_t rounds = 0;
    while (CheckFences(newFogAlpha)) {
        if (++rounds > cellsFence.size()) {
            engine::Log::Warning("Туман: забор не успокоился за ", rounds, " проходов");
            break;
        }
    }
}

void AdventureSectorManager::CellMech::MakeEdge() {
    if (!isFog) return;
    isEdge = true;
    RevalidateObjects();
    for (const auto& ref : objects) {
        AdventureObject* object = ref.Get();
        if (object != nullptr && object->lastAlpha < ObjectsAlpha()) {
            object->FadeIn(ObjectsAlpha(), manager->GetDistanceTimeModif(object->GetPosition()));
        }
    }
}

void AdventureSectorManager::CellMech::Destroy(bool removeStatus) {
    if (cellOver) {
        // The picture unlinks every cell it covers, this one too.
        const std::shared_ptr<CellVisual> picture = cellOver;
        picture->Destroy();
        cellOver.reset();
    }
    if (removeStatus) {
        isEdge = false;
        isFog = false;
        RevalidateObjects();
        for (const ObjectList* list : {&objects, &fences}) {
            for (const auto& ref : *list) {
                if (AdventureObject* object = ref.Get()) {
                    object->FadeIn(ObjectsAlpha(), manager->GetDistanceTimeModif(object->GetPosition()));
                }
            }
        }
    }
    if (drop.empty()) return;
    const float delay = manager->GetDistanceTimeModif(position);
    if (delay <= 0.f) {
        for (const engine::Vector3& pos : drop) {
            if (CellMech* other = manager->FindCell(pos)) other->TryOffsetDrop(position);
        }
        return;
    }
    manager->StartRoutine(OffsetDropsLater(engine::Ref<AdventureSectorManager>(manager), this, delay));
}

// --- the load replay ------------------------------------------------------------------------------------------

engine::Task<> AdventureSectorManager::PrepareFog(engine::JSONNode delta, engine::JSONNode removed, int saveVersion) {
    const engine::Ref<AdventureSectorManager> self(this);
    ignoreTime = true;
    ReplayPace pace;
    std::vector<std::string> deltaList;

    if (const AdventurePlayer* player = AdventurePlayer::Singleton()) {
        const auto* transform = engine::Transform::Find(player->gameObject());
        const engine::Vector3 start = GetSubtile(transform != nullptr ? transform->position() : engine::Vector3{});
        lastClearPos = start;
        if (CellMech* cell = FindCell(start)) {
            ClearHandler(cell);
            pace.clearsThisFrame = 1;
        }
    }

    // The bar follows the saved entries: the newer save's removed names
    // are grouped by template, each name one entry.
    std::size_t removedNames = removed.Count();
    if (removed.IsObject()) {
        removedNames = 0;
        for (const auto& [templateId, indexes] : removed.Children()) removedNames += indexes.Count();
    }
    const int total = static_cast<int>(delta.Count() + removedNames);
    pace.mark1 = total / 3;
    pace.mark2 = static_cast<int>(total / 1.5);

    // What the save names, in the order it is replayed: the newer save's
    // removed names, then its delta records, each judged only when its turn
    // comes so that the clears before it (and the events they fired) count;
    // the older save's names clear only their own cells.
    struct Step {
        std::string name;
        bool opensSectors;
    };
    std::vector<Step> steps;
    std::vector<engine::JSONNode> records;
    if (saveVersion != 0) {
        for (const auto& [templateId, indexes] : removed.Children()) {
            for (const auto& [unused, index] : indexes.Children()) {
                steps.push_back({templateId + "_" + (index.IsNumber() ? std::to_string(index.AsInt()) : index.Value()), true});
            }
        }
        for (const auto& [unused, record] : delta.Children()) {
            if (record["id"].Exists()) records.push_back(record);
        }
    } else {
        for (const auto& [unused, element] : removed.Children()) steps.push_back({element.Value(), false});
        // A record (not a name) names no object.
        for (const auto& [unused, element] : delta.Children()) {
            steps.push_back({element.IsString() ? element.Value() : std::string(), false});
        }
    }

    const std::size_t removedSteps = steps.size();
    for (std::size_t i = 0; i < removedSteps + records.size(); ++i) {
        if (i == removedSteps && saveVersion != 0) {
            // Read once the removed names are replayed, before the first record.
            const AdventureMainManager* main = AdventureMainManager::Singleton();
            for (const SectorOpenedByQuest& row : kSectorsOpenedByQuest) {
                if (main == nullptr || main->currentAdventureId != row.adventureId ||
                    !QuestCompleted(main->currentAdventureConfig, row.questId)) {
                    continue;
                }
                const auto sector = sectorsDict.find(std::string(row.sectorId));
                if (sector != sectorsDict.end()) {
                    deltaList.insert(deltaList.end(), sector->second->depends.begin(), sector->second->depends.end());
                }
            }
        }
        Step step;
        if (i < removedSteps) {
            step = steps[i];
        } else {
            // Looked up now: an earlier clear may have moved this object on.
            std::string id = records[i - removedSteps]["id"].Value();
            const AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
            const AdventureObject* object = registry != nullptr ? registry->GetObjectByID(id) : nullptr;
            const bool cleared = object == nullptr || object->IsLastState() || object->isSectorClearEventTriggered ||
                                 std::find(deltaList.begin(), deltaList.end(), id) != deltaList.end();
            if (!cleared) continue;
            step = {std::move(id), true};
        }
        // Looked up again after every wait: nothing read before it is trusted after it.
        std::optional<engine::Vector3> position;
        if (const AdventureMapObjectsManager* objects = AdventureMapObjectsManager::Singleton()) {
            const auto at = objects->mapObjectsPos.find(step.name);
            if (at != objects->mapObjectsPos.end()) position = at->second;
        }
        if (position) {
            ClearHandler(GetCell(*position));
            pace.Counted();
        } else if (step.opensSectors) {
            continue;
        }
        if (pace.Spent()) {
            co_await engine::EndOfFrame();
            if (!self) co_return;
        }
        if (!step.opensSectors) continue;
        const auto linked = linkedSectorsClear.find(step.name);
        if (linked == linkedSectorsClear.end()) continue;
        const std::vector<SectorPtr> sectors = linked->second;
        for (const SectorPtr& sector : sectors) {
            if (sector->clearOnStart) continue;
            sector->clearOnStart = true;
            sector->ClearSector();
            pace.Counted();
            if (pace.Spent()) {
                co_await engine::EndOfFrame();
                if (!self) co_return;
            }
        }
    }
    ignoreTime = false;
}

// --- sectors ------------------------------------------------------------------------------------------------------

void AdventureSectorManager::SectorStatic::ClearSector(AdventureObject* /*obj*/, bool /*force*/) {
    if (cleared) return;
    manager->StartRoutine(ClearSectorRoutine());
}

void AdventureSectorManager::SectorStatic::ClearSector() { ClearSector(nullptr, false); }

void AdventureSectorManager::SectorStatic::ClearSector(AdventureObject& obj) { ClearSector(&obj, false); }

engine::Routine AdventureSectorManager::SectorStatic::ClearSectorRoutine() {
    // The routine runs on the manager and ends with it; the sector itself
    // stays alive while it runs, even once it leaves the table.
    const SectorPtr self = shared_from_this();
    AdventureSectorManager* fog = manager;
    if (cleared) co_return;
    ++happenedClears;
    if (fog->initialized && AdventureRunning()) {
        GameAnalytics::AdventureClearSector(AdventureMainManager::Singleton()->currentAdventureId, id);
    }
    // The hidden objects of the areas under the sector stand before its fog goes.
    if (AdventureMapObjectsManager* objects = AdventureMapObjectsManager::Singleton()) {
        engine::Task<> areas = objects->UnlockAreaObjectsBySector(*this, false);
        co_await std::move(areas);
    }
    // Another clear of the sector may have finished while this one waited.
    if (cleared) co_return;

    const auto fireUnlockEvents = [this, fog](float delay) {
        if (!fog->initialized) return;
        for (CellMech* cell : cellsInside) {
            for (const auto& ref : cell->objects) {
                AdventureObject* object = ref.Get();
                if (object == nullptr || object->unlockEvents.empty() || object->isUnlockEventsTriggered) continue;
                AdventureScenarioManager::TryPrecheckTriggerBlock(*object, object->unlockEvents, kUnlockEventsBlockTime);
                object->StartFireCurrentStateEvents(object->unlockEvents, delay);
                object->isUnlockEventsTriggered = true;
            }
        }
    };
    if (!usedByScenario) {
        float pace = 0.f;
        for (const CellMech* cell : cellsInside) {
            pace = std::max(pace, fog->GetDistanceTimeModif(cell->position) + kSectorCellPause);
        }
        if (AdventureScenarioManager::TryTriggerBySectorPrepareClear(id)) {
            // The scenario's own step clears the fog later.
            AdventureScenarioManager::LockInput(pace + kScenarioLockPause);
            usedByScenario = true;
            fireUnlockEvents(0.f);
            ++happenedClears;
            co_return;
        }
        fireUnlockEvents(pace);
    }

    cleared = true;
    for (CellMech* cell : cellsInside) cell->isStatic = false;
    onSectorClear.Emit(id);
    fog->onSectorClear.Emit(*this);
    fog->onSectorClearStart.Emit(*this);
    fog->onSectorClearEnd.Emit(*this);
    fog->ClearHandler(cellsInside);
}

engine::Routine AdventureSectorManager::SectorStatic::ClearSectorCoroutine() {
    const SectorPtr self = shared_from_this();
    AdventureSectorManager* fog = manager;
    fog->onSectorClearStart.Emit(*this);
    ClearSector();
    float longest = 0.f;
    for (const CellMech* cell : cellsInside) longest = std::max(longest, fog->GetDistanceTimeModif(cell->position));
    if (longest > 0.f) co_await engine::WaitForSeconds(longest);
}

engine::Routine AdventureSectorManager::ClearSectorById(std::string id, float /*clearDelay*/, bool isLastStep) {
    // A scenario may run this from its own routine: the fog manager can be
    // gone when a wait ends.
    const engine::Ref<AdventureSectorManager> self(this);
    const auto at = sectorsDict.find(id);
    if (at == sectorsDict.end()) co_return;
    const SectorPtr sector = at->second;
    if (!sector->usedByScenario) {
        sector->usedByScenario = true;
        // The clear ripples out from the object the sector waited for.
        lastClearPos = sector->GetAnyDependPos(lastClearPos);
    }
    co_await engine::NextFrame();
    if (!self) co_return;
    const auto forget = [this, &id, &sector]() {
        const auto still = sectorsDict.find(id);
        if (still != sectorsDict.end() && still->second == sector) sectorsDict.erase(still);
    };
    if (isLastStep) {
        StartRoutine(sector->ClearSectorCoroutine());
        forget();
        co_return;
    }
    engine::Routine clear = sector->ClearSectorCoroutine();
    co_await std::move(clear);
    if (!self) co_return;
    forget();
    co_await engine::WaitForSeconds(AdventureScenarioManager::afterSectorClearDelayTime);
}

void AdventureSectorManager::ClearSectorByIdOnStart(const std::string& id) {
    const auto at = sectorsDict.find(id);
    if (at == sectorsDict.end()) return;
    const SectorPtr sector = at->second;
    if (!sector->usedByScenario) {
        sector->usedByScenario = true;
        lastClearPos = sector->GetAnyDependPos(lastClearPos);
    }
    sector->ClearSector();
    const auto still = sectorsDict.find(id);
    if (still != sectorsDict.end() && still->second == sector) sectorsDict.erase(still);
}

}  // namespace Adventures
