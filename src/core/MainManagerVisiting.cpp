// Visiting another farm and the way home. The farm scene stays: the map
// objects of the own farm give way to the visited farm's, and on the way home
// the own farm is asked for again and rebuilt. Each step runs as a routine
// whose handle the manager keeps, so that a newer visit, the way home or the
// error window's reset can stop whatever is still running.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/NeighbourSettings.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/social/PlayerUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerAssets.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ReceivedUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr const char* kNeighborMapAsset = "TextAssets/neighbor_map";

HudUIBehaviour* Hud() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

MessageDialogUIBehaviour* TravelWindow() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->visitingUI.Get() : nullptr;
}

int NeighbourLevel() { return MainManager::settings ? MainManager::settings->neighbour.virtual_neighbor_lvl : 0; }

void StopSounds() {
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StopPlay();
    }
}

// The travel window: a header only, no buttons, no curtain.
void ShowTravelWindow(const std::string& headerKey) {
    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* window = TravelWindow();
    if (ui == nullptr || window == nullptr) {
        return;
    }
    window->Set(LocalizationManager::GetText(headerKey), {}, {}, {}, {}, {}, {}, false, {}, {}, 44, false);
    ui->Show(window->gameObject().name());
}

void HideTravelWindow() {
    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* window = TravelWindow();
    if (ui == nullptr || window == nullptr) {
        return;
    }
    // Waiting requests go; the shown (or showing) window closes.
    ui->RemoveWindow(window->gameObject().name());
    if (window->gameObject().activeInHierarchy()) {
        window->Hide();
    }
}

// The general message dialog with one text and the OK button.
void ShowRefusal(const std::string& text) {
    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogUI.Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    dialog->Set({}, text, LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"), {}, {}, {}, {}, true, {}, {},
                44, false);
    ui->Show(dialog->gameObject().name());
}

// The visited player's avatar on the HUD's player card, or null while the
// card has none.
const engine::RawImage* VisitedAvatar() {
    const HudUIBehaviour* hud = Hud();
    const PlayerUIBehaviour* card =
        hud != nullptr && hud->playerUI ? hud->playerUI->GetComponent<PlayerUIBehaviour>() : nullptr;
    return card != nullptr ? card->icon.Get() : nullptr;
}

// Entry 0 is credited, entry 1 carries the experience; a shorter list pays
// what it holds.
void PayVisitReward(const std::vector<MainManager::Item>& rewards) {
    if (rewards.empty()) {
        return;
    }
    if (rewards.size() > 1) {
        ProfileManager::SetXp(ProfileManager::xp() + rewards[1].amount());
    }
    ProfileManager::AddItem(rewards[0]);
    UIManager* ui = UIManager::Singleton();
    if (ReceivedUIBehaviour* window = ui != nullptr ? ui->rewardUI.Get() : nullptr) {
        window->Set(rewards, LocalizationManager::GetText("HELP_TO_FRIEND_BONUS_WINDOW_TITLE"),
                    LocalizationManager::GetText("HELP_TO_FRIEND_BONUS_WINDOW_DESC"),
                    LocalizationManager::GetText("HELP_TO_FRIEND_BONUS_WINDOW_BUTTON_TAKE"), VisitedAvatar(), true, {},
                    RateTheGameUIBehaviour::TriggerType::None);
    }
}

// The visited player's name for the refusal text: the neighbours' record,
// else the name the visit answer gave, else the uid.
std::string VisitedName(const MainManager& main) {
    for (const auto& neighbour : SocialUIBehaviour::m_NeighboursUserDatas()) {
        if (neighbour && neighbour->uid() == main.visiting_uid && !neighbour->username().empty()) {
            return neighbour->username();
        }
    }
    return main.visitingName.empty() ? main.visiting_uid : main.visitingName;
}

// The walkers of the own farm follow the mode.
void CheckWalkers() {
    if (ChefBehaviour* chef = ChefBehaviour::Instance()) {
        chef->CheckChefIsActive();
    }
    BalloonSellerBehaviour::CheckBalloonSellerIsActive();
    PostmanBehaviour::CheckVisible();
}

