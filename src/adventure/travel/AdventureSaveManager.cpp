/*
 * Keeps the running island's progress between a received save document and the next one sent. On
 * start a document is applied to the inventory, productions, map, fog, player and quests, and
 * after that the map hub's events are subscribed. Those events update the delta and removal tables
 * and call TrySave, which rebuilds the document and sends it now or through a routine that waits
 * out a delay and the object locks. Farm amounts collect in shared state and leave with the same
 * Send, which empties their tables. OnDestroy sends what is still waiting.
 */
#include "src/adventure/travel/AdventureSaveManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/IAdventureObjectOrders.h"
#include "src/adventure/objects/IAdventureObjectTrigger.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveDocument.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"

namespace Adventures {

namespace {

using Type = AdventureObject::Type;

// Clamps instead of wrapping: 3000000000 becomes 2147483647, so a large saved time stays positive
// and still passes the "greater than 0" tests.
std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A saved number: a JSON number or a text holding an integer.
std::int64_t SavedInteger(const engine::JSONNode& value) {
    // The text is tried first, so "15" in quotes gives 15. A value that spells no integer falls
    // back to the node's own conversion.
    if (const auto number = AdventureSaveDocument::DecimalNumber(value.Value())) return *number;
    return value.AsLong();
}

// Null when the current state is of another class. The result owns nothing and the local handle is
// gone on return, so use it at once and don't keep it across a state change.
template <typename S>
const S* StateAs(const AdventureObject& object) {
    const auto current = object.GetCurrentState();
    return dynamic_cast<const S*>(current.get());
}

// What "energy" and "start_time" hold, by the object's type; a type without
// a row has no energy and no wait.
struct EnergyRow {
    Type type;
    // Gives -1 when the object's current state is not the class the row reads.
    std::int32_t (*energy)(const AdventureObject&);
    // Gives 0 for no wait, which ApplyEnergyTo skips on the way back.
    std::int32_t (*startTime)(const AdventureObject&);
    // Does nothing when the current state is of another class, so the object must already be in
    // its saved state.
    void (*setEnergy)(AdventureObject&, std::int32_t);
    void (*setStartTime)(AdventureObject&, std::int32_t);
};

// For types whose state has no start time to save.
std::int32_t NoStart(const AdventureObject&) { return 0; }
// The writing half of NoStart. It fills the column so that callers can call through the pointer
// without a null test.
void KeepStart(AdventureObject&, std::int32_t) {}

// The writable twin of StateAs, with the same null result and the same short-lived pointer.
template <typename S>
S* MutableStateAs(AdventureObject& object) {
    const auto current = object.GetCurrentState();
    return dynamic_cast<S*>(current.get());
}

// Recording and restoring both go through this table, so a new type with energy needs just one
// row. Within a row the getters and setters must use the same state class, or a saved value would
// not return to where it was read.
const EnergyRow kEnergyByType[] = {
    {Type::EnergyClean,
     [](const AdventureObject& o) {
         const auto* s = StateAs<AdventureObjectStateEnergy>(o);
         return s ? s->energy() : -1;
     },
     NoStart,
     [](AdventureObject& o, std::int32_t v) {
         if (auto* s = MutableStateAs<AdventureObjectStateEnergy>(o)) s->energy(v);
     },
     KeepStart},
    {Type::ResourceAndEnergy,
     [](const AdventureObject& o) {
         const auto* s = StateAs<AdventureObjectStateResourceAndEnergy>(o);
         return s ? s->GetNeedEnergy() : -1;
     },
     [](const AdventureObject& o) {
         const auto* s = StateAs<AdventureObjectStateResourceAndEnergy>(o);
         // The state's time is clamped to fit the record's 32-bit field.
         return s ? ToInt32(s->startTime) : 0;
     },
     [](AdventureObject& o, std::int32_t v) {
         if (auto* s = MutableStateAs<AdventureObjectStateResourceAndEnergy>(o)) s->SetNeedEnergy(v);
     },
     [](AdventureObject& o, std::int32_t v) {
         if (auto* s = MutableStateAs<AdventureObjectStateResourceAndEnergy>(o)) s->SetCurrentTime(v);
     }},
    // Only while its current state is a repair paid with energy.
    {Type::Autoproduction2,
     [](const AdventureObject& o) {
         const auto* s = StateAs<AdventureObjectStateRepairEnergy>(o);
         return s ? s->GetNeedEnergy() : -1;
     },
     [](const AdventureObject& o) {
         const auto* s = StateAs<AdventureObjectStateRepairEnergy>(o);
         return s ? ToInt32(s->startTime) : 0;
     },
     [](AdventureObject& o, std::int32_t v) {
         if (auto* s = MutableStateAs<AdventureObjectStateRepairEnergy>(o)) s->SetNeedEnergy(v);
     },
     [](AdventureObject& o, std::int32_t v) {
         if (auto* s = MutableStateAs<AdventureObjectStateRepairEnergy>(o)) s->SetCurrentTime(v);
     }},
    {Type::TeleportAndResourceAndTriggeredChangeState,
     [](const AdventureObject& o) {
         const auto* s = StateAs<AdventureObjectStateResourceEnergyAndEvent>(o);
         return s ? s->GetNeedEnergy() : -1;
     },
     NoStart,
     [](AdventureObject& o, std::int32_t v) {
         if (auto* s = MutableStateAs<AdventureObjectStateResourceEnergyAndEvent>(o)) s->SetNeedEnergy(v);
     },
     KeepStart},
};

// Takes the first row of the type, so a second row for it would have no effect. Callers must
// handle null, which means the type has no energy to save.
const EnergyRow* EnergyRowOf(Type type) {
    for (const EnergyRow& row : kEnergyByType) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

AdventureMainManager* Running() { return AdventureMainManager::Singleton(); }

// Gives an empty text when there is no main manager, so callers need no null test of their own.
std::string RunningId() {
    const AdventureMainManager* manager = Running();
    return manager != nullptr ? manager->currentAdventureId : std::string();
}

// Prefers the info the manager already holds and looks it up by id otherwise. The result can still
// be null, and the callers test it.
AdventureMainManager::AdventureInfoPtr RunningInfo() {
    const AdventureMainManager* manager = Running();
    if (manager == nullptr) return nullptr;
    return manager->currentAdventureInfo ? manager->currentAdventureInfo
                                         : AdventureMainManager::FindInfo(manager->currentAdventureId);
}

// Empties the table as it hands it over, so an amount is sent once: {"wood": 3} gives an object
// with wood 3, and a second call gives none. An empty table gives none, not an empty object.
std::optional<engine::JSONNode> TakeTable(std::map<std::string, int>& table) {
    if (table.empty()) return std::nullopt;
    engine::JSONNode out = engine::JSONNode::Object();
    for (const auto& [key, amount] : table) out.Add(key, engine::JSONNode(amount));
    table.clear();
    return out;
}

// The fog over an island whose save holds no ground: the start only.
engine::Task<> PrepareFog(engine::JSONNode delta, engine::JSONNode removed, int version) {
    // Both singletons are optional; with no sector manager the task simply finishes.
    if (AdventureLoadingScreen* loading = AdventureLoadingScreen::Singleton()) loading->SetCheckpoint(0.6f);
    if (AdventureSectorManager* fog = AdventureSectorManager::Singleton()) {
        engine::Task<> replay = fog->PrepareFog(std::move(delta), std::move(removed), version);
        co_await std::move(replay);
    }
}

// An island with no progress of its own (a first visit, or a document of
// another island): an empty backpack that counts as restored, the ground
// around the character open, and the quests from the tree's roots while
// the save manager lives.
engine::Task<> StartFresh(engine::Ref<AdventureSaveManager> owner) {
    AdventureInventory::LoadDataInventory(engine::JSONNode(), RunningId());
    engine::Task<> fog = PrepareFog(engine::JSONNode(), engine::JSONNode(), AdventureSaveManager::SAVE_VERSION);
    co_await std::move(fog);
    // The owner is tested after the wait because it may have been destroyed during the fog replay.
    // A null owner from the start skips the quests too.
    if (owner) AdventureQuestManager::LoadDataQuest(engine::JSONNode());
}

}  // namespace

// --- the saved object record -----------------------------------------------------------------------

AdventureSaveManager::SaveObjectDelta::SaveObjectDelta(const AdventureObject& object)
    : id(object.Id), state(object.currentStateID) {
    // The energy is read from the live state and not normalised here, so a live 0 is written as
    // "0" and comes back as -1 through the other constructor.
    if (const EnergyRow* row = EnergyRowOf(object.ObjectType)) {
        energy = row->energy(object);
        startTime = row->startTime(object);
    }
    // The interface is found at run time, so a progress list does not depend on ObjectType or on
    // the energy table.
    if (const auto* trigger = dynamic_cast<const IAdventureObjectTrigger*>(&object)) {
        progress = trigger->GetProgress();
    }
    // An order board's list replaces a trigger list.
    if (const auto* orders = dynamic_cast<const IAdventureObjectOrders*>(&object)) {
        progress = orders->GetProgress();
    }
}

// Brings every "nothing" value to one form: energy 0 and start time -5 become -1 and 0, both of
// which ApplyEnergyTo skips.
AdventureSaveManager::SaveObjectDelta::SaveObjectDelta(std::string id, std::string state, std::int32_t energy,
                                                       std::int32_t startTime)
    : id(std::move(id)), state(std::move(state)), energy(energy > 0 ? energy : -1),
      startTime(startTime > 0 ? startTime : 0) {}

AdventureSaveManager::SaveObjectDelta AdventureSaveManager::SaveObjectDelta::FromJSON(
    const engine::JSONNode& record) {
    // Goes through the normalising constructor, so "energy" "12" gives 12 and "0" gives -1.
    SaveObjectDelta delta(record["id"].Value(), record["state"].Value(), ToInt32(SavedInteger(record["energy"])),
                          ToInt32(SavedInteger(record["start_time"])));
    // The constructor takes no progress, so the list is filled in a second step.
    delta.ReadProgress(record);
    return delta;
}

void AdventureSaveManager::SaveObjectDelta::ReadProgress(const engine::JSONNode& record) {
    // Cleared first, so that reading a second record replaces the list and does not extend it.
    progress.clear();
    for (const auto& [unused, value] : record["progress"].Children()) progress.push_back(ToInt32(SavedInteger(value)));
}

// Call it once the object is in its saved state: the row's setters look for that state's class and
// do nothing otherwise.
void AdventureSaveManager::SaveObjectDelta::ApplyEnergyTo(AdventureObject& object) const {
    const EnergyRow* row = EnergyRowOf(object.ObjectType);
    if (row == nullptr) return;
    // Energy that is not positive leaves the object's own value untouched.
    if (energy > 0) row->setEnergy(object, energy);
    if (startTime > 0) row->setStartTime(object, startTime);
}

// Numbers go out as decimal texts, which SavedInteger turns back into integers. An energy of 12 is
// written as "12", and an absent one as "-1".
engine::JSONNode AdventureSaveManager::SaveObjectDelta::ToJSON() const {
    engine::JSONNode out = engine::JSONNode::Object();
    out.Add("id", engine::JSONNode(id));
    out.Add("state", engine::JSONNode(state));
    out.Add("energy", engine::JSONNode(std::to_string(energy)));
    out.Add("start_time", engine::JSONNode(std::to_string(startTime)));
    // An object without progress gets no "progress" key at all.
    if (!progress.empty()) {
        engine::JSONNode list = engine::JSONNode::Array();
        for (const std::int32_t value : progress) list.Add(engine::JSONNode(std::to_string(value)));
        out.Add("progress", list);
    }
    return out;
}

// --- start-up ----------------------------------------------------------------------------------------

bool AdventureSaveManager::IsRunningAdventureSave(const engine::JSONNode& save) {
    // The key is tested before its value, so a document without an id does not match even while
    // the running id is empty.
    return save.IsObject() && save.HasKey("id") && save["id"].Value() == RunningId();
}

// The delta and removal tables are emptied before the id is checked, so a document of another
// island leaves them empty. Random picks are emptied only on request: LoadSave passes false, and
// picks already recorded are merged with the saved ones.
void AdventureSaveManager::ReadObjectData(const engine::JSONNode& progress, bool fromStart) {
    dictDelta.clear();
    dictRemoval.clear();
    if (fromStart) dictRandomPositionActive.clear();
    // Another island's document is nobody's progress here.
    if (!IsRunningAdventureSave(progress)) return;
    const AdventureSaveDocument doc = AdventureSaveDocument::Read(progress);
    // A later record of an id wins, as the map build reads it.
    for (const SaveObjectDelta& delta : doc.objectsDelta) dictDelta.insert_or_assign(delta.id, delta);
    // Replaced as a whole, unlike the random picks below.
    dictRemoval = doc.objectsRemoved;
    for (const auto& [templateId, numbers] : doc.objectsRandom) {
        std::vector<std::string>& list = dictRandomPositionActive[templateId];
        for (const std::string& number : numbers) {
            // Merges without duplicates: a live list of 3 and a saved list of 3, 5 give 3, 5.
            if (std::find(list.begin(), list.end(), number) == list.end()) list.push_back(number);
        }
    }
    // CreateJSONSave takes "objects_shortcut" from this copy, so that section survives a save that
    // does not change it.
    keptSections = progress.Clone();
}

engine::Task<> AdventureSaveManager::Initialize(engine::JSONNode progress) {
    AdventureSaveManager* self = Singleton();
    // The load below suspends, and the manager can be destroyed meanwhile; the reference tells,
    // where the raw pointer could not.
    const engine::Ref<AdventureSaveManager> ref(self);
    // Progress that is not an object means a fresh island. Without a manager the fresh path runs
    // as well, but leaves the quests out.
    if (self != nullptr && progress.IsObject()) {
        engine::Task<> load = self->LoadSave(progress);
        co_await std::move(load);
    } else {
        engine::Task<> fresh = StartFresh(ref);
        co_await std::move(fresh);
    }
    // Subscribing waits until loading has ended, so hub events raised by the load itself are not
    // recorded by these hooks as new progress.
    if (AdventureSaveManager* live = ref.Get()) live->Subscribe();
    // Locks taken up to this point are dropped, so the first save does not wait for them. The list
    // and its count must be reset together.
    state.objLocks.clear();
    state.locks = 0;
}

engine::Task<> AdventureSaveManager::LoadSave(engine::JSONNode save) {
    // The manager may be gone after any wait, so this reference is tested after the map areas and
    // after the fog before anything else is touched.
    const engine::Ref<AdventureSaveManager> self(this);
    const std::string running = RunningId();
    if (!IsRunningAdventureSave(save)) {
        engine::Log::Warning("WRONG SAVE! ID MISMATCH: ", save["id"].Value(), ", ", running);
        // Nothing of it is applied; the island starts as a fresh one so that
        // the ground around the character is open and its quests begin.
        engine::Task<> fresh = StartFresh(self);
        co_await std::move(fresh);
        co_return;
    }
    const AdventureSaveDocument doc = AdventureSaveDocument::Read(save);
    // Zero stands for a document without a completion time and leaves the current value alone.
    if (doc.completedTs != 0) completeTimestamp = ToInt32(doc.completedTs);
    AdventureInventory::LoadDataInventory(save["backpack"], running);
    AdventureProductionManager::LoadDataProduction(save["production"], save["production_limits"]);
    ReadObjectData(save, false);
    if (AdventureUIManager* ui = AdventureUIManager::Singleton(); ui != nullptr && ui->hudUI) {
        ui->hudUI->UpdateButtonsVisibility();
    }
    if (AdventureBombManager* bombs = AdventureBombManager::Singleton()) bombs->UpdateUI();

    const engine::JSONNode map = save["map"];
    engine::Task<> areas = AdventureMapObjectsManager::CheckUnlockedMapAreaOnStart(map["objects_delta"],
                                                                                   map["objects_removed"], save["quest"]);
    co_await std::move(areas);
    if (!self) co_return;
    // The document's own version goes along, which is 0 when it has none; a fresh island passes
    // SAVE_VERSION instead.
    engine::Task<> fog = PrepareFog(map["objects_delta"], map["objects_removed"], doc.version);
    co_await std::move(fog);
    if (!self) co_return;

    if (doc.playerPosition) {
        const auto x = static_cast<float>(doc.playerPosition->first);
        const auto y = static_cast<float>(doc.playerPosition->second);
        // Three cases: 0 when no rotation was saved, 1 for true and 2 for false. True is what
        // CreateJSONSave writes for a negative x scale.
        const int facing = doc.playerRotation ? (*doc.playerRotation ? 1 : 2) : 0;
        if (AdventurePlayer* player = AdventurePlayer::Singleton()) player->InitializePosition(x, y, facing);
        // The camera goes to the saved spot even if there is no player object yet.
        AdventureCameraManager::Initialize(x, y);
    }
    if (AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton()) {
        for (const auto& [id, object] : registry->mapObjectsPerID) {
            // The registry holds references, and an entry whose object is gone is passed over.
            if (AdventureObject* live = object.Get()) live->ValidateVisibility();
        }
    }
    if (doc.rewardCollected) {
        // A document without this key leaves the info's flag as it was.
        if (const auto info = RunningInfo()) info->isRewardCollected = *doc.rewardCollected;
    }
    // Quests come last, once the backpack, productions, map and player position are restored.
    AdventureQuestManager::LoadDataQuest(save["quest"]);
}

void AdventureSaveManager::Subscribe() {
    // Drops earlier hooks, so calling this again does not record every event twice.
    hubHooks.clear();
    AdventureMapObjectsManager* hub = AdventureMapObjectsManager::Singleton();
    if (hub == nullptr) return;
    // The delta is recorded before the lock goes: the send the release lets
    // out carries the object's new state.
    hubHooks.push_back(hub->OnObjectStateChanged.Subscribe([](AdventureObject& o) { SaveDelta(o); }));
    hubHooks.push_back(hub->OnObjectLastState.Subscribe([](AdventureObject& o) { SaveDelta(o); }));
    hubHooks.push_back(hub->OnObjectEnergyChanged.Subscribe([](AdventureObject& o) { SaveDelta(o); }));
    // The removal is hooked ahead of the lock release on the same event, for the same reason as
    // the delta above.
    hubHooks.push_back(hub->OnObjectCleared.Subscribe([](AdventureObject& o) { SaveRemoval(o); }));
    // The lock lasts from the start of a state change until the object has changed or been
    // cleared, so that a save does not leave in between.
    hubHooks.push_back(hub->OnObjectStateChangeStart.Subscribe([](AdventureObject& o) { SaveLockAdd(o); }));
    hubHooks.push_back(hub->OnObjectCleared.Subscribe([](AdventureObject& o) { SaveLockRemove(o); }));
    hubHooks.push_back(hub->OnObjectStateChanged.Subscribe([](AdventureObject& o) { SaveLockRemove(o); }));
}

// --- recording ----------------------------------------------------------------------------------------

namespace {
// Uses find and not the index operator, so a query leaves no empty list behind. For "tree_12" it
// looks for "12" under "tree".
bool Holds(const std::map<std::string, std::vector<std::string>>& table, const std::string& id) {
    const auto [templateId, number] = AdventureSaveManager::SplitIdToTemplate(id);
    const auto list = table.find(templateId);
    return list != table.end() && std::find(list->second.begin(), list->second.end(), number) != list->second.end();
}

// Creates the template's list on first use and ignores a number it already has.
void AddOnce(std::map<std::string, std::vector<std::string>>& table, const std::string& id) {
    const auto [templateId, number] = AdventureSaveManager::SplitIdToTemplate(id);
    std::vector<std::string>& list = table[templateId];
    if (std::find(list.begin(), list.end(), number) == list.end()) list.push_back(number);
}
}  // namespace

bool AdventureSaveManager::IsObjectRemoved(const std::string& id) const { return Holds(dictRemoval, id); }

bool AdventureSaveManager::IsObjectActive(const std::string& id) const {
    return Holds(dictRandomPositionActive, id);
}

void AdventureSaveManager::SaveRandomActive(const std::string& id) {
    // Asks for no save of its own: the pick leaves with the next one, and CreateJSONSave writes
    // picks for a competition island alone.
    if (AdventureSaveManager* save = Singleton()) AddOnce(save->dictRandomPositionActive, id);
}

void AdventureSaveManager::SaveDelta(AdventureObject& object) {
    AdventureSaveManager* save = Singleton();
    if (save == nullptr) return;
    // Takes a snapshot of the object now and replaces its earlier record, so the table holds one
    // entry per id.
    save->dictDelta.insert_or_assign(object.Id, SaveObjectDelta(object));
    save->TrySave(false);
}

void AdventureSaveManager::SaveRemoval(const std::string& id) {
    AdventureSaveManager* save = Singleton();
    if (save == nullptr) return;
    // The id moves from one table to the other, so its last state is not sent beside its removal.
    save->dictDelta.erase(id);
    AddOnce(save->dictRemoval, id);
    save->TrySave(false);
}

void AdventureSaveManager::SaveRemoval(AdventureObject& object) { SaveRemoval(object.Id); }

std::pair<std::string, std::string> AdventureSaveManager::SplitIdToTemplate(const std::string& id) {
    // Splits at the last underscore, so template ids may contain some: "palm_tree_7" gives
    // "palm_tree" and "7".
    const auto at = id.rfind('_');
    // An id without an underscore serves as both parts: "gate" is saved as "gate" under "gate".
    if (at == std::string::npos) return {id, id};
    return {id.substr(0, at), id.substr(at + 1)};
}

// --- locks ----------------------------------------------------------------------------------------------

void AdventureSaveManager::SaveLockAdd(AdventureObject& object) {
    auto& locks = state.objLocks;
    // An object holds at most one lock however often its change starts, so a single release is
    // enough.
    if (std::none_of(locks.begin(), locks.end(), [&](const auto& ref) { return ref.Get() == &object; })) {
        locks.emplace_back(&object);
        ++state.locks;
    }
}

void AdventureSaveManager::SaveLockRemove(AdventureObject& object) {
    auto& locks = state.objLocks;
    const auto found = std::find_if(locks.begin(), locks.end(), [&](const auto& ref) { return ref.Get() == &object; });
    // Both a change and a clearing release the lock; the second finds nothing and leaves the count
    // alone.
    if (found != locks.end()) {
        locks.erase(found);
        --state.locks;
    }
}

bool AdventureSaveManager::SaveLockCheck() {
    // An object destroyed half-way through its change never releases its
    // lock; it holds nothing any more, so no save waits for it.
    auto& locks = state.objLocks;
    locks.erase(std::remove_if(locks.begin(), locks.end(), [](const auto& ref) { return ref.Get() == nullptr; }),
                locks.end());
    // Recounted from the list, since the line above may have dropped entries without touching the
    // count.
    state.locks = static_cast<int>(locks.size());
    return state.locks == 0;
}

// --- sending ----------------------------------------------------------------------------------------------

std::int32_t AdventureSaveManager::GetCurrentTimestamp() { return AdventureMainManager::Now(); }

engine::JSONNode AdventureSaveManager::CreateJSONSave() const {
    AdventureSaveDocument doc;
    doc.id = RunningId();
    const auto info = RunningInfo();
    // The quests and productions as they stand; the other story sections go
    // back as they came until their managers write them.
    doc.quest = AdventureQuestManager::ToJSON();
    doc.productionLimits = AdventureProductionManager::LimitsToJSON();
    doc.production = AdventureProductionManager::ToJSON();
    doc.objectsShortcut = keptSections["objects_shortcut"];
    for (const auto& [id, amount] : AdventureInventory::ToJSON().Children()) doc.backpack[id] = amount.AsInt();
    // The map is sorted by id, so the records go out in a stable order whatever order the changes
    // came in.
    for (const auto& [id, delta] : dictDelta) doc.objectsDelta.push_back(delta);
    doc.objectsRemoved = dictRemoval;
    doc.competition = info && info->adventureType == AdventureType::Competition;
    if (doc.competition) {
        doc.objectsRandom = dictRandomPositionActive;
        if (info->eventData) doc.eid = info->eventData->eid;
    }
    if (AdventurePlayer* player = AdventurePlayer::Singleton()) {
        // Without a player or its transform, position and rotation stay unset.
        if (const engine::Transform* at = engine::Transform::Find(player->gameObject())) {
            doc.playerPosition = {at->position().x, at->position().y};
            doc.playerRotation = at->localScale().x < 0.f;
        }
    }
    doc.completedTs = completeTimestamp;
    // Without an info, completed stays false and the reward flag stays unset.
    if (info) {
        doc.completed = info->completed;
        doc.rewardCollected = info->isRewardCollected;
    }
    return doc.Write();
}

void AdventureSaveManager::TrySave(bool force) {
    // Callers fill the tables before they ask for a save, so a change refused here still goes into
    // the next document.
    if (!AdventureMainManager::isInitialized) return;
    // Rebuilt at every request, including those that wait, so a delayed send carries the state of
    // the latest request.
    actualSaveData = CreateJSONSave();
    // A forced save still waiting for a lock stays forced: the change that
    // releases the lock asks for a save too, and must not push it back.
    force = force || (sendPending && forcePending);
    // One send waits at a time. A new request replaces it and starts the delay again, so changes
    // less than 0.05 seconds apart go out together.
    if (engine::RoutineScheduler::IsRunning(pendingSend)) StopRoutine(pendingSend);
    pendingSend = {};
    float delay = 0.05f;
    if (force) {
        delay = 0.f;
    } else if (lastSaveTimestamp && GetCurrentTimestamp() - *lastSaveTimestamp < waitAbsoluteSeconds) {
        // The last send is too recent, so the longer pause applies. Before the first send there is
        // no timestamp, and the short delay is kept.
        delay = static_cast<float>(waitBetweenSendSeconds);
    }
    // A send without delay still needs free locks; if one is held, the routine below waits for it
    // with a delay of 0.
    if (delay <= 0.f && SaveLockCheck()) {
        Send();
        return;
    }
    // Set before the routine starts, so that its Send clears them and not the other way round.
    // OnDestroy and the next TrySave read them to learn of a waiting save.
    sendPending = true;
    forcePending = force;
    pendingSend = StartRoutine(SendRoutine(delay));
}

engine::Routine AdventureSaveManager::SendRoutine(float delay) {
    // The delay runs first, then the locks are polled once a frame; releasing a lock does not send
    // by itself.
    if (delay > 0.f) co_await engine::WaitForSeconds(delay);
    while (!SaveLockCheck()) co_await engine::EndOfFrame();
    Send();
}

void AdventureSaveManager::Send() {
    // The waiting marks are cleared first, whether the call came from TrySave, the routine or
    // OnDestroy.
    pendingSend = {};
    sendPending = false;
    forcePending = false;
    // The id is taken from the document and not from the running island, because OnDestroy may
    // send after the main manager is gone.
    const std::string id = actualSaveData["id"].Value();
    const auto info = AdventureMainManager::FindInfo(id);
    std::optional<std::string> eid;
    int points = 0;
    std::int32_t pointsTime = 0;
    if (info && info->adventureType == AdventureType::Competition) {
        // Without an active event the request carries no event id and zero points and time.
        if (const auto event = AdventureCompetitionEventManager::GetCurrentEvent(); event && event->IsActive()) {
            eid = event->eid;
            points = event->GetCollectedPoints();
            pointsTime = event->GetCollectedTime();
        }
    }
    // Taken, and so emptied, in the order the request carries them.
    const auto inventory = GetMainInventoryUpdateJSON();
    const auto resources = GetMainResourceUpdateJSON();
    std::optional<engine::JSONNode> collections;
    if (const auto& made = AdventureMainManager::adventureCollections) collections = made->GetProgressJSON();
    const auto spent = GetMainResourceSpendJSON();
    WWWManager::Singleton().SendAdventureSave64(actualSaveData, inventory, resources, collections, spent, eid, points, pointsTime);
    // Starts the pause that TrySave measures for the next unforced save.
    lastSaveTimestamp = GetCurrentTimestamp();
    if (info) {
        for (const auto& [item, amount] : actualSaveData["backpack"].Children()) {
            // One item with a positive amount is enough to mark progress; a backpack holding just
            // zeros does not.
            if (amount.AsLong() > 0) {
                info->SetHasProgress();
                break;
            }
        }
    }
}

// --- the farm's side ------------------------------------------------------------------------------------------

void AdventureSaveManager::MainInventoryUpdate(const std::string& id, int count) {
    StoragesManager::AddItem(id, count);
    if (LocalServer::inventory) LocalServer::inventory->change(id, count);
    // Changes add up until the next send: +5 and then -2 leave 3. A missing key starts at 0.
    state.mainInventoryUpdateDict[id] += count;
}

void AdventureSaveManager::MainResourceUpdate(const std::string& key, int amount, RubyExpenseType type) {
    if (key == "coins") {
        ProfileManager::SetCoins(ProfileManager::coins() + amount);
        LocalServer::changePlayerCoins(amount);
    } else if (key == "xp") {
        // Several levels in one step when the experience covers them, as the
        // profile counts them: a level's remainder is not lost.
        int xp = ProfileManager::xp() + amount;
        int level = ProfileManager::level();
        // With caps of 100 and 150 for levels 1 and 2, 290 experience at level 1 becomes 190 at
        // level 2 and then 40 at level 3. At MAX_LVL the loop stops and the experience keeps
        // growing.
        while (level < ProfileManager::MAX_LVL) {
            const auto known = ProfileManager::maxXpByLevels.find(level);
            // A level without a row in the table falls back to the profile's current cap.
            const int cap = known != ProfileManager::maxXpByLevels.end() ? known->second : ProfileManager::cap;
            // The farm's own rule: a level is reached when its cap is.
            if (cap <= 0 || xp < cap) break;
            xp -= cap;
            ++level;
        }
        ProfileManager::SetXp(xp);
        ProfileManager::SetLevel(level);
        // The cap follows the level reached; a level without a row keeps the old one.
        if (const auto known = ProfileManager::maxXpByLevels.find(level); known != ProfileManager::maxXpByLevels.end()) {
            ProfileManager::cap = known->second;
        }
        // The local server receives the amount gained, not the remainder left after the levels.
        LocalServer::changePlayerXP(amount);
    } else if (key == "ruby") {
        ProfileManager::SetRubies(ProfileManager::rubies() + amount);
        LocalServer::changePlayerRubies(amount);
        // Returns before the sum at the end, so this amount changes the profile and the local
        // server but is not sent among the resource updates.
        if (type == RubyExpenseType::BuyEnergy) return;
    } else if (key == "competition_point") {
        if (const auto event = AdventureCompetitionEventManager::GetCurrentEvent(); event && event->IsActive()) {
            event->SetCollectedPoints(event->GetCollectedPoints() + amount);
            // Holds the time of the latest gain, which Send passes along with the points.
            event->SetCollectedTime(GetCurrentTimestamp());
            event->CheckMaxPoints();
        }
    } else if (key == "competition_token") {
        auto& tokens = AdventureCompetitionEventManager::tokensCount;
        // The token count changes even without an active event; the event's own total needs one.
        tokens.Set(tokens.Get() + amount);
        if (const auto event = AdventureCompetitionEventManager::GetCurrentEvent(); event && event->IsActive()) {
            event->SetCollectedTokens(event->GetCollectedTokens() + amount);
        }
    }
    state.mainResourceUpdateDict[key] += amount;
}

void AdventureSaveManager::MainResourceSpend(const std::string& key, int amount) {
    // Only notes the amount for the next request; no balance is changed here.
    state.spendResourceDict[key] += amount;
}

std::optional<engine::JSONNode> AdventureSaveManager::GetMainInventoryUpdateJSON() {
    return TakeTable(state.mainInventoryUpdateDict);
}

std::optional<engine::JSONNode> AdventureSaveManager::GetMainResourceUpdateJSON() {
    auto& table = state.mainResourceUpdateDict;
    if (table.empty()) return std::nullopt;
    const auto event = AdventureCompetitionEventManager::GetCurrentEvent();
    const bool running = event && event->IsActive();
    engine::JSONNode out = engine::JSONNode::Object();
    for (const auto& [key, amount] : table) {
        if (key == "competition_point") {
            // Points with no active event to belong to are left out, and the clearing below then
            // discards them.
            if (!running) continue;
            // Added just before the points, so the request names the event they count for.
            out.Add("competition_eid", engine::JSONNode(event->eid));
        }
        // The table's "xp" travels under the key "exp"; other keys keep their names.
        out.Add(key == "xp" ? "exp" : key, engine::JSONNode(amount));
    }
    table.clear();
    // Happens when the table held nothing but points and no event was active; the caller gets
    // none, not an empty object.
    if (out.Count() == 0) return std::nullopt;
    return out;
}

std::optional<engine::JSONNode> AdventureSaveManager::GetMainResourceSpendJSON() {
    return TakeTable(state.spendResourceDict);
}

void AdventureSaveManager::ResetStaticParams() {
    State fresh;
    // Spent amounts are carried over the reset, and must be moved out before the whole state is
    // overwritten. The other fields return to their defaults, unsent inventory and resource
    // amounts included.
    fresh.spendResourceDict = std::move(state.spendResourceDict);
    state = std::move(fresh);
}

void AdventureSaveManager::OnDestroy() {
    // The hooks go first, so later object events no longer reach this manager through them.
    hubHooks.clear();
    // The scene is going, by whatever way off the island: a save still
    // waiting for its delay or for an object's lock leaves now with what it
    // holds, and so does any farm amount not sent yet, so that none is
    // dropped by the next island's start. Its routine stopped with it already.
    const bool unsentFarm = !state.mainInventoryUpdateDict.empty() || !state.mainResourceUpdateDict.empty() ||
                            !state.spendResourceDict.empty();
    if (!sendPending && !unsentFarm) return;
    // The document as it stands now where the island is still there to
    // build it; else the last one built, which nothing changed since.
    if (!sendPending && AdventureMainManager::isInitialized && Running() != nullptr) actualSaveData = CreateJSONSave();
    // With no document built there is no island id to send under, so the farm amounts stay in
    // their tables.
    if (!actualSaveData.IsObject()) return;
    Send();
}

}  // namespace Adventures
