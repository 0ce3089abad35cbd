/*
 * Holds the model of decorations bought with points and puts the bought ones on the map. Server
 * settings give the prices, the bundle's JSON the looks and positions, and the profile what is
 * bought; all are merged by key into shared Item records, held in a sorted list and a dictionary.
 * Buying an item marks it and starts a routine that places it, waits for the club window to close
 * and reveals it. Placing runs take turns through a flag in the static state, and resetGeneration
 * lets a run that outlives a reset notice it and stop.
 */
#include "src/outmap/club/CaptainsClubManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/outmap/club/CaptainsClubUIBehaviour.h"
#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace ClubManagerParts {

// A placing run holds this while it places; its end, a stop with its
// routine included, lets the next run in. A run begun before a reset lets
// go of nothing: the flag it set was the old state's, and a run of the new
// state may hold the flag now.
struct PlacingTurn {
    bool& placing;
    // The start value is a copy, while currentGeneration refers to the live counter. A run begun
    // at generation 3 that ends after one reset compares 3 with 4 and leaves the flag alone.
    const unsigned generation;
    const unsigned& currentGeneration;
    PlacingTurn(bool& flag, const unsigned& current)
        : placing(flag), generation(current), currentGeneration(current) {
        placing = true;
    }
    ~PlacingTurn() {
        if (generation == currentGeneration) {
            placing = false;
        }
    }
    // A copy would have its own destructor and could clear the flag while the first holder is
    // still placing.
    PlacingTurn(const PlacingTurn&) = delete;
    PlacingTurn& operator=(const PlacingTurn&) = delete;
};

// Whether the given profile (a visit, the way home) shows the item: only
// the value 1 does.
bool ShownByProfile(const engine::JSONNode& profile, const std::string& key) {
    // Stricter than Item::UpdateFromProfile: a value of 2 counts as bought there, but does not
    // show the item here.
    const engine::JSONNode value = profile["coop"]["captainclub"][key];
    return value.IsNumber() && value.AsInt() == 1;
}

engine::GameObject* PlayerObjects() {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    return map != nullptr ? map->player_objects.Get() : nullptr;
}

}  // namespace ClubManagerParts

// --- the model ---------------------------------------------------------------------------

CaptainsClubManager* CaptainsClubManager::Singleton() {
    // The cached manager is used only while its scene is the active one. After a scene change the
    // search below replaces it, with null if the new scene has none.
    if (CaptainsClubManager* found = m_Singleton.Get()) {
        if (&found->gameObject().scene() == &engine::SceneManager::GetActiveScene()) {
            return found;
        }
    }
    m_Singleton = engine::SceneManager::FindObjectOfType<CaptainsClubManager>(false);
    return m_Singleton.Get();
}

void CaptainsClubManager::ResetStaticParams() {
    state = State{};
    // The counter lies outside State, so the assignment above does not set it back. Its new value
    // is how running routines learn that the state they began with is gone.
    ++resetGeneration;
}

// A ticket counts its run as started when it is made and as finished when it is destroyed, so a
// run that returns early or is stopped half way is still counted as finished.
CaptainsClubManager::RunTicket::RunTicket() : generation_(resetGeneration), live_(true) {
    ++state.placeRunsStarted;
}

// The move hands over the duty to count the finish. Without clearing live_ in the source, passing
// one ticket into the coroutine would count the same run as finished more than once.
CaptainsClubManager::RunTicket::RunTicket(RunTicket&& other) noexcept
    : generation_(other.generation_), live_(other.live_) {
    other.live_ = false;
}

CaptainsClubManager::RunTicket::~RunTicket() {
    // After a reset the counters belong to the new state, where this run was never counted as
    // started, so adding its finish would put the two out of step.
    if (live_ && generation_ == resetGeneration) {
        ++state.placeRunsFinished;
    }
}