// Starts one pass of a map as the manager's running placement.
enum class Pass { Whole, Visible, Invisible };
engine::RoutineHandle StartPass(MainManager& main, const MapObjectsManager::Data& data, Pass pass) {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    if (map == nullptr) {
        return {};
    }
    engine::Routine routine = pass == Pass::Invisible ? map->PlaceMapObjectsInvisible(data)
                              : pass == Pass::Visible ? map->PlaceMapObjectsVisible(data)
                                                      : map->PlaceMapObjects(data);
    main.PlaceMapObjectsCoroutine = main.StartRoutine(std::move(routine));
    return main.PlaceMapObjectsCoroutine;
}

// The pass ended (finished, or stopped by a newer visit or way home).
void EndPass(engine::Ref<MainManager>& self, engine::RoutineHandle handle) {
    if (MainManager* main = self.Get(); main != nullptr && main->PlaceMapObjectsCoroutine == handle) {
        main->PlaceMapObjectsCoroutine = {};
    }
}

// Runs one pass as the manager's running placement and waits for it to end;
// the data is copied into the pass before the first wait.
engine::Routine RunPass(engine::Ref<MainManager> self, const MapObjectsManager::Data& data, Pass pass) {
    MainManager* main = self.Get();
    if (main == nullptr) {
        co_return;
    }
    const engine::RoutineHandle handle = StartPass(*main, data, pass);
    {
        engine::Wait wait = engine::WaitForRoutine(handle);
        co_await wait;
    }
    EndPass(self, handle);
}

void StopHeld(MainManager& main, engine::RoutineHandle& handle) {
    if (handle.IsValid()) {
        main.StopRoutine(handle);
        handle = {};
    }
}

void StopPlacement(MainManager& main) {
    StopHeld(main, main.PlaceMapObjectsCoroutine);
    MapObjectsManager::StopPlaceMapObjectsInvisible();
}

// The trees of the visited map, in order: the whole map's, or both halves
// of a split one.
std::vector<const TreeBehaviour::Data*> TreesOf(const MapObjectsManager::Data& mapData) {
    std::vector<const TreeBehaviour::Data*> trees;
    const auto add = [&trees](const std::optional<MapObjectsManager::PlayerObjects>& objects) {
        if (objects) {
            for (const TreeBehaviour::Data& tree : objects->trees) {
                trees.push_back(&tree);
            }
        }
    };
    if (mapData.player_objects) {
        add(mapData.player_objects);
    } else if (mapData.player_objects_visible && mapData.player_objects_invisible) {
        add(mapData.player_objects_visible);
        add(mapData.player_objects_invisible);
    }
    return trees;
}

// A chat help's target: the tree it names when it stands on this map (the
// item id is then not used, found or not), else the item's guidance.
void ProcessVisitingHelp(const MapObjectsManager::Data& mapData) {
    std::uint64_t& helpSID = CoopChatUIBehaviour::helpSID;
    std::string& helpID = CoopChatUIBehaviour::helpID;
    if (helpSID != 0) {
        const std::string wanted = std::to_string(helpSID);
        const auto& keys = WWWManager::Singleton().map_id_server_id;
        for (const TreeBehaviour::Data* tree : TreesOf(mapData)) {
            const auto key = keys.find(tree->tile.map_id);
            if (key != keys.end() && key->second == wanted) {
                TutorialManager::ShowHelpFromChat(tree->tile.map_id,
                                                  TerrainManager::GetPosition({tree->tile.x, tree->tile.y}));
                break;
            }
        }
    } else if (!helpID.empty()) {
        TutorialManager::ShowHelp(helpID);
    }
    helpID.clear();
    helpSID = 0;
}

// The visit energy from the answer's helps of the current period.
int VisitEnergyOf(const engine::JSONNode& answer, double& startTs) {
    const int energyMax = HudUIBehaviour::EnergyMax();
    const int delay = HudUIBehaviour::Delay();
    int energy = energyMax;
    startTs = 0;
    const engine::JSONNode all = answer["profile"]["fhelp"]["all"];
    if (all.Exists() && !all.IsNull()) {
        const int count = all["count"].Exists() ? all["count"].AsInt() : 0;
        startTs = all["start_ts"].Exists() ? all["start_ts"].AsDouble() : 0.0;
        if (startTs > 0 && startTs + delay > TimeManager::currentTime()) {
            energy = count < 0 || count > energyMax ? 0 : energyMax - count;
        }
    }
    return energy;
}

