/*
 * Reads the island's settings, keeps the animal collections with their card counts, and passes the
 * results to the HUD, the windows and the order managers. Initialize takes the configuration,
 * OnLoadSanctuaryData builds the collections from the server's answer, and
 * UpdateDataFromJsonProfile lays the player's counts over them. Profile values reach only
 * collections that already exist, so costs have to be applied before the profile. The records are
 * class-wide and survive a scene change, while the set-ups after the unlock level and the first
 * visit run once for each scene's instance.
 */
#include "src/sanctuary/SanctuaryManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/OutmapLeoBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryAnimalOrdersUIBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersShortUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "src/sanctuary/TravelSanctuaryUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr const char* kShipNameId = "outmap_sanctuary_ship";

// Anything but an array of two or more entries gives zero for both parts: [40] becomes 0,0 and not
// 40,0.
engine::Vector2 ReadVector2(const engine::JSONNode& node) {
    if (!node.IsArray() || node.Count() < 2) {
        return {0, 0};
    }
    return {node[0].AsFloat(), node[1].AsFloat()};
}

void SetIcon(BaseEventIconUIBehaviour* button, const SanctuaryManager::HUDIconData& icon) {
    if (button != nullptr) {
        button->SetIconWithSize(icon.spriteName, icon.spriteFolder, icon.size, icon.position);
    }
}

}  // namespace

SanctuaryManager::HUDIconData::HUDIconData(const engine::JSONNode& node)
    : spriteName(node["sprite_name"].IsNull() ? "" : node["sprite_name"].Value()),
      spriteFolder(node["sprite_folder"].IsNull() ? "" : node["sprite_folder"].Value()),
      size(ReadVector2(node["size"])),
      position(ReadVector2(node["pos"])) {}

// --- Collection -------------------------------------------------------------------------------------

void SanctuaryManager::Collection::UpdateParams(const std::string& field, const engine::JSONNode& node, bool force) {
    // The picture names all derive from the card name, so they are rebuilt only when it changes or
    // the constructor forces it. Card "fox" gives "wildanimal_fox", then "wildanimal_fox_card",
    // "wildanimal_fox_order" and so on.
    if (force || field != cardSname) {
        cardSname = field;
        animalSname = "wildanimal_" + field;
        cardIconName = animalSname + "_card";
        animalInBookImageName = animalSname + "_collection";
        animalInBookImageNameHide = animalSname + "_collection_hide";
        animalOrderImageName = animalSname + "_order";
    }
    // The cost is refreshed even when the names are not, which is how a later server answer
    // changes the price of a known animal.
    if (node.Exists()) {
        cardsToBuy = node.AsInt();
    }
}

// The card count and the unlocked flag are read independently, so a profile that carries just one
// of them leaves the other as it was.
void SanctuaryManager::Collection::UpdateFromProfile(const engine::JSONNode& wildsanctuary) {
    if (!wildsanctuary.Exists()) {
        return;
    }
    if (const engine::JSONNode cards = wildsanctuary["cards"]; cards.HasKey(cardSname)) {
        cardsCollected = cards[cardSname].AsInt();
    }
    if (const engine::JSONNode unlocked = wildsanctuary["unlocked"]; unlocked.HasKey(cardSname)) {
        // A stored 0 turns the flag off again; only a missing key leaves it alone.
        isCollected = unlocked[cardSname].AsInt() > 0;
    }
}

// `count` is the new total, not an amount to add. The recount still waits for a keeper order's
// card in flight, because it passes false.
void SanctuaryManager::Collection::UpdateCardsCollectedCount(int count) {
    cardsCollected = count;
    CheckReadyToCollectAnimalsCount(false);
}

