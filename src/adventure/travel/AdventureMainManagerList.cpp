// The adventure list, built on the farm from the two metas, the built-in
// list and the bundle list.
#include "src/adventure/travel/AdventureMainManager.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/story/AdventureCollections.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureCompleteBonus.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/ui/AdventurePickUI.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/Bundle.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace Adventures {

// --- loading ------------------------------------------------------------------------------------

void AdventureMainManager::LoadParams() {
    // The flags of the farm's flagpole come with the collections' configuration.
    AdventureCollections::LoadConfig();
    // The dictionary is emptied only here on the way to a new list: InitParams clears the two
    // vectors itself but adds to the dictionary. Until it has run, FindInfo answers null for every
    // id.
    adventureInfoDict.clear();
    adventureInfos.clear();
    adventureEventInfos.clear();
    // The load goes on after this returns. A caller that needs the finished list tests
    // isListLoaded or leaves a function in OnLoadParams.
    ExpeditionSceneSwitcher::StartKeptRoutine(LoadParamsRoutine());
}

namespace {

using MetaRequest = void (WWWManager::*)(WWWManager::Callback, WWWManager::Callback);

// One meta request: its answer lands in the class-level field and marks it
// loaded, unless a reset came between; in the island's scene a refusal
// answers as none.
void LoadMetaInto(MetaRequest request, engine::JSONNode* meta, bool* loaded, bool inScene) {
    *meta = engine::JSONNode();
    *loaded = false;
    // The two pointers lead to static fields whose addresses stay the same when a reset assigns a
    // new state over the old one. They cannot tell an old request from a new one, but the
    // generation can: the reset drops its last owner and this weak pointer expires.
    const std::weak_ptr<const bool> generation = AdventureMainManager::Generation();
    auto answered = [generation, meta, loaded](const engine::JSONNode& answer) {
        if (generation.expired()) {
            return;
        }
        *meta = answer;
        *loaded = true;
    };
    // Left empty on the farm, where a refused request is sent again and so needs no answer of its
    // own.
    WWWManager::Callback refused;
    if (inScene) {
        // A refusal still sets the loaded flag, with a none node as the answer. Otherwise a
        // start-up waiting on the flag would never go on.
        refused = [answered](const engine::JSONNode&) { answered(engine::JSONNode()); };
    }
    (WWWManager::Singleton().*request)(answered, std::move(refused));
}

}  // namespace

void AdventureMainManager::LoadAdventureMeta(bool inScene) {
    LoadMetaInto(&WWWManager::LoadAdventureMeta, &jsonAdventureMeta, &jsonAdventureMetaLoaded, inScene);
}

void AdventureMainManager::LoadAdventureEventMeta(bool inScene) {
    LoadMetaInto(&WWWManager::LoadAdventureEventMeta, &jsonAdventureEventMeta, &jsonAdventureEventMetaLoaded, inScene);
}

engine::Routine AdventureMainManager::LoadParamsRoutine() {
    // Taken before the first wait, so that a reset during the wait can be noticed after it.
    const std::weak_ptr<const bool> generation = Generation();
    LoadAdventureMeta();
    LoadAdventureEventMeta();
    // The wait below covers the two metas alone; the list is built whether or not the competitions
    // have answered.
    AdventureCompetitionEventManager::LoadEventsFromServer();
    // The requests are sent again until they are answered.
    co_await engine::WaitUntil([] { return jsonAdventureMetaLoaded && jsonAdventureEventMetaLoaded; });
    // A reset clears both flags, but a newer load sets them again and would wake this routine too.
    // Without the test, both loads would build the list.
    if (generation.expired()) {
        co_return;
    }
    auto callback = LoadParamsCallback(jsonAdventureMeta, jsonAdventureEventMeta);
    co_await std::move(callback);
}

engine::Task<engine::JSONNode> AdventureMainManager::LoadBundlesList() {
    auto download = WWWManager::Singleton().LoadAssetBundleAdventure();
    engine::JSONNode list = co_await std::move(download);
    // Whatever is not an object, be it a none node or an array, counts as no list.
    if (!list.IsObject()) {
        list = WWWManager::LoadAdventureBundlesLocal();
    }
    co_return list;
}