// The visited farm's document: the virtual neighbour's own one while its
// visit loads, else the answer.
engine::JSONNode VisitedDocument(const MainManager& main, const engine::JSONNode& answer) {
    return main.visitingVirtualNeighbor() && main.m_JsonNodeTemp ? *main.m_JsonNodeTemp : answer;
}

// Asks for the visited farm; a late answer of a visit that was replaced or
// ended is dropped.
void LoadVisited(engine::Ref<MainManager> self, const std::string& uid, engine::CancellationToken token) {
    WWWManager::Singleton().LoadVisited(uid, [self, token](const engine::JSONNode& answer) {
        MainManager* target = self.Get();
        if (target != nullptr && !token.IsCancellationRequested()) {
            target->StartVisitingPlayerHandler(answer);
        }
    });
}

// Builds the visited farm: the visible half first, the rest behind the open
// travel window's back once the player can look around.
engine::Routine StartVisitingPlayerHandlerByFrame(engine::Ref<MainManager> self, MapObjectsManager::Data mapData,
                                                  engine::JSONNode answer) {
    MainManager* main = self.Get();
    if (main == nullptr) {
        co_return;
    }
    const bool split = main->splitPlace;
    main->visitedFarmPlaced = true;
    {
        engine::Routine pass = RunPass(self, mapData, split ? Pass::Visible : Pass::Whole);
        co_await std::move(pass);
    }
    main = self.Get();
    if (main == nullptr) {
        co_return;
    }
    ShipOrdersBehaviour::LoadDataHandler(answer);
    StorageBehaviour::SetFills();
    const engine::JSONNode document = VisitedDocument(*main, answer);
    main->visitingRewards = MainManager::Item::ParserArray(document["bonus"], "sname", "count");
    if (const engine::JSONNode name = document["FriendProfile"]["farm_name"]; name.Exists() && !name.IsNull()) {
        main->visitingName = name.Value();
    }
    HudUIBehaviour* hud = Hud();
    if (hud != nullptr) {
        if (PlayerUIBehaviour* card =
                hud->playerUI ? hud->playerUI->GetComponent<PlayerUIBehaviour>() : nullptr) {
            card->Set(main->visitingVirtualNeighbor() ? engine::JSONNode() : document["FriendProfile"]);
        }
    }
    // The card told the owner's co-op record; the house shows its logo.
    if (CoopHouseBehaviour* house = CoopHouseBehaviour::House()) {
        house->UpdateHouseState();
    }
    double startTs = 0;
    const int energy = VisitEnergyOf(answer, startTs);
    HudUIBehaviour::SetVisitEnergyStartTime(startTs);
    HudUIBehaviour::energy(energy);
    if (hud != nullptr) {
        hud->UpdateButtonsVisibility();
    }
    CheckWalkers();
    // The visited player's decorations, not the own ones.
    CaptainsClubManager::PlaceItemsOnMap(document["FriendProfile"]);
    main->isLoading = false;
    if (CoopHouseBehaviour::isInfoInited()) {
        CoopHouseBehaviour::Info::SetTaskVisitCoopMember();
    }
    MainManager::SortAll();
    HideTravelWindow();
    ProcessVisitingHelp(mapData);
    OutmapAdventureCollections::UpdateFlagFromServer(answer);
    main->m_JsonNodeTemp.reset();
    if (split) {
        engine::Routine pass = RunPass(self, mapData, Pass::Invisible);
        co_await std::move(pass);
        main = self.Get();
        if (main == nullptr) {
            co_return;
        }
        SocialUIBehaviour::UpdateMark();
    }
    main->m_JsonNodeVisitingData.reset();
    main->visitingRoutine = {};
}