void CaptainsClubManager::SortItems() {
    // Stable: items of equal sort and price keep the order they came in.
    std::stable_sort(state.itemList.begin(), state.itemList.end(),
                     [](const ItemPtr& a, const ItemPtr& b) { return Item::CompareItems(*a, *b); });
}

void CaptainsClubManager::ReadPrices(const engine::JSONNode& objects) {
    for (const auto& [key, value] : objects.Children()) {
        // A known key updates the existing record in place, so whoever holds its pointer sees the
        // new price, and the bundle data and bought flag stay.
        if (const auto found = state.itemDict.find(key); found != state.itemDict.end()) {
            found->second->UpdateParamsFromServer(key, value, false);
            continue;
        }
        auto item = std::make_shared<Item>(key, value, true);
        // An entry without "cost" does not set this flag, so a key not met before is not listed by
        // it.
        if (item->isInitedDataFromServer) {
            // List and dictionary share one Item. The list has to take its copy of the pointer
            // first, because the next line moves it away.
            state.itemList.push_back(item);
            state.itemDict.emplace(key, std::move(item));
        }
    }
    // Sorted again even when no item was added: an update can change "sort" or "cost", and both
    // the index lookup and IsPrevCollected depend on the order.
    SortItems();
    state.isInitedDataFromServer = true;
}

void CaptainsClubManager::InitConfigFromSettings(const engine::JSONNode& settings) {
    const engine::JSONNode objects = settings["outmap_captains_club"]["objects"];
    if (!objects.Exists() || objects.IsNull()) {
        return;
    }
    ReadPrices(objects);
}

void CaptainsClubManager::InitConfigFromServer(const engine::JSONNode& jsonNode) {
    const engine::JSONNode objects = jsonNode["conf"]["captainsclub"];
    if (objects.IsObject()) {
        ReadPrices(objects);
    }
    // Comes after the prices, since the profile only reaches items already in the list. In the
    // other order, an item first named by this answer would miss its bought mark.
    UpdateDataFromProfile(jsonNode);
}

void CaptainsClubManager::InitConfigFromBundle() {
    const std::string inner(kConfigAsset);
    const auto asset = MainManagerAssetLoaders::LoadAdventureFirstText(inner);
    if (!asset) {
        engine::Log::Warning("captains club: no ", inner);
        return;
    }
    const engine::JSONNode root = engine::JSONNode::Parse(asset->text);
    if (!root.IsObject()) {
        engine::Log::Warning("captains club: ", inner, " is no JSON object");
        return;
    }
    // The three sections are read independently: a missing or malformed "items" still lets the
    // building and the help pages load.
    const engine::JSONNode items = root["items"];
    if (items.IsObject()) {
        for (const auto& [key, value] : items.Children()) {
            // Same merge as in ReadPrices, so server and bundle data may arrive in either order
            // and end up in one record per key.
            if (const auto found = state.itemDict.find(key); found != state.itemDict.end()) {
                found->second->UpdateParamsFromBundle(key, value, false);
                continue;
            }
            auto item = std::make_shared<Item>(key, value, false);
            if (item->isInitedDataFromBundle) {
                state.itemList.push_back(item);
                state.itemDict.emplace(key, std::move(item));
            }
        }
        SortItems();
        state.isInitedDataFromBundle = true;
    }
    const engine::JSONNode building = root["outmap_captains_club"];
    if (building.IsObject()) {
        // The record is made empty once and then updated, so a later config that lacks a field
        // keeps the value read before.
        if (!state.mainMapObjectData) {
            state.mainMapObjectData = std::make_shared<CaptainsClubMapObjectData>(engine::JSONNode());
        }
        state.mainMapObjectData->UpdateParams(building);
        PlaceBuilding();
    }
    const engine::JSONNode help = root["help"];
    if (help.IsArray()) {
        // The pages are replaced as a whole, but only by an array; without one the earlier pages
        // stay.
        state.chapterList.clear();
        for (const auto& [index, chapter] : help.Children()) {
            (void)index;
            state.chapterList.emplace_back(chapter);
        }
    }
}