void SanctuaryManager::Collection::OnGetAnimalOrder(const engine::JSONNode& answer) {
    if (answer.IsNull()) {
        return;
    }
    // The map and the order list share one object, so a change made through either is seen in
    // both. The map entry for this card is overwritten by the newer order.
    auto order = std::make_shared<SanctuaryAnimalOrdersManager::Order>(answer["order"], cardSname);
    SanctuaryAnimalOrdersManager::orders[cardSname] = order;
    SanctuaryAnimalOrdersManager::AddToOrderList(order);
}

// --- configuration ----------------------------------------------------------------------------------

void SanctuaryManager::Initialize(const engine::JSONNode& config, const engine::JSONNode& /*profile*/) {
    const engine::JSONNode data = config["sanctuary_data"];
    // Without the section every earlier setting stays in place and nothing is applied to the
    // scene.
    if (!data.Exists() || data.IsNull()) {
        return;
    }
    if (const engine::JSONNode params = data["complete_order_animation_params"]; params.IsObject()) {
        SanctuaryOrdersUIBehaviour::Settings& timings = SanctuaryOrdersUIBehaviour::settings();
        // Writes a timing only when its key is present, so a partial section leaves the other
        // timings at their present values.
        const auto read = [&params](const char* key, double& field) {
            if (params.HasKey(key)) {
                field = params[key].AsDouble();
            }
        };
        read("animation_time_xp_coins_fly_to_interface", timings.bonusAnimationDurationStep1);
        read("animation_time_card_fly_to_center", timings.bonusAnimationDurationStep2);
        read("animation_time_card_change", timings.bonusAnimationDurationStep3);
        read("animation_time_card_pause", timings.bonusAnimationDurationStep4);
        read("animation_time_card_fly_to_interface", timings.bonusAnimationDurationStep5);
        read("animation_time_shadow_remove", timings.bonusAnimationDurationStep6);
        read("animation_time_order_change", timings.orderChangeAnimationDuration);
        read("animation_card_particle_scale", timings.baseBonusAnimationParticleScale);
    }
    {
        const engine::JSONNode duration = data["leo_order_character_animation_duration"];
        // A missing or null duration falls back to 0.3 seconds. Both order windows get the same
        // value, which keeps their character animations in step.
        const double seconds = duration.Exists() && !duration.IsNull() ? duration.AsDouble() : 0.3;
        SanctuaryOrdersUIBehaviour::settings().characterShowAnimationDuration = seconds;
        SanctuaryOrdersShortUIBehaviour::characterShowAnimationDuration() = seconds;
    }
    // Pairs each key with the placement it fills. A key without an object clears its placement, so
    // a value from an earlier read does not linger.
    for (const auto& [key, placement] :
         {std::pair{"leo_order_character_position", &SanctuaryOrdersUIBehaviour::settings().characterPosition},
          std::pair{"leo_order_boat_character_position", &SanctuaryOrdersShortUIBehaviour::characterPosition()}}) {
        const engine::JSONNode node = data[key];
        if (node.IsObject()) {
            *placement = UnlockInfoUIBehaviour::CharacterPosition("leo", node);
        } else {
            placement->reset();
        }
    }
    // The icons are only stored here; InitByStaticParams, called at the end, puts them on the
    // buttons.
    hudOrdersIconData = HUDIconData(data["hud_icon_leo_orders"]);
    hudCollectionsIconData = HUDIconData(data["hud_icon_cards"]);
    travelToSanctuaryWindowShipIconData = HUDIconData(data["travel_to_sanctuary_window_ship_icon"]);
    SanctuaryMapObjectManager::Initialize(config, engine::JSONNode());

    // The animals' records take the walk settings' speed as their default,
    // so they are read after those.
    SanctuaryAnimalBehaviour::Info::ParseData(data["wildanimal_info"]);
    OutmapLeoBehaviour::infoData(OutmapLeoBehaviour::Info(data["outmap_leo"]));

    if (const engine::JSONNode fly =
            data["complete_order_animation_params"]["animal_order_animation_time_xp_coins_fly_to_interface"];
        fly.Exists() && !fly.IsNull()) {
        SanctuaryAnimalOrdersUIBehaviour::bonusAnimationDurationStep1 = fly.AsFloat();
    }
    // Emptied first so that reading the settings again does not append to the old list. Repeated
    // numbers are dropped and the first position counts: [3, 5, 3] becomes 3, 5.
    pineconeZoneList.clear();
    if (const engine::JSONNode zones = data["zone_pinecone_list"]; zones.IsArray()) {
        for (const auto& [key, zone] : zones.Children()) {
            const int number = zone.AsInt();
            if (std::find(pineconeZoneList.begin(), pineconeZoneList.end(), number) == pineconeZoneList.end()) {
                pineconeZoneList.push_back(number);
            }
        }
    }
    // Has to come last, since it applies the icons and settings read above.
    InitByStaticParams();
}