// Loads the visited farm: the request, the start bundles, the answer; then
// hands over to the building routine. The token is looked at after each wait.
engine::Routine StartVisitingPlayerDelayed(engine::Ref<MainManager> self, engine::CancellationToken token) {
    MainManager* main = self.Get();
    if (main == nullptr) {
        co_return;
    }
    main->m_JsonNodeVisitingData.reset();
    if (main->visitingVirtualNeighbor()) {
        engine::JSONNode document;
        if (const auto asset = MainManagerAssetLoaders::LoadTextAsset(kNeighborMapAsset, ".html")) {
            document = engine::JSONNode::Parse(asset->text);
        }
        if (!document.IsObject()) {
            engine::Log::Warning("visit: the virtual neighbour's farm is missing or unreadable; it stands empty");
            document = engine::JSONNode::Object();
        }
        main->StartVisitingVirtualNeighborHandler(document);
    } else {
        LoadVisited(self, main->visiting_uid, token);
    }
    if (HudUIBehaviour* hud = Hud()) {
        hud->UpdateBaseHUDElements();
    }
    {
        // Waits are named: a temporary inside a co_await expression is not
        // safe with every compiler.
        engine::Wait wait =
            engine::WaitUntil([] { return MainManagerAssets::GetAssetsBundlesLoadingProgress(false) >= 0.999999f; });
        co_await wait;
    }
    if (token.IsCancellationRequested()) {
        co_return;
    }
    {
        engine::Wait wait = engine::WaitUntil([self] { return self.Get() == nullptr || self->m_JsonNodeVisitingData.has_value(); });
        co_await wait;
    }
    main = self.Get();
    if (main == nullptr || token.IsCancellationRequested()) {
        co_return;
    }
    const engine::JSONNode answer = *main->m_JsonNodeVisitingData;
    const engine::JSONNode document = VisitedDocument(*main, answer);
    MapObjectsManager::Data mapData(document, true, main->splitPlace);
    if (mapData.minRareAnimalsLevel != INT_MAX) {
        engine::Task<bool> preload = MainManagerAssetLoaders::PreloadPartitionBundleAsync("rare_animals", nullptr);
        {
            engine::Wait wait = engine::WaitUntil([&preload] { return preload.IsDone(); });
            co_await wait;
        }
    }
    main = self.Get();
    if (main == nullptr || token.IsCancellationRequested()) {
        co_return;
    }
    main->visitingRoutine = main->StartRoutine(StartVisitingPlayerHandlerByFrame(self, std::move(mapData), answer));
    main->cancellationTokenVisitingNeighbor.reset();
}

// Rebuilds the own farm from its fresh answer.
engine::Routine CancelVisitingPlayerHandlerByFrame(engine::Ref<MainManager> self, MapObjectsManager::Data mapData,
                                                   engine::JSONNode answer) {
    MainManager* main = self.Get();
    if (main == nullptr) {
        co_return;
    }
    const bool split = main->splitPlace;
    main->visitedFarmPlaced = false;
    {
        engine::Routine pass = RunPass(self, mapData, split ? Pass::Visible : Pass::Whole);
        co_await std::move(pass);
    }
    main = self.Get();
    if (main == nullptr) {
        co_return;
    }
    StorageBehaviour::SetFills();
    StopSounds();
    HudUIBehaviour* hud = Hud();
    if (hud != nullptr) {
        hud->UpdateButtonsVisibility();
    }
    MapObjectsManager::UpdateVisitors(answer);
    if (hud != nullptr) {
        hud->Initialize(answer, true);
    }
    // The rebuilt own farm made the balloon seller and the postman anew,
    // hidden and unbound: their kept records go back on them, or they would
    // stay off the farm with their HUD time frozen and their events no longer
    // counting collects and productions until the next start.
    BalloonSellerBehaviour::InitByStaticParams();
    PostmanBehaviour::InitByStaticParams();
    CheckWalkers();
    CaptainsClubManager::PlaceItemsOnMap(answer["profile"]);
    main->isLoading = false;
    MainManager::SortAll();
    const bool storybookWaits = TutorialManager::isStorybookCompleteInQueue;
    if (!storybookWaits) {
        HideTravelWindow();
    }
    if (split) {
        engine::Routine pass = RunPass(self, mapData, Pass::Invisible);
        co_await std::move(pass);
        main = self.Get();
        if (main == nullptr) {
            co_return;
        }
    }
    if (storybookWaits) {
        HideTravelWindow();
    }
    main->cancelVisitingSecondStepRoutine = {};
}