// Does nothing while the building's data or the map's club object is absent, so data read before
// the map exists takes effect only through a later call.
void CaptainsClubManager::PlaceBuilding() {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    if (state.mainMapObjectData && map != nullptr && map->captainsClub) {
        state.mainMapObjectData->ApplyParamsToMapObject(map->captainsClub->baseMapObjectBehaviour.Get());
    }
}

void CaptainsClubManager::UpdateDataFromProfile(const engine::JSONNode& answer) {
    const engine::JSONNode profile = answer["profile"];
    if (profile.Exists() && !profile.IsNull()) {
        UpdateDataFromJsonProfile(profile);
    }
}

void CaptainsClubManager::UpdateDataFromJsonProfile(const engine::JSONNode& profile) {
    const engine::JSONNode coop = profile["coop"];
    if (!coop.IsObject()) {
        return;
    }
    const engine::JSONNode points = coop[PARAMETER_NAME_CAPTAINS_POINT];
    // An answer without the points leaves the known count as it was, so a partial profile does not
    // reset it to zero.
    if (points.Exists() && !points.IsNull()) {
        state.pointsCount = points.AsInt();
    }
    for (const ItemPtr& item : state.itemList) {
        item->UpdateFromProfile(coop);
    }
}

// An index outside the list gives a null pointer, which callers have to check.
CaptainsClubManager::ItemPtr CaptainsClubManager::GetItemAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(state.itemList.size())) {
        return nullptr;
    }
    return state.itemList[static_cast<std::size_t>(index)];
}

// Tells whether all items ahead of this one in sorted order are bought. With A, B, C listed and
// only A bought, B gives true and C gives false. The first item has nothing ahead of it and gives
// true, as does an item that is not in the list. The match is by address, so a copy of a listed
// item counts as unlisted.
bool CaptainsClubManager::IsPrevCollected(const Item& item) {
    const auto at = std::find_if(state.itemList.begin(), state.itemList.end(),
                                 [&item](const ItemPtr& entry) { return entry.get() == &item; });
    if (at == state.itemList.end()) {
        return true;
    }
    return std::all_of(state.itemList.begin(), at, [](const ItemPtr& entry) { return entry->isCollected; });
}

bool CaptainsClubManager::HasItem(std::string_view itemId) {
    return state.itemDict.find(itemId) != state.itemDict.end();
}

bool CaptainsClubManager::IsItemCollected(std::string_view itemId) {
    const auto found = state.itemDict.find(itemId);
    return found != state.itemDict.end() && found->second->isCollected;
}

// Accepts 1 to 128 ASCII letters, digits, '_', '-' and '.', with no two dots in a row. A name from
// the config therefore cannot carry a path separator or step up a folder when it is used to load
// an asset: "tree_01" passes, "a/b" and "a..b" do not.
bool CaptainsClubManager::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.find("..") != std::string_view::npos) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// Gives null before the first placing run has made the table, for an unknown key, and for an item
// the last run left unshown, whose entry is an empty reference.
BaseMapObjectBehaviour* CaptainsClubManager::PlacedObject(const std::string& paramSname) {
    if (!state.mapObjectsDict) {
        return nullptr;
    }
    const auto found = state.mapObjectsDict->find(paramSname);
    return found != state.mapObjectsDict->end() ? found->second.Get() : nullptr;
}

// --- placing ---------------------------------------------------------------------------

void CaptainsClubManager::PlaceItemsOnMap() {
    // An empty node stands for no profile, so the run goes by the items' own bought flags.
    PlaceItemsOnMap(engine::JSONNode());
}