std::vector<MainManager::BundlePtr> AdventureMainManager::GetGlobalBundles() {
    const std::optional<std::string> text =
        AdventureBundleManager::LoadAsset("TextAssets/adventure_params", ".txt", false);
    std::vector<MainManager::BundlePtr> list;
    // A missing asset gives an empty list, not a failure, and the load goes on.
    if (!text) {
        return list;
    }
    for (const auto& [unused, entry] : engine::JSONNode::Parse(*text)["bundles"].Children()) {
        if (!entry.IsObject()) {
            continue;
        }
        // An entry that yields no record is left out, so the result may be shorter than the JSON
        // array.
        if (auto record = MainManager::Bundle::GetBundleFromJSON(entry)) {
            list.push_back(std::move(record));
        }
    }
    return list;
}

engine::Routine AdventureMainManager::LoadParamsCallback(engine::JSONNode node, engine::JSONNode nodeEvent) {
    const std::weak_ptr<const bool> generation = Generation();
    // Both answers are cached before they are checked, so a none answer replaces the meta of an
    // earlier load, and HasCachedMetaData and GetKey then act as if none had come.
    cachedMetaData = node;
    cachedEventMetaData = nodeEvent;
    // Only the campaign meta is required. Without it isListLoaded keeps its value and OnLoadParams
    // stays in place for the next load; a missing timed meta merely leaves the timed list empty.
    if (!node.IsObject()) {
        engine::Log::Warning("The adventure meta did not arrive; the adventure list stays unloaded");
        co_return;
    }
    ProfileManager::UpdateData(node);
    AdventureBundleManager::InitGlobalBundles(GetGlobalBundles());
    cachedPickListData = WWWManager::LoadAdventureListLocal();
    {
        auto bundles = LoadBundlesList();
        cachedBundlesListData = co_await std::move(bundles);
    }
    // The download above suspends this routine, so a reset may have come in between; the list must
    // then not be built into the new state.
    if (generation.expired()) {
        co_return;
    }
    AdventureCameraManager::InitStaticParams(node);
    AdventureInputManager::InitStaticParams(node);
    AdventureCompleteBonus::ParseBonusCost(node["materials"],
                                           nodeEvent.IsObject() ? nodeEvent["materials"] : engine::JSONNode());
    {
        // A none node has no children, so InitParams' timed loop simply does not run.
        const engine::JSONNode timedAdventures = nodeEvent.IsObject() ? nodeEvent["adventures"] : engine::JSONNode();
        auto lists = AdventureInfo::InitParams(node["adventures"], timedAdventures, cachedPickListData,
                                               cachedBundlesListData);
        // Runs on by itself; its part up to the configuration requests is done on return.
        ExpeditionSceneSwitcher::StartKeptRoutine(std::move(lists));
    }
    AdventureMapObjectsManager::InitStaticParams(cachedPickListData);
    ProfileManager::SetAdventureData(node);
    if (const engine::JSONNode settings = node["settings"]; settings.Exists()) {
        // Each setting is read only when its key is there. A missing key leaves the default or the
        // value of an earlier load, where reading it regardless would store a zero.
        if (settings.HasKey("adventure_close_time")) {
            MAX_TIMESTAMP_DIFF = settings["adventure_close_time"].AsInt();
        }
        if (settings.HasKey("adventure_btn_anim_interval")) {
            ADVENTURE_BTN_ANIM_INTERVAL = settings["adventure_btn_anim_interval"].AsFloat();
        }
        if (settings.HasKey("adventure_btn_anim_repeat_count")) {
            ADVENTURE_BTN_ANIM_REPEAT_COUNT = settings["adventure_btn_anim_repeat_count"].AsInt();
        }
        AdventurePickUI::InitStaticParams(settings);
    }
    AdventureLocalizationManager::ParseMetasLocalization(node, nodeEvent);
    // Correct already at this point, although InitParams may still be waiting: it fills both lists
    // before its first wait, and only the backpacks come later.
    isListLoaded = true;
    PickAdventureUIBehaviour::OnLoadParamsFired() = true;
    ReadCollections(node);
    SelectCurrentEventAdventure();
    if (OnLoadParams) {
        // Moved out and cleared before the call, so the function runs once and may itself leave a
        // new one for the next load. The assignment of null is needed because a moved-from
        // std::function has no specified content.
        auto once = std::move(OnLoadParams);
        OnLoadParams = nullptr;
        once();
    }
    InitTutorialConfig();
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        // The compass opens once the list is in, and its badge counts the new island.
        hud->UpdateAdventureButton();
        hud->UpdateAdventureIndicator();
    }
    if (TutorialManager::Singleton() != nullptr) {
        TutorialManager::TryStartAdventureReachLevelTutorial();
        TutorialManager::TryStartAdventureCollectionsTutorial();
    }
}