// Asks for the own farm and waits for it, then rebuilds it.
engine::Routine CancelVisitingPlayerDelayed(engine::Ref<MainManager> self, engine::CancellationToken token) {
    MainManager* main = self.Get();
    if (main == nullptr) {
        co_return;
    }
    main->m_JsonNodeVisitingData.reset();
    // A later visit or way home drops this one's answer.
    WWWManager::Singleton().LoadData([self, token](const engine::JSONNode& own) {
        if (MainManager* target = self.Get(); target != nullptr && !token.IsCancellationRequested()) {
            target->CancelVisitingPlayerHandler(own);
        }
    });
    if (HudUIBehaviour* hud = Hud()) {
        hud->UpdateNeighborMapHUDElements();
    }
    {
        engine::Wait wait = engine::WaitUntil([self] { return self.Get() == nullptr || self->m_JsonNodeVisitingData.has_value(); });
        co_await wait;
    }
    main = self.Get();
    if (main == nullptr) {
        co_return;
    }
    main->cancellationTokenVisitingNeighbor.reset();
    const engine::JSONNode answer = *main->m_JsonNodeVisitingData;
    MapObjectsManager::Data mapData(answer, false, main->splitPlace);
    main->cancelVisitingSecondStepRoutine =
        main->StartRoutine(CancelVisitingPlayerHandlerByFrame(self, std::move(mapData), answer));
    const engine::RoutineHandle second = main->cancelVisitingSecondStepRoutine;
    {
        engine::Wait wait = engine::WaitForRoutine(second);
        co_await wait;
    }
    if (MainManager* after = self.Get()) {
        after->m_JsonNodeVisitingData.reset();
        after->cancelVisitingRoutine = {};
    }
}

}  // namespace

bool MainManager::visitingVirtualNeighbor() const { return visiting_uid == WWWManager::VIRTUAL_NEIGHBOR_UID; }

bool MainManager::isVisitRunning() const {
    return cancellationTokenVisitingNeighbor != nullptr || visitingRoutine.IsValid() || cancelVisitingRoutine.IsValid() ||
           cancelVisitingSecondStepRoutine.IsValid();
}