void CaptainsClubManager::PlaceItemsOnMap(const engine::JSONNode& jsonNodeProfile) {
    MainManager* root = MainManager::Singleton();
    engine::GameObject* container = ClubManagerParts::PlayerObjects();
    if (root == nullptr || container == nullptr) {
        return;
    }
    root->StartRoutine(PlaceItemsOnMap(jsonNodeProfile, engine::Ref<engine::GameObject>(container)));
}

engine::Routine CaptainsClubManager::PlaceItemsOnMap(engine::JSONNode jsonNodeProfile,
                                                     engine::Ref<engine::GameObject> objectsContainer) {
    // Not a coroutine itself, so the ticket is made at the call and the run counts as started even
    // while its routine has yet to take a step.
    return PlaceRun(std::move(jsonNodeProfile), std::move(objectsContainer), RunTicket());
}

engine::Routine CaptainsClubManager::PlaceRun(engine::JSONNode jsonNodeProfile,
                                              engine::Ref<engine::GameObject> objectsContainer,
                                              RunTicket ticket) {
    // One run at a time: a run that found no decoration for an item while
    // another was loading its template would place a second one. A run
    // outlived by a reset ends at its next step: the state it read is gone.
    if (!ticket.Current()) {
        co_return;
    }
    // The flag is looked at again each frame. The ticket is checked after each wait and before the
    // flag is taken, so a run from before a reset cannot claim the new state's turn.
    while (state.placing) {
        co_await engine::Wait::Frames(1);
        if (!ticket.Current()) {
            co_return;
        }
    }
    // Nothing is awaited between the loop's last look and this line, so no other waiting routine
    // can take the turn in between.
    ClubManagerParts::PlacingTurn turn(state.placing, resetGeneration);
    if (!state.mapObjectsDict) {
        state.mapObjectsDict.emplace();
    }
    const MainManager* main = MainManager::Singleton();
    const bool visitingVirtual = main != nullptr && main->visitingVirtualNeighbor();
    const bool visiting = main != nullptr && main->visitingSomebody();
    const bool byProfile = jsonNodeProfile.Exists() && !jsonNodeProfile.IsNull();
    // A copy: the list may be read anew while a template loads.
    const std::vector<ItemPtr> items = state.itemList;
    std::map<std::string, MainManagerAssetLoaders::AssetPtr<engine::ObjectTemplate>> templates;
    for (const ItemPtr& item : items) {
        // The cases go from strongest to weakest: at a virtual neighbour nothing shows, then a
        // given profile decides, and then the own bought flags count, but only at home. A visit
        // without a profile shows nothing, so the player's own decorations do not appear on
        // someone else's map.
        bool shown = false;
        if (visitingVirtual) {
            shown = false;
        } else if (byProfile) {
            shown = ClubManagerParts::ShownByProfile(jsonNodeProfile, item->paramSname);
        } else if (!visiting) {
            shown = item->isCollected;
        }
        engine::Ref<BaseMapObjectBehaviour> visual;
        if (const auto found = state.mapObjectsDict->find(item->paramSname);
            found != state.mapObjectsDict->end()) {
            visual = found->second;
        }
        // A decoration that already stands is reused; only an empty reference leads to a build,
        // which makes repeated runs harmless to what is placed.
        if (shown && !visual) {
            if (!IsPlainName(item->prefabName)) {
                if (!item->prefabName.empty()) {
                    engine::Log::Warning("captains club: decoration template name \"", item->prefabName,
                                         "\" is no plain name");
                }
            } else {
                // Each template is looked up once a run, however many items share it.
                auto known = templates.find(item->prefabName);
                if (known == templates.end()) {
                    auto load = MainManagerAssetLoaders::LoadPrefabAsync(item->prefabName, {}, kBundle);
                    auto loaded = co_await load;
                    if (!ticket.Current()) {
                        co_return;
                    }
                    // An empty result is stored too, so items sharing a template that did not load
                    // do not ask for it again in this run.
                    known = templates.emplace(item->prefabName, std::move(loaded)).first;
                }
                const auto prefab = known->second;
                // Looked up after the load and not before, since the container may have been
                // destroyed while the routine waited.
                engine::GameObject* container = objectsContainer.Get();
                if (prefab && container != nullptr) {
                    const auto built = engine::ObjectTemplateBuilder::Build(*prefab, container);
                    if (built.root != nullptr) {
                        engine::Transform* transform = engine::Transform::Of(*built.root);
                        transform->SetPosition(item->positionOnMap);
                        transform->SetLocalEulerAngles(engine::Vector3{0.f, 0.f, 0.f});
                        built.root->SetName(item->objectOnMapName);
                        visual = built.root->GetComponentInChildren<BaseMapObjectBehaviour>(true);
                        if (!visual) {
                            engine::Log::Warning("captains club: template \"", item->prefabName,
                                                 "\" has no map object");
                            // Without a map object the table could not refer to the new object.
                            // Left in place, it would stay on the map and each later run would add
                            // another.
                            engine::Object::Destroy(built.root);
                        }
                    }
                }
            }
        }
        if (shown && visual) {
            // Entered before the waits below, so if the routine is stopped during one of them, the
            // next run finds this object and does not build a second.
            state.mapObjectsDict->insert_or_assign(item->paramSname, visual);
            BaseMapObjectBehaviour* base = visual.Get();
            // The club gives a decoration its picture; it has no clips of its own to look for.
            base->muteAnimation = true;
            // The decoration's picture lies beside its template in the club's bundle.
            engine::GameObject* spriteObject =
                base->gameObject().FindChild(BaseMapObjectBehaviour::SPRITE_NAME);
            engine::SpriteRenderer* renderer =
                spriteObject != nullptr ? spriteObject->GetComponent<engine::SpriteRenderer>() : nullptr;
            // A renderer that already has a sprite is left alone, so later runs do not load the
            // picture again.
            if (renderer != nullptr && !renderer->sprite() && IsPlainName(item->objectOnMapName)) {
                auto picture = MainManagerSprites::LoadSpriteBaseAsync(
                    item->objectOnMapName, "Outmaps", engine::Ref<engine::SpriteRenderer>(renderer), kBundle,
                    false);
                co_await picture;
                if (!ticket.Current()) {
                    co_return;
                }
            }
            // Asked again because the object may have been destroyed while its picture was
            // loading.
            if (BaseMapObjectBehaviour* still = visual.Get()) {
                auto content = still->InitializeContent();
                co_await content;
                if (!ticket.Current()) {
                    co_return;
                }
            }
        } else {
            // Also reached when an item should show but could not be built. The empty entry makes
            // the next run try it again, and it replaces the old reference before the object is
            // destroyed.
            state.mapObjectsDict->insert_or_assign(item->paramSname, engine::Ref<BaseMapObjectBehaviour>());
            if (BaseMapObjectBehaviour* gone = visual.Get()) {
                engine::Object::Destroy(&gone->gameObject());
            }
        }
    }
}