// A ship without unlock information counts as locked. The required level itself is enough: with 12
// required, level 12 passes and 11 does not.
bool SanctuaryManager::ReachedUnlockLevel() {
    const auto unlock = MainManager::OutmapUnlockInfo(kShipNameId);
    return unlock && ProfileManager::level() >= unlock->lvl;
}

// Each scene object is optional and is skipped when absent. It runs after a configuration read and
// again from InitializeAfterUnlockLevel, so whatever is added here must bear being repeated.
void SanctuaryManager::InitByStaticParams() {
    if (!ReachedUnlockLevel()) {
        return;
    }
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        SetIcon(hud->sanctuaryOrdersButton.Get(), hudOrdersIconData);
        SetIcon(hud->sanctuaryCollectionsButton.Get(), hudCollectionsIconData);
    }
    if (TravelSanctuaryUIBehaviour* travel = TravelSanctuaryUIBehaviour::Current()) {
        const HUDIconData& ship = travelToSanctuaryWindowShipIconData;
        travel->SetIconWithSize(ship.spriteName, ship.spriteFolder, ship.size, ship.position);
    }
    SanctuaryOrdersManager::InitByStaticParams();
    SanctuaryAnimalOrdersManager::InitByStaticParams();
    CheckReadyToCollectAnimalsCount(false);
    if (SanctuaryOrdersManager* orders = SanctuaryOrdersManager::Singleton()) {
        orders->CheckOrdersToCompleteOn(nullptr);
    }
}

void SanctuaryManager::InitializeAfterUnlockLevel() {
    SanctuaryManager* sanctuary = Singleton();
    // When the level is too low the flag stays false, so a later call, for instance after a level
    // gain, can still do the set-up.
    if (sanctuary == nullptr || sanctuary->isInitedByLevel || !ReachedUnlockLevel()) {
        return;
    }
    // The flag is class-wide, so a new scene does not ask again once an answer has been applied.
    if (!isDataInited) {
        sanctuary->GetSanctuaryData();
    }
    sanctuary->isInitedByLevel = true;
    InitByStaticParams();
    if (MainManager* main = MainManager::Singleton()) {
        // Keeper orders are rechecked both when goods arrive and when they leave; animal orders
        // listen only for goods taken.
        sanctuary->inventoryHandlers.push_back(main->OnInventoryAdded.Subscribe(&SanctuaryOrdersManager::CheckOrdersToComplete));
        sanctuary->inventoryHandlers.push_back(main->OnInventoryTaken.Subscribe(&SanctuaryOrdersManager::CheckOrdersToComplete));
        sanctuary->inventoryHandlers.push_back(
            main->OnInventoryTaken.Subscribe(&SanctuaryAnimalOrdersManager::OnInventoryTaken));
    }
}

void SanctuaryManager::InitializeAfterFirstVisit() {
    if (isInitedAfterVisit) {
        return;
    }
    isInitedAfterVisit = true;
    // The map objects may be missing; the tiles and the windows are started all the same.
    if (SanctuaryMapObjectManager* objects = mapObjectManager.Get()) {
        objects->InitializeAfterFirstVisit();
    }
    // Started, not awaited: the arrival waits on the grid's own wait.
    SanctuaryTerrainManager::GenerateTiles();
    InitWindows();
}