// Works in passes. The built-in list gives the dictionary one campaign entry per id, the campaign
// meta then picks and orders those that go into adventureInfos, and the timed meta adds entries of
// its own. After that, the next campaign island and the timed adventure on offer are chosen and
// their configurations fetched. A built-in island the campaign meta does not name stays in the
// dictionary alone.
engine::Routine AdventureInfo::InitParams(engine::JSONNode server, engine::JSONNode server_event,
                                          engine::JSONNode local, engine::JSONNode bundles) {
    using M = AdventureMainManager;
    const std::weak_ptr<const bool> generation = M::Generation();
    // The groups may sit under "adventure_list" or be the node itself.
    const engine::JSONNode groups = local.HasKey("adventure_list") ? local["adventure_list"] : local;
    std::set<std::string, std::less<>> notReady;
    if (local.IsObject()) {
        for (const auto& [unused, id] : local["not_ready"].Children()) {
            notReady.insert(id.Value());
        }
    }
    for (const auto& [unused, group] : groups.Children()) {
        const std::string title = group["title"].Value();
        for (const auto& [unused2, idNode] : group["adventures"].Children()) {
            const std::string id = idNode.Value();
            if (id.empty()) {
                continue;
            }
            auto info = std::make_shared<AdventureInfo>(id, notReady.count(id) > 0, M::BundlesOf(bundles, id),
                                                        AdventureType::Default);
            info->groupName = title;
            // An id named in two groups ends with the entry, and so the title, of the later one.
            M::adventureInfoDict[id] = std::move(info);
        }
    }
    // Emptied here as well as in LoadParams, so places count from 1 however often the list is
    // built.
    M::adventureInfos.clear();
    M::adventureEventInfos.clear();

    std::shared_ptr<AdventureInfo> nextCampaign;
    for (const auto& [unused, element] : server.Children()) {
        const std::shared_ptr<AdventureInfo> info = M::FindInfo(element["id"].Value());
        // Ids the built-in list does not name are islands this client cannot show.
        if (!info || info->adventureType != AdventureType::Default) {
            // A skipped element takes no place: if the second of three is unknown, the third gets
            // index 2.
            continue;
        }
        info->level = element["level"].AsInt();
        info->completed = element["completed"].AsBool();
        info->completedTimestamp = element["completed_ts"].AsInt();
        M::adventureInfos.push_back(info);
        // Read after the push, which makes the place 1-based.
        info->indexInList = static_cast<int>(M::adventureInfos.size());
        // Unlike IsAdventureToPlay, this does not pass over islands under construction: the first
        // uncompleted one is taken even if it is not ready yet.
        if (!nextCampaign && !info->completed) {
            nextCampaign = info;
        }
    }

    std::shared_ptr<AdventureInfo> chosenTimed;
    const double now = TimeManager::time();
    for (const auto& [unused, element] : server_event.Children()) {
        if (!element.IsObject() || !element.HasKey("id")) {
            continue;
        }
        const std::string id = element["id"].Value();
        auto info = std::make_shared<AdventureInfo>(id, false, M::BundlesOf(bundles, id), AdventureType::TimeLimited);
        // Replaces a campaign entry of the same id in the dictionary. If the campaign loop has
        // already listed that entry, adventureInfos still holds it.
        M::adventureInfoDict[id] = info;
        info->UpdateEventInfo(element);
        M::adventureEventInfos.push_back(info);
        info->indexInList = static_cast<int>(M::adventureEventInfos.size());
        // A completed adventure keeps its place in the timed list but is neither offered nor asked
        // for its backpack.
        if (info->completed) {
            continue;
        }
        // True while the player's window is open or has not been opened yet. With now at 1000, a
        // window of 500 to 1500 is running and a start of 0 is still to come, so both can be
        // chosen; a window of 500 to 900 is over and goes to the else branch.
        if (static_cast<double>(info->ts_end) > now || info->ts_start <= 0) {
            // Equal levels keep the earlier one.
            if (!chosenTimed || info->level < chosenTimed->level) {
                // The lowest level wins: of levels 12, 8 and 8, the second adventure is chosen.
                chosenTimed = info;
            }
        } else {
            // Started, ended and not finished: its backpack tells whether it still counts.
            ExpeditionSceneSwitcher::StartKeptRoutine(info->LoadInventory());
        }
    }

    // Set before the waits below, so both are known as soon as the lists are. Either may be null.
    M::lastAdventureInfo = nextCampaign;
    M::lastAdventureEventInfo = chosenTimed;
    // With nothing left to play, no backpack is needed, so the items, icons and configurations are
    // not loaded.
    if (!nextCampaign && !chosenTimed) {
        co_return;
    }
    // Taken from the cached metas because this routine is handed only their "adventures" lists.
    AdventureInventory::LoadItems(M::cachedMetaData["materials"], M::cachedEventMetaData["materials"]);
    std::vector<MainManager::BundlePtr> atHand;
    for (const auto& info : {nextCampaign, chosenTimed}) {
        if (info) {
            atHand.insert(atHand.end(), info->bundleList.begin(), info->bundleList.end());
        }
    }
    AdventureBundleManager::InitAdventureInfo(std::move(atHand));
    // Not waited for: the configurations may arrive before the icons or after them, which is why
    // InitializeConfig looks at the icons' flag.
    AdventureBundleManager::StartLoadAdventureIconsAssetBundle([] { AdventureMainManager::CheckAnnounce(); });

    // Both configurations are asked for at once.
    std::optional<engine::Task<engine::JSONNode>> campaignLoad;
    std::optional<engine::Task<engine::JSONNode>> timedLoad;
    if (nextCampaign) {
        // Created here but awaited only after the timed one exists too, so the two loads overlap.
        // With answers after 2 and 3 seconds the wait is about 3, not 5.
        campaignLoad.emplace(WWWManager::Singleton().LoadAdventureConfigAsync(nextCampaign->id));
    }
    if (chosenTimed) {
        timedLoad.emplace(WWWManager::Singleton().LoadAdventureEventConfigAsync(chosenTimed->id));
    }
    engine::JSONNode campaignAnswer;
    engine::JSONNode timedAnswer;
    if (campaignLoad) {
        campaignAnswer = co_await std::move(*campaignLoad);
    }
    if (timedLoad) {
        timedAnswer = co_await std::move(*timedLoad);
    }
    // InitializeConfig finds islands by id in the current dictionary, so an answer from before a
    // reset could otherwise fill a backpack of the new list.
    if (generation.expired()) {
        co_return;
    }
    InitializeConfig(campaignAnswer, timedAnswer);
}