// Shows a purchase in steps: place it, hide it, wait until the club window is gone, move the
// camera there, then reveal it with its effect. Each wait can outlast the objects involved, so
// they are looked up again afterwards.
engine::Routine CaptainsClubManager::PlaceItemCoroutine(ItemPtr itemData) {
    if (!itemData) {
        co_return;
    }
    engine::GameObject* container = ClubManagerParts::PlayerObjects();
    if (container == nullptr) {
        co_return;
    }
    // The whole placing, this item's template load included: a glide to a
    // decoration that is not there yet would show nothing.
    const unsigned generation = resetGeneration;
    // With no profile given, the run goes by isCollected, so the item must be marked as bought
    // before this routine starts. During a visit nothing is placed, and the routine ends at the
    // empty decoration below.
    engine::Routine place = PlaceItemsOnMap(engine::JSONNode(), engine::Ref<engine::GameObject>(container));
    co_await std::move(place);
    if (generation != resetGeneration) {
        // Reset meanwhile: the table now is another client's.
        co_return;
    }
    engine::Ref<BaseMapObjectBehaviour> decoration(PlacedObject(itemData->paramSname));
    if (!decoration) {
        co_return;
    }
    // Hidden at once, so that the player first sees it together with its effect and not behind the
    // closing window.
    decoration->gameObject().SetActive(false);
    decoration->completeEffectOffset = itemData->placeEffectOffset;
    // Bounded by the window's own transitions: a close asked while it still
    // opens is asked again once it has opened.
    for (;;) {
        UIManager* ui = UIManager::Singleton();
        BaseUIBehaviour* window = ui != nullptr ? ui->captainsClubUI.Get() : nullptr;
        if (window == nullptr || !window->isActive()) {
            break;
        }
        if (CaptainsClubUIBehaviour* club = CaptainsClubUIBehaviour::Current();
            club != nullptr && !window->isHiding()) {
            club->CloseWindow();
        }
        co_await engine::Wait::Frames(1);
    }
    // The same number drives the camera move and the wait, so at the default of 1 the decoration
    // appears after one second. Zero skips both; without a camera the wait still runs.
    if (itemData->placeToMapAnimationStartDelay > 0.f) {
        if (CameraManager* camera = CameraManager::Singleton()) {
            camera->StartMove(itemData->positionOnMap, nullptr, 0.f, itemData->placeToMapAnimationStartDelay,
                              1.f, false, 0.f, 1.f);
        }
        co_await engine::Wait::Seconds(itemData->placeToMapAnimationStartDelay);
    }
    if (BaseMapObjectBehaviour* shown = decoration.Get()) {
        shown->gameObject().SetActive(true);
        shown->CompleteEffectPlay();
    }
}

