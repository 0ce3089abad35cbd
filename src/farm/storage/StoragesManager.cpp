/*
 * Keeps the player's items in a fixed array of storages and chooses an item's storage from its
 * name alone. An inventory answer is parsed into Data, which replaces the storages and merges the
 * item times; between answers AddItem and RemoveItem change one storage and tell the listeners.
 * UpdateData keeps to one reload at a time: a flag guards the request, a routine waits for the
 * answer for about a second, and callbacks arriving meanwhile are queued. The item times decide
 * the order of the decoration list.
 */
#include "src/farm/storage/StoragesManager.h"

#include <algorithm>

#include "src/core/MainManager.h"
#include "src/core/ServerCount.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "engine/core/Wait.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "engine/core/Time.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"

// Holds the inventory event, the queued callbacks and the marks of the running reload;
// ResetStaticParams replaces it whole.
StoragesManager::State StoragesManager::state;

namespace {

constexpr std::string_view kMapObjectCategories[] = {
    "production", "decoration", "decorationtile", "decorationlifetime", "rareanimal",
    "animal",     "animalhouse", "autobuilding",  "fence",              "chestgift",
};

// The part before the first underscore: "agro_wheat" gives "agro". A name without an underscore is
// its own category.
std::string_view CategoryOf(std::string_view name_id) {
    const auto cut = name_id.find('_');
    return cut == std::string_view::npos ? name_id : name_id.substr(0, cut);
}

// Compared by full name, because their category "material" would otherwise send them to the barn.
bool IsConsumable(std::string_view name_id) {
    return name_id == "material_speedfeed" || name_id == "material_speedgrow" || name_id == "material_fertilizer";
}

}  // namespace

engine::Event<>& StoragesManager::onInventoryChanged() { return state.onInventoryChanged; }

// Fills the array with empty storages. Only the silo and the barn are given a name.
void StoragesManager::Initialize() {
    storages[SILO_STORAGE_NUMBER] = std::make_shared<StorageEntity>(StorageEntity::Items{}, "storage_silo");
    storages[BARN_STORAGE_NUMBER] = std::make_shared<StorageEntity>(StorageEntity::Items{}, "storage_barn");
    for (int i = CONSUMABLE_STORAGE_NUMBER; i < STORAGES_COUNT; ++i) {
        storages[i] = std::make_shared<StorageEntity>();
    }
}

// The order of the checks matters: full names and long prefixes come before categories, since the
// category alone would misplace them. A name that nothing matches goes to the barn.
int StoragesManager::GetStorageNumber(std::string_view name_id) {
    if (IsConsumable(name_id)) {
        return CONSUMABLE_STORAGE_NUMBER;
    }
    if (FishingSpotBehaviour::Info::IsLure(name_id)) {
        return LURES_STORAGE_NUMBER;
    }
    // The prefix has 22 characters. Its category would be just "adventure", which no check below
    // knows. A shorter name is compared whole and does not match.
    if (name_id.substr(0, 22) == "adventure_collections_") {
        return COLLECTION_STORAGE_NUMBER;
    }
    const std::string_view category = CategoryOf(name_id);
    if (category == "agro" || category == "fruit") {
        return SILO_STORAGE_NUMBER;
    }
    for (const auto mapObject : kMapObjectCategories) {
        if (category == mapObject) {
            return DECORATION_STORAGE_NUMBER;
        }
    }
    if (category == "energy" || category == "bs" || category == "bomb") {
        return CONSUMABLE_STORAGE_NUMBER;
    }
    if (category == "collection") {
        return COLLECTION_STORAGE_NUMBER;
    }
    return BARN_STORAGE_NUMBER;
}

std::shared_ptr<StorageEntity> StoragesManager::GetStorage(std::string_view name_id) {
    const int number = GetStorageNumber(name_id);
    // A number outside the array gives null. Callers read that as a count of 0 and, in HasPlaces,
    // as no limit.
    if (number < 0 || number >= STORAGES_COUNT) {
        return nullptr;
    }
    return storages[number];
}

int StoragesManager::ItemCount(std::string_view name_id) {
    const auto storage = GetStorage(name_id);
    return storage ? storage->ItemCount(name_id) : 0;
}

bool StoragesManager::HasPlaces(std::string_view name_id, int count) {
    const auto storage = GetStorage(name_id);
    return !storage || storage->HasPlaces(count);
}

// The prefix also chooses the storage, so it must contain the full category: "agro_" counts in the
// silo, while "agr" would look in the barn.
int StoragesManager::StartWithCount(std::string_view prefix) {
    const auto storage = GetStorage(prefix);
    return storage ? storage->StartWithCount(prefix) : 0;
}