void AdventureInfo::InitializeConfig(const engine::JSONNode& node, const engine::JSONNode& nodeEvent) {
    bool any = false;
    for (const engine::JSONNode* answer : {&node, &nodeEvent}) {
        // A none answer, whether refused or never asked for, has no "data" and is passed over. The
        // campaign answer is read first, then the timed one.
        const engine::JSONNode data = (*answer)["data"];
        if (!data.Exists()) {
            continue;
        }
        any = true;
        LoadConfigProgress(data);
    }
    // Runs once after both answers, not once per island, and only if at least one brought data and
    // the icons are in.
    if (any && AdventureBundleManager::isAdventureIconsAssetBundleLoaded) {
        AdventureRepairManager::CheckCollected();
    }
}

void AdventureInfo::LoadConfigProgress(const engine::JSONNode& data) {
    const engine::JSONNode progress = data["progress"];
    // The backpack goes to the island the answer itself names, not to the one that was asked for.
    // A missing progress node passes none nodes on to both calls.
    AdventureInventory::LoadDataInventory(progress["backpack"], data["id"].Value());
    AdventureRepairManager::SetData(progress["objects_shortcut"]);
}

void AdventureMainManager::ReadCollections(const engine::JSONNode& meta) {
    // The object is made once and read again on later loads, so code that shares it keeps seeing
    // the current collections.
    if (!adventureCollections) {
        adventureCollections = std::make_shared<AdventureCollections>();
    }
    adventureCollections->UpdateStaticServerParams(meta["collections"]);
    adventureCollections->InitConfigFromBundle();
    adventureCollections->UpdateDynamicParams(meta["collections_progress"]);
}