// --- records -----------------------------------------------------------------------------

CaptainsClubManager::Item::Item(const std::string& field, const engine::JSONNode& jsonNode,
                                bool isDataFromServer) {
    // Neither update method below reads this value from JSON, so both kinds of config leave it at
    // one second.
    placeToMapAnimationStartDelay = 1.0f;
    if (isDataFromServer) {
        UpdateParamsFromServer(field, jsonNode, true);
    } else {
        UpdateParamsFromBundle(field, jsonNode, true);
    }
}

void CaptainsClubManager::Item::UpdateParamsFromServer(const std::string& field,
                                                       const engine::JSONNode& jsonNode, bool force) {
    if (force || paramSname != field) {
        paramSname = field;
    }
    // "cost" decides whether the entry counts at all: one holding just a "sort" of 5 changes
    // neither the order nor the flag.
    if (jsonNode.IsObject() && jsonNode["cost"].Exists()) {
        sortOrder = JSONUtilities::GetIntFromJson(jsonNode, "sort", sortOrder);
        pointsToBuy = JSONUtilities::GetIntFromJson(jsonNode, "cost", pointsToBuy);
        isInitedDataFromServer = true;
    }
}

void CaptainsClubManager::Item::UpdateParamsFromBundle(const std::string& field,
                                                       const engine::JSONNode& jsonNode, bool force) {
    if (force || paramSname != field) {
        paramSname = field;
    }
    if (!jsonNode.IsObject()) {
        return;
    }
    // Each field falls back to its present value, so an update with fewer fields keeps what an
    // earlier one gave.
    positionOnMap = JSONUtilities::GetVector3FromJson(jsonNode, "position_on_map", positionOnMap);
    const engine::JSONNode window = jsonNode["position_in_window"];
    if (window.IsObject()) {
        spineElementConfig = window;
    }
    if (jsonNode["prefab_name"].IsString()) {
        prefabName = jsonNode["prefab_name"].Value();
    }
    if (jsonNode["object_name"].IsString()) {
        objectOnMapName = jsonNode["object_name"].Value();
    }
    placeEffectOffset = JSONUtilities::GetVector3FromJson(jsonNode, "place_effect_offset", placeEffectOffset);
    // Follows the object name, so it has to come after "object_name" has been read.
    rewardSname = objectOnMapName;
    // Set for any JSON object, even one with no fields, so such an entry still joins the list.
    isInitedDataFromBundle = true;
}