void StoragesManager::AddItem(const std::string& name_id, int count) {
    // Read before the item goes in, so that the state before and after can be compared.
    const bool couldTake = SeasonEventType2Building() != nullptr && OutmapSeasonEventType2Behaviour::canTakeGoal();
    if (const auto storage = GetStorage(name_id)) {
        storage->AddItem(name_id, count);
    }
    if (OutmapSeasonEventType2Behaviour* building = SeasonEventType2Building()) {
        const bool canTake = OutmapSeasonEventType2Behaviour::canTakeGoal();
        // Only a change counts: adding more items when the goal could already be taken shows no
        // second notification.
        if (canTake != couldTake) {
            if (canTake) {
                ShowReadyToExchange();
            }
            building->CheckIsActive();
        }
    }
    onInventoryChanged().Emit();
}

void StoragesManager::RemoveItem(const std::string& name_id, int count) {
    const bool couldTake = SeasonEventType2Building() != nullptr && OutmapSeasonEventType2Behaviour::canTakeGoal();
    if (const auto storage = GetStorage(name_id)) {
        storage->RemoveItem(name_id, count);
    }
    // Listeners hear of the change before the event building is checked; AddItem does it the other
    // way round.
    onInventoryChanged().Emit();
    // Removing matters to the building only when the goal could be taken before and cannot be now.
    // The building is looked up again, as a listener may have changed things in between.
    if (couldTake && !OutmapSeasonEventType2Behaviour::canTakeGoal()) {
        if (OutmapSeasonEventType2Behaviour* building = SeasonEventType2Building()) {
            building->CheckIsActive();
        }
    }
}

// Gives the building only while its event is active and not yet collected, so callers test both
// with one null check.
OutmapSeasonEventType2Behaviour* StoragesManager::SeasonEventType2Building() {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    OutmapSeasonEventType2Behaviour* building = manager != nullptr ? manager->seasonEventType2.Get() : nullptr;
    return building != nullptr && OutmapSeasonEventType2Behaviour::IsEventActiveAndNotCollected() ? building : nullptr;
}

void StoragesManager::ShowReadyToExchange() {
    UIManager* ui = UIManager::Singleton();
    HudNotificationManager* toasts = ui != nullptr ? ui->hudNotificationManager.Get() : nullptr;
    if (toasts == nullptr) {
        return;
    }
    toasts->AddNotification(MainManagerSprites::LoadSpriteIcon("outmap_season_event_type_2", true),
                            LocalizationManager::GetText(
                                SeasonEventManager::Locales().locale_type_2_ready_to_exchange_text),
                            nullptr);
}

void StoragesManager::ResetStaticParams() {
    state = State{};
    Initialize();
}

// --- the inventory answer -------------------------------------------------------

StoragesManager::Data::Data(const engine::JSONNode& answer) {
    // The lists are indexed by storage number, so their order has to match the storage constants.
    std::vector<MainManager::Item>* lists[STORAGES_COUNT] = {&silo, &barn, &consumables, &decorations, &lures};
    // Each holding is range-checked here, where it enters the client: an
    // unreadable count holds nothing, a huge one is held at the largest
    // count, so the storages' sums cannot wrap. One below 0 is kept as the
    // answer has it: it adds nothing to the fill and is never listed.
    std::vector<MainManager::Item> read;
    if (const engine::JSONNode items = answer["items"]; items.IsObject()) {
        for (const auto& [key, value] : items.Children()) {
            if (key.empty() || key == MainManager::PARSER_EMTY) {
                continue;
            }
            if (const int count = ServerCount::ReadSigned(value, key); count != 0) {
                read.emplace_back(key, count);
            }
        }
    }
    for (MainManager::Item& item : read) {
        // Event points are the profile's counters, not holdings.
        if (item.name_id == "material_balloon_seller_point" || item.name_id == "material_postman_point") {
            continue;
        }
        // Names are turned into client names first, because GetStorageNumber sorts by those.
        item.name_id = item.name_id == "tokens" ? std::string("pet_token") : WWWManager::GetNameId_Client(item.name_id);
        const int number = GetStorageNumber(item.name_id);
        if (number >= 0 && number < STORAGES_COUNT) {
            lists[number]->push_back(std::move(item));
        }
    }
    const engine::JSONNode times = answer["ts_list"];
    if (times.IsObject()) {
        // An empty list is still a list. Only a missing one leaves timeList unset, and
        // UpdateTimeList then drops the known times.
        timeList.emplace();
        for (const auto& [key, value] : times.Children()) {
            const std::string name = key.empty() ? std::string() : WWWManager::GetNameId_Client(key);
            if (!name.empty()) {
                (*timeList)[name] = value.AsInt();
            }
        }
    }
}