void SanctuaryManager::InitWindows() {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return;
    }
    // Windows that the scene does not have are passed over, so one absent window does not hold
    // back the others.
    for (const engine::Ref<BaseUIBehaviour>& window :
         {ui->sanctuaryOrdersUI, ui->sanctuaryAnimalOrdersUI, ui->sanctuaryCollectionUI}) {
        if (window) {
            window->CheckIsInitialized();
        }
    }
}

// --- answers ----------------------------------------------------------------------------------------

void SanctuaryManager::GetSanctuaryData() {
    // The callback captures nothing and calls a static method, so an answer may arrive after this
    // instance is gone.
    WWWManager::Singleton().LoadSanctuaryData([](const engine::JSONNode& answer) { OnLoadSanctuaryData(answer); });
}

// The order matters: costs create the collections, then the cone bonuses and the profile fill them
// in. A later answer goes through the same path and updates the records in place.
void SanctuaryManager::OnLoadSanctuaryData(const engine::JSONNode& answer) {
    if (SanctuaryOrdersManager* orders = SanctuaryOrdersManager::Singleton()) {
        orders->OnLoadData(answer);
    }
    if (const engine::JSONNode costs = answer["settings"]["animals_cost"]; costs.IsObject()) {
        for (const auto& [card, value] : costs.Children()) {
            // Known cards are updated, not replaced, because the list and the animal map hold
            // pointers to them. Inserting into a std::map does not move its other elements, so
            // those pointers stay valid. Cards absent from a later answer keep their records.
            auto found = collectionDict.find(card);
            if (found != collectionDict.end()) {
                found->second.UpdateParams(card, value, false);
            } else {
                found = collectionDict.emplace(card, Collection(card, value)).first;
                collectionList.push_back(&found->second);
            }
            animalToCollectionDict[found->second.animalSname] = &found->second;
        }
        // With a costing 5, b 3 and c 5, listed in that order, the result is b, a, c. Sorting
        // moves the pointers only, not the records.
        std::stable_sort(collectionList.begin(), collectionList.end(), [](const Collection* a, const Collection* b) {
            return Collection::CompareItems(*a, *b) < 0;
        });
        // Rebuilt from the sorted list so that the names stand in the same order as the
        // collections.
        collectionSnameList.clear();
        for (const Collection* collection : collectionList) {
            if (std::find(collectionSnameList.begin(), collectionSnameList.end(), collection->cardSname) ==
                collectionSnameList.end()) {
                collectionSnameList.push_back(collection->cardSname);
            }
        }
    }
    if (const engine::JSONNode settings = answer["animals_settings"]; settings.Exists() && !settings.IsNull()) {
        const engine::JSONNode cones = settings["bonus_cone"];
        for (Collection* collection : collectionList) {
            // A card without an entry keeps its earlier bonus.
            if (cones.HasKey(collection->cardSname)) {
                collection->bonusConeCount = cones[collection->cardSname].AsInt();
            }
        }
    }
    SanctuaryAnimalOrdersManager::OnLoadData(answer);
    // Must follow the cost step: it walks the existing collections, so on a first answer it would
    // otherwise find none to fill. It also recounts the badge.
    UpdateDataFromJsonProfile(answer["profile"]);
    isDataInited = true;
}

void SanctuaryManager::UpdateDataFromProfile(const engine::JSONNode& answer) {
    if (answer.IsNull() || !answer.HasKey("profile")) {
        return;
    }
    UpdateDataFromJsonProfile(answer["profile"]);
}