// --- reading ------------------------------------------------------------------------------------

int AdventureMainManager::AdventureAvailableLevel() {
    // Both tests are needed: LoadParams empties the list without touching isListLoaded, and
    // front() on an empty vector is undefined.
    if (isListLoaded && !adventureInfos.empty()) {
        return adventureInfos.front()->level;
    }
    return availableLevelFromSettings;
}

int AdventureMainManager::GetNewAvailableAdventuresCount() {
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    for (const AdventureInfoPtr& info : adventureInfos) {
        if (info->completed) {
            continue;
        }
        // The first island still to play decides alone.
        const bool seen = user != nullptr && info->id == user->last_new_adventure_in_indicator;
        // With A completed, B under construction and C open, the answer is 0: B decides, and C is
        // not looked at. Without a user record the island counts as not seen.
        return !seen && !info->isUnderConstruction ? 1 : 0;
    }
    return 0;
}

void AdventureMainManager::TrySaveLastViewewAdventure(std::optional<std::string> id) {
    // Without an id, the first campaign island that is neither completed nor under construction is
    // taken. If there is none, nothing is saved.
    if (!id) {
        for (const AdventureInfoPtr& info : adventureInfos) {
            if (!info->completed && !info->isUnderConstruction) {
                id = info->id;
                break;
            }
        }
        if (!id) {
            return;
        }
    }
    MainManager::UserInfo* user = MainManager::myUserInfo.get();
    if (user == nullptr) {
        return;
    }
    // Timed ids have a field of their own, so looking at a timed adventure does not mark the
    // campaign island as seen.
    std::string& field =
        IsLimitedId(*id) ? user->last_new_event_adventure_in_indicator : user->last_new_adventure_in_indicator;
    // An id already stored ends here, so opening the same window again sends no request.
    if (field == *id) {
        return;
    }
    field = *id;
    WWWManager::Singleton().SendUser();
    // Comes after the field is written, because GetNewAvailableAdventuresCount compares against
    // it.
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateAdventureIndicator();
    }
}

std::string AdventureMainManager::GetKey() {
    // The client holds no key of its own: the server sends it split in two.
    if (!cachedMetaData.IsObject()) {
        return {};
    }
    std::string key = cachedMetaData["_tkn"].ToString() + cachedMetaData["_bzn"].ToString();
    // Removes the quotes and backslashes of JSON text, wherever they stand: "ab" and "cd", each
    // with its quotes, join to abcd.
    key.erase(std::remove_if(key.begin(), key.end(), [](char c) { return c == '"' || c == '\\'; }), key.end());
    return key;
}

int AdventureInfo::CompletedAdventureCount() {
    const auto& list = AdventureMainManager::adventureInfos;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const std::shared_ptr<AdventureInfo>& info) {
        // A completion time counts even when the completed flag is false, so the result can exceed
        // the number of islands marked completed.
        return info->completed || info->completedTimestamp > 0;
    }));
}

std::map<std::string, AdventureInventory::InventoryItem>* AdventureInfo::GetInventory(const std::string& id) {
    if (id.empty()) {
        return nullptr;
    }
    const auto info = AdventureMainManager::FindInfo(id);
    // The map belongs to the island's entry and can be changed through this pointer. It must not
    // be kept across LoadParams, which drops the list's hold on the entry and may free it.
    return info != nullptr ? &info->inventoryItems : nullptr;
}

}  // namespace Adventures