// The storages are built aside and put in place with one move. They are new objects: a pointer
// taken from GetStorage earlier still refers to the replaced one, so it should not be kept across
// an answer.
void StoragesManager::data(const Data& value) {
    std::array<std::shared_ptr<StorageEntity>, STORAGES_COUNT> rebuilt;
    rebuilt[SILO_STORAGE_NUMBER] = std::make_shared<StorageEntity>(ItemsToDictionary(value.silo), "storage_silo");
    rebuilt[BARN_STORAGE_NUMBER] = std::make_shared<StorageEntity>(ItemsToDictionary(value.barn), "storage_barn");
    rebuilt[CONSUMABLE_STORAGE_NUMBER] = std::make_shared<StorageEntity>(ItemsToDictionary(value.consumables));
    rebuilt[DECORATION_STORAGE_NUMBER] = std::make_shared<StorageEntity>(ItemsToDictionary(value.decorations));
    rebuilt[LURES_STORAGE_NUMBER] = std::make_shared<StorageEntity>(ItemsToDictionary(value.lures));
    storages = std::move(rebuilt);
    UpdateTimeList(value.timeList);
}

// The item times are not part of the result. Feeding it back through the setter would therefore
// clear addedTimeList.
StoragesManager::Data StoragesManager::data() {
    Data out;
    std::vector<MainManager::Item>* lists[STORAGES_COUNT] = {&out.silo, &out.barn, &out.consumables, &out.decorations,
                                                             &out.lures};
    for (int i = 0; i < STORAGES_COUNT; ++i) {
        if (storages[i]) {
            *lists[i] = ItemsToArray(storages[i]->items());
        }
    }
    return out;
}

// A name that occurs twice keeps its first place and its last amount: a 2, b 1, a 5 becomes a 5, b
// 1. The order is worth keeping because GetSortedInventoryList reads it.
StorageEntity::Items StoragesManager::ItemsToDictionary(const std::vector<MainManager::Item>& items) {
    StorageEntity::Items dictionary;
    for (const MainManager::Item& item : items) {
        auto it = std::find_if(dictionary.begin(), dictionary.end(),
                               [&](const auto& entry) { return entry.first == item.name_id; });
        if (it != dictionary.end()) {
            it->second = item.amount();
        } else {
            dictionary.emplace_back(item.name_id, item.amount());
        }
    }
    return dictionary;
}

std::vector<MainManager::Item> StoragesManager::ItemsToArray(const StorageEntity::Items& items) {
    std::vector<MainManager::Item> array;
    array.reserve(items.size());
    for (const auto& [name, count] : items) {
        array.emplace_back(name, count);
    }
    return array;
}

// A null answer leaves the items alone but still ends the reload, so that the next one can start.
void StoragesManager::UpdateDataHandler(const engine::JSONNode& answer) {
    const bool isNode = !answer.IsNull();
    if (isNode) {
        data(Data(answer));
    }
    // Relies on the silo's and the barn's numbers following each other. It runs after the swap, so
    // the buildings work with the new contents.
    for (int number = SILO_STORAGE_NUMBER; number <= BARN_STORAGE_NUMBER; ++number) {
        const auto& storage = storages[number];
        if (StorageBehaviour* building = storage ? storage->storageBehaviour().Get() : nullptr) {
            building->UpdateCapacity();
        }
    }
    m_IsDataUpdating = false;
    state.updateStartedAt = -1.0;
    if (!isNode) {
        return;
    }
    // An empty name with 0 asks every listener to refresh all it shows.
    if (MainManager* main = MainManager::Singleton()) {
        main->OnInventoryAdded.Emit(std::string(), 0);
        main->OnInventoryTaken.Emit(std::string(), 0);
    }
}

// --- the reload ---------------------------------------------------------------------

bool StoragesManager::isUpdating() {
    // A start time of -1 means that no reload is being timed. Asking is not a pure read: it also
    // ends a reload that has waited too long.
    if (m_IsDataUpdating && state.updateStartedAt >= 0.0 &&
        engine::Time::realtimeSinceStartup() - state.updateStartedAt >= WWWRequestManager::responseMaxWaitTime) {
        // The request failed without an answer that says so: later reloads go again.
        m_IsDataUpdating = false;
        state.updateStartedAt = -1.0;
    }
    return m_IsDataUpdating;
}