void SanctuaryManager::UpdateDataFromJsonProfile(const engine::JSONNode& profile) {
    if (!profile.Exists() || profile.IsNull()) {
        return;
    }
    // Pinecones and cards are separate keys, and a profile with only one of them changes only that
    // part.
    if (profile.HasKey(NAME_ID_WILD_SANCTUARY_PINECONE)) {
        pineconeCount = profile[NAME_ID_WILD_SANCTUARY_PINECONE].AsInt();
    }
    if (profile.HasKey("wildsanctuary")) {
        const engine::JSONNode wildsanctuary = profile["wildsanctuary"];
        for (auto& [card, collection] : collectionDict) {
            collection.UpdateFromProfile(wildsanctuary);
        }
    }
    CheckReadyToCollectAnimalsCount(false);
}

void SanctuaryManager::GetOrderForAnimal(const std::string& animal) {
    const auto found = collectionDict.find(animal);
    engine::Log::Debug("GetOrderForAnimal=", animal, "=", found != collectionDict.end() ? "True" : "False");
    // An unknown card name is logged and no request is sent.
    if (found == collectionDict.end()) {
        return;
    }
    // Looked up again at the answer: a reset meanwhile frees the collections.
    WWWManager::Singleton().SanctuaryAnimal_GetOrder(animal, [animal](const engine::JSONNode& answer) {
        // The name is captured by copy, since the caller's string may be gone when the answer
        // arrives.
        if (const auto still = collectionDict.find(animal); still != collectionDict.end()) {
            still->second.OnGetAnimalOrder(answer);
        }
    });
}

void SanctuaryManager::CheckReadyToCollectAnimalsCount(bool ignoreOrderWindow) {
    // While a keeper order's card flies to the book button the badge waits
    // for it to land; the delivery asks again with `ignoreOrderWindow`.
    SanctuaryManager* sanctuary = Singleton();
    if (sanctuary == nullptr) {
        return;
    }
    // No orders manager, or the default order id, means that no card is in flight and the badge
    // can be updated now.
    if (const SanctuaryOrdersManager* orders = SanctuaryOrdersManager::Find();
        !ignoreOrderWindow && orders != nullptr &&
        orders->getBonusAnimatedOrderId != SanctuaryOrdersManager::DEFAULT_ORDER_ID) {
        return;
    }
    // An animal counts once it has enough cards and is not yet collected. At a cost of 5, holding
    // 5 or 7 cards counts, holding 4 does not, and a collected animal is left out whatever it
    // holds.
    const int count = static_cast<int>(std::count_if(collectionDict.begin(), collectionDict.end(),
                                                     [](const auto& entry) { return entry.second.canCollect(); }));
    // The stored count belongs to the scene's instance and starts at 0, so in a new scene any
    // other count is written to the new badge. An unchanged count costs no HUD call, which lets
    // callers ask freely.
    if (count == sanctuary->lastReadyToCollectAnimalsCount) {
        return;
    }
    sanctuary->lastReadyToCollectAnimalsCount = count;
    if (HudUIBehaviour* hud = HudUIBehaviour::Current(); hud != nullptr && hud->sanctuaryCollectionsButton) {
        hud->sanctuaryCollectionsButton->SetIndicatorText(count);
    }
}

// --- reads ------------------------------------------------------------------------------------------

bool SanctuaryManager::HasCard(std::string_view cardId) { return collectionDict.contains(cardId); }

// A card that is not in the collection reads as not collected, the same answer as for a known but
// still locked animal; HasCard tells the two apart.
bool SanctuaryManager::IsCardCollected(std::string_view cardId) {
    const auto found = collectionDict.find(cardId);
    return found != collectionDict.end() && found->second.isCollected;
}

bool SanctuaryManager::CanCollectCard(std::string_view cardId) {
    const auto found = collectionDict.find(cardId);
    return found != collectionDict.end() && found->second.canCollect();
}

// Adds up cards, not animals: 3 cards of one and 4 of another give 7. Cards of animals already
// collected are included.
int SanctuaryManager::GetCollectedCardsCount() {
    int count = 0;
    for (const auto& [card, collection] : collectionDict) {
        count += collection.cardsCollected;
    }
    return count;
}

// --- pinecone zones ---------------------------------------------------------------------------------