bool MainManager::TryUse(const BaseMapObjectBehaviour* /*mapObjectBehaviour*/, bool ignoreEnergy) {
    MainManager* main = Singleton();
    const Visiting mode = main != nullptr ? main->visiting : Visiting::None;
    switch (mode) {
        case Visiting::None:
            return true;
        case Visiting::Player:
            return false;
        case Visiting::Coop:
        case Visiting::Friend:
            if (ignoreEnergy) {
                return true;
            }
            break;
    }
    if (mode == Visiting::Coop) {
        if (HudUIBehaviour::energy() <= 0) {
            ShowRefusal(LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NEIGHBOR"));
            return false;
        }
        // Decided before the counter moves: setting it may refill it at once.
        const bool lastUnit = HudUIBehaviour::energy() == 1;
        HudUIBehaviour::energy(HudUIBehaviour::energy() - 1);
        if (lastUnit) {
            PayVisitReward(main->visitingRewards);
        }
        return true;
    }
    const bool inCoop = CoopHouseBehaviour::data && CoopHouseBehaviour::data->HasCoop();
    ShowRefusal(inCoop ? LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_CANT_HELP_OTHER_COOP",
                                                      VisitedName(*main))
                       : LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NOT_COOP"));
    return false;
}

bool MainManager::AbandonUnplacedVisit() {
    if (visiting == Visiting::None || visitedFarmPlaced) {
        return false;
    }
    StopVisiting();
    ClearVisitState();
    isLoading = false;
    m_JsonNodeTemp.reset();
    m_JsonNodeVisitingData.reset();
    OnVisitingChanged.Emit();
    HideTravelWindow();
    if (HudUIBehaviour* hud = Hud()) {
        hud->UpdateBaseHUDElements();
        hud->UpdateNeighborMapHUDElements();
        hud->UpdateButtonsVisibility();
    }
    CheckWalkers();
    engine::Log::Info("visit: the visit ended before its farm was placed; the own farm stays");
    return true;
}

void MainManager::ClearVisitState() {
    visiting_uid.clear();
    visitingName.clear();
    visitingLvl = 0;
    visiting = Visiting::None;
}

void MainManager::StopVisiting() {
    MainManager* main = Singleton();
    if (main == nullptr) {
        return;
    }
    if (main->cancellationTokenVisitingNeighbor) {
        main->cancellationTokenVisitingNeighbor->Cancel();
        main->cancellationTokenVisitingNeighbor.reset();
    }
    StopPlacement(*main);
    StopHeld(*main, main->visitingRoutine);
    StopHeld(*main, main->cancelVisitingRoutine);
    StopHeld(*main, main->cancelVisitingSecondStepRoutine);
}

void MainManager::StartVisitingPlayer(const std::string& uid, bool isFriend) {
    // Only the last visit or way home stands: whatever still runs stops, and
    // its answer is dropped when it comes.
    StopVisiting();
    visiting_uid = uid;
    visitingName.clear();
    visiting = UserData::IsMyCoopMember(uid) ? Visiting::Coop : isFriend ? Visiting::Friend : Visiting::Player;
    OnVisitingChanged.Emit();
    ShowTravelWindow(isFriend ? "TRAVEL_TO_FRIEND" : "TRAVEL_TO_LEADER");
    isLoading = true;
    cancellationTokenVisitingNeighbor = std::make_unique<engine::CancellationSource>();
    StartRoutine(StartVisitingPlayerDelayed(engine::Ref<MainManager>(this), cancellationTokenVisitingNeighbor->Token()));
}

void MainManager::StartVisitingVirtualNeighborHandler(const engine::JSONNode& document) {
    m_JsonNodeTemp = document;
    const engine::CancellationToken token =
        cancellationTokenVisitingNeighbor ? cancellationTokenVisitingNeighbor->Token() : engine::CancellationToken();
    LoadVisited(engine::Ref<MainManager>(this), WWWManager::VIRTUAL_NEIGHBOR_UID, token);
}

void MainManager::StartVisitingPlayerHandler(const engine::JSONNode& answer) {
    StopSounds();
    if (CameraManager* camera = CameraManager::Singleton()) {
        if (visitingVirtualNeighbor()) {
            camera->SetToVirtualNeighborMapPosition();
        } else {
            camera->SetToStartPosition();
        }
    }
    // The own farm's bubbles would stand over the other farm's objects.
    HudUIBehaviour::RemoveHelpUIBehaviours();
    if (HudUIBehaviour* hud = Hud()) {
        hud->RemoveProductionBuildProgressUIBehaviours();
    }
    FriendGiftReceiveData::RemoveGiftObjectsOnMap();
    visitingLvl = visitingVirtualNeighbor() ? NeighbourLevel() : answer["FriendProfile"]["level"].AsInt();
    m_JsonNodeVisitingData = answer;
}

void MainManager::CancellVisitingPlayer() {
    StopVisiting();
    ShowTravelWindow("TRAVEL_TO_HOME");
    ClearVisitState();
    isLoading = true;
    OnVisitingChanged.Emit();
    StopSounds();
    cancellationTokenVisitingNeighbor = std::make_unique<engine::CancellationSource>();
    cancelVisitingRoutine = StartRoutine(CancelVisitingPlayerDelayed(
        engine::Ref<MainManager>(this), cancellationTokenVisitingNeighbor->Token()));
}

void MainManager::CancelVisitingPlayerHandler(const engine::JSONNode& answer) {
    if (CameraManager* camera = CameraManager::Singleton()) {
        camera->SetToStartPosition();
    }
    m_JsonNodeVisitingData = answer;
}