// Sends a request only when no reload is running. Otherwise the callback waits for the answer
// already on its way, and ignoreLocalServer has no effect.
void StoragesManager::UpdateData(std::function<void()> callback, bool ignoreLocalServer) {
    if (isUpdating()) {
        if (state.routineRunning) {
            if (callback) {
                state.waitingCallbacks.push_back(std::move(callback));
            }
            return;
        }
        // The running reload's wait is over but its answer is not in: this
        // caller waits for it on its own, a second at most, sending nothing.
        StartUpdateDataCorutine(std::move(callback));
        return;
    }
    // The flag and the time are set before the request, because the answer's handler clears them.
    // Set afterwards, they would stay on if the answer came at once.
    m_IsDataUpdating = true;
    state.updateStartedAt = engine::Time::realtimeSinceStartup();
    WWWManager::Singleton().LoadInventory([](const engine::JSONNode& answer) { UpdateDataHandler(answer); },
                                          ignoreLocalServer, false);
    StartUpdateDataCorutine(std::move(callback));
}

void StoragesManager::StartUpdateDataCorutine(std::function<void()> callback) {
    // Set before the routine starts, so a call to UpdateData made right after this one joins the
    // queue.
    state.routineRunning = true;
    if (MainManager* main = MainManager::Singleton()) {
        main->StartRoutine(UpdateDataCorutine(std::move(callback)));
    } else {
        engine::RoutineScheduler::Start(UpdateDataCorutine(std::move(callback)));
    }
}

// Clears the running flag however the reload's wait routine ends, also when
// its owner goes.
struct StoragesManager::UpdateDataRunning {
    ~UpdateDataRunning() { state.routineRunning = false; }
};

engine::Routine StoragesManager::UpdateDataCorutine(std::function<void()> callback) {
    UpdateDataRunning running;
    double timer = 0.0;
    // Waits for about one second of frame time at most. The callbacks then run even if the answer
    // is not in, so being called does not prove that the data is new.
    while (m_IsDataUpdating && timer < 1.0) {
        timer += engine::Time::deltaTime();
        // While the level-up window is current, this routine's callback and the queued ones are
        // dropped without being called.
        if (UIManager::IsCurrentWindowLevelUp()) {
            state.waitingCallbacks.clear();
            co_return;
        }
        co_await engine::Wait::EndOfFrame();
    }
    // The queue is taken over before anything is called, so a callback that calls UpdateData can
    // add to it without disturbing the loop below.
    std::vector<std::function<void()>> waiting = std::move(state.waitingCallbacks);
    state.waitingCallbacks.clear();
    if (UIManager::IsCurrentWindowLevelUp()) {
        co_return;
    }
    if (callback) {
        callback();
    }
    for (const auto& other : waiting) {
        other();
    }
}

// --- inventory order ------------------------------------------------------------------

void StoragesManager::UpdateTimeList(const std::optional<TimeList>& list) {
    if (!list) {
        addedTimeList.reset();
        return;
    }
    // Names absent from the new list drop out. For the rest the later time wins: 200 held and 150
    // received gives 200, so a time raised locally survives an older answer.
    TimeList merged;
    for (const auto& [name, time] : *list) {
        int previous = 0;
        if (addedTimeList) {
            if (auto it = addedTimeList->find(name); it != addedTimeList->end()) {
                previous = it->second;
            }
        }
        merged[name] = std::max(time, previous);
    }
    addedTimeList = std::move(merged);
}

void StoragesManager::IncreaseInventoryItemTime(const std::string& name_id) {
    if (!addedTimeList) {
        addedTimeList.emplace();
    }
    const int now = static_cast<int>(TimeManager::currentTime());
    // A new name starts at 0, and a stored time only ever moves forward.
    int& stored = (*addedTimeList)[name_id];
    if (stored < now) {
        stored = now;
    }
}

// Orders newer before older: times 300 and 100 give -1. A name without a time counts as 0 and so
// comes after those with one.
int StoragesManager::SortInventory(const std::string& a, const std::string& b) {
    auto timeOf = [](const std::string& name) {
        if (!addedTimeList) {
            return 0;
        }
        const auto it = addedTimeList->find(name);
        return it == addedTimeList->end() ? 0 : it->second;
    };
    const int ta = timeOf(a);
    const int tb = timeOf(b);
    return ta > tb ? -1 : (ta < tb ? 1 : 0);
}

std::vector<std::string> StoragesManager::GetSortedInventoryList() {
    std::vector<std::string> names;
    if (const auto& storage = storages[DECORATION_STORAGE_NUMBER]) {
        // The storage is read from its end. The stable sort keeps this reversed order among items
        // with equal times, and it is the whole order when there are no times.
        for (auto it = storage->items().rbegin(); it != storage->items().rend(); ++it) {
            names.push_back(it->first);
        }
    }
    if (addedTimeList) {
        std::stable_sort(names.begin(), names.end(),
                         [](const std::string& a, const std::string& b) { return SortInventory(a, b) < 0; });
    }
    return names;
}