void SanctuaryManager::CheckPineconeTerritoriesUnlocked() {
    const MainManager* main = MainManager::Singleton();
    // During a visit to another player the earlier result is kept.
    if (main != nullptr && main->visitingSomebody()) {
        return;
    }
    for (const auto& [key, land] : MainManager::lands_info) {
        if (!land.unlock) {
            continue;
        }
        const auto& items = land.unlock->items;
        const bool asksPinecones = std::any_of(items.begin(), items.end(), [](const MainManager::Item& item) {
            return item.name_id == NAME_ID_WILD_SANCTUARY_PINECONE;
        });
        // One locked land that asks for pinecones settles the answer, so the loop ends there. The
        // flag becomes true only when the walk finds none, which includes having no lands at all.
        if (asksPinecones &&
            !MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_GRASS + static_cast<MapObjectsManager::MapId>(key))) {
            isAllPineconeTerritoriesUnlocked = false;
            return;
        }
    }
    isAllPineconeTerritoriesUnlocked = true;
}

bool SanctuaryManager::CheckPineconeTerritoriesForTutorial() {
    const MainManager* main = MainManager::Singleton();
    // An empty zone list gives false; otherwise the loop below would find no objection and report
    // true.
    if ((main != nullptr && main->visitingSomebody()) || pineconeZoneList.empty()) {
        return false;
    }
    for (const int number : pineconeZoneList) {
        // Configured zone numbers are one higher than the land keys: zone 4 is key 3, and its map
        // id is MAP_ID_GRASS + 3.
        const int key = number - 1;
        // A single unknown or already open zone is enough for false.
        if (!MainManager::lands_info.contains(key) ||
            MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_GRASS + static_cast<MapObjectsManager::MapId>(key))) {
            return false;
        }
    }
    return true;
}

// --- tutorial ---------------------------------------------------------------------------------------

bool SanctuaryManager::TryStartAnimalUnlockTutorial(const std::string* animal) {
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    // Refuses without a user, when the user's flag for this tutorial is set, or while an earlier
    // start is still marked as waiting.
    if (user == nullptr || user->wild_sanctuary_animal_unlock_tutorial ||
        SanctuaryOrdersManager::isWaitStartTutorialAnimalUnlock) {
        return false;
    }
    bool ready = false;
    // A given name limits the test to that card, so another animal that happens to be ready does
    // not start the tutorial.
    if (animal != nullptr) {
        ready = CanCollectCard(*animal);
    } else {
        ready = std::any_of(collectionDict.begin(), collectionDict.end(),
                            [](const auto& entry) { return entry.second.canCollect(); });
    }
    if (!ready) {
        return false;
    }
    TutorialRoutine routine = TutorialManager::WildSanctuaryAnimalUnlockTutorial();
    // Leaves before the waiting mark is set, so a later call can try again.
    if (!routine) {
        return false;
    }
    // Marked before the start, so a further call made while the tutorial is starting is turned
    // away by the check at the top.
    SanctuaryOrdersManager::isWaitStartTutorialAnimalUnlock = true;
    TutorialManager::StartTutorial(std::move(routine), TutorialManager::TutorialType::NoType);
    return true;
}

void SanctuaryManager::ResetStaticParams() {
    // Assigns into the existing object, so the public references bound to its members stay valid.
    // The records and the pointers to them go together; a Collection pointer kept elsewhere
    // dangles after this. Fields of the scene's instance, such as isInitedByLevel, are not
    // touched.
    state = State{};
    SanctuaryAnimalOrdersManager::ResetStaticParams();
    SanctuaryMapObjectManager::ResetStaticParams();
    SanctuaryOrdersManager::ResetStaticParams();
    SanctuaryTerrainManager::ResetStaticParams();
    OutmapLeoBehaviour::ResetStaticParams();
    SanctuaryAnimalBehaviour::ResetStaticParams();
    SanctuaryOrdersUIBehaviour::ResetStaticParams();
    SanctuaryOrdersShortUIBehaviour::ResetStaticParams();
}