void CaptainsClubManager::Item::UpdateFromProfile(const engine::JSONNode& coop) {
    const engine::JSONNode value = coop["captainclub"][paramSname];
    // A number decides: 1 or more means bought, 0 takes the mark away. If there is none, the
    // current mark stays, so an answer that leaves the item out does not undo a purchase.
    const int bought = value.IsNumber() ? value.AsInt() : (isCollected ? 1 : 0);
    isCollected = bought > 0;
}

void CaptainsClubManager::Item::OnBuyItem(const engine::JSONNode& /*jsonNode*/) {
    // Set before the routine starts, because the placing run reads this flag to decide whether the
    // item shows. The routine then gets a shared pointer that keeps the item alive through a reset
    // of the list.
    isCollected = true;
    if (MainManager* root = MainManager::Singleton()) {
        // On the root object: the glide outlives the club window.
        root->StartRoutine(PlaceItemCoroutine(weak_from_this().lock()));
    }
}

// Items are bought in list order: with 100 points, one that costs 80 is still refused while any
// item ahead of it is unbought.
bool CaptainsClubManager::Item::canCollect() const {
    return !isCollected && CaptainsClubManager::pointsCount >= pointsToBuy &&
           CaptainsClubManager::IsPrevCollected(*this);
}

// "sort" decides first and the price only breaks ties: sort 1 at 50 points comes before sort 2 at
// 10. Two items equal in both give false either way round, as the sort requires of its comparison.
bool CaptainsClubManager::Item::CompareItems(const Item& item1, const Item& item2) {
    if (item1.sortOrder != item2.sortOrder) {
        return item1.sortOrder < item2.sortOrder;
    }
    return item1.pointsToBuy < item2.pointsToBuy;
}

CaptainsClubManager::CaptainsClubMapObjectData::CaptainsClubMapObjectData(const engine::JSONNode& jsonNode) {
    UpdateParams(jsonNode);
}

void CaptainsClubManager::CaptainsClubMapObjectData::UpdateParams(const engine::JSONNode& jsonNode) {
    if (!jsonNode.IsObject()) {
        return;
    }
    positionOnMap = JSONUtilities::GetVector3FromJson(jsonNode, "position_on_map", positionOnMap);
    rotated = JSONUtilities::GetBoolFromJson(jsonNode, "rotated", rotated);
}

void CaptainsClubManager::CaptainsClubMapObjectData::ApplyParamsToMapObject(
    BaseMapObjectBehaviour* mapObject) const {
    if (mapObject == nullptr) {
        return;
    }
    // The visual component sits on the building's own object, the root of
    // its template; its parent is the map's container of fixed objects.
    engine::Transform* transform = engine::Transform::Of(mapObject->gameObject());
    engine::Vector3 euler = transform->localEulerAngles();
    // Only the x angle is replaced, which is why the angles are read first; y and z keep their
    // values. The angle is set outright and not added to, so applying the data twice gives the
    // same result as once.
    euler.x = rotated ? -1.f : 1.f;
    transform->SetLocalEulerAngles(euler);
    transform->SetLocalPosition(positionOnMap);
}

// A title or description that is not a string is skipped, but the chapter still takes up a page,
// since the caller adds one for each array element.
CaptainsClubManager::HelpChapterInfo::HelpChapterInfo(const engine::JSONNode& jsonNode) {
    if (jsonNode["title"].IsString()) {
        localeTitle = jsonNode["title"].Value();
    }
    if (jsonNode["desc"].IsString()) {
        localeDesc = jsonNode["desc"].Value();
    }
}
