// The adventure scene's component: travel, the island's three-step start-up
// and the map bounds. The start-up's third step is a table of typed steps
// (AdventureStartupSteps), run in order by InitializeAdventureStep3.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "src/adventure/competition/AdventureCollectionsUIBehaviour.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/story/AdventureActionsManager.h"
#include "src/adventure/story/AdventureCollections.h"
#include "src/adventure/story/AdventureDialogueManager.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureProductionRecipe.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/story/AdventureTutorialManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/travel/AdventureScene.h"
#include "src/adventure/travel/AdventureStartupSteps.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIAdvancedSettings.h"
#include "src/adventure/windows/AdventureUIDialogue.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/Bundle.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/MessageDialogSimpleUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace Adventures {

namespace {

constexpr const char* kParamsAsset = "TextAssets/adventure_params";

AdventureLoadingScreen* LoadingScreen() { return AdventureLoadingScreen::Singleton(); }

void Checkpoint(float fraction) {
    if (AdventureLoadingScreen* screen = LoadingScreen()) {
        screen->SetCheckpoint(fraction);
    }
}

void ChangeInputLock(int delta) {
    if (AdventureInputManager* input = AdventureInputManager::Singleton()) {
        input->SetLockInput(input->LockInput() + delta);
    }
}

AdventureMainManager& Manager(AdventureStartupContext& context) { return *context.manager; }
const engine::JSONNode Map(AdventureStartupContext& context) { return context.manager->currentAdventureConfig["map"]; }
engine::JSONNode Progress(AdventureStartupContext& context) { return context.manager->currentAdventureConfig["progress"]; }
bool IsCompetition(const AdventureStartupContext& context) {
    return context.manager->currentAdventureInfo && context.manager->currentAdventureInfo->type == AdventureType::Competition;
}

// --- the island's build, step by step ---------------------------------------------------------

void CacheMetas(AdventureStartupContext& context) {
    AdventureMainManager::cachedMetaData = context.meta;
    AdventureMainManager::cachedEventMetaData = context.eventMeta;
    if (!context.meta.IsObject()) {
        context.stopped = true;
    }
}

void TakeProfile(AdventureStartupContext& context) { ProfileManager::UpdateData(context.meta); }

void SetBundleList(AdventureStartupContext& context) {
    AdventureBundleManager::InitAdventureInfo(Manager(context).currentAdventureInfo->bundleList);
}
engine::Task<> LoadBundles(AdventureStartupContext& /*context*/) {
    engine::Task<> load = AdventureBundleManager::StartLoadAssetBundle(0.2f, 0.3f);
    co_await load;
}

void ReadCollections(AdventureStartupContext& context) {
    auto& collections = AdventureMainManager::adventureCollections;
    if (!collections) {
        collections = std::make_shared<AdventureCollections>();
    }
    collections->UpdateStaticServerParams(context.meta["collections"]);
    collections->InitConfigFromBundle();
    collections->UpdateDynamicParams(context.meta["collections_progress"]);
}

// The progress is read where it is used: the configuration's "progress",
// which the next step may replace.
void TakeProgress(AdventureStartupContext& /*context*/) {}

void CompetitionOrActiveEvent(AdventureStartupContext& context) {
    AdventureMainManager& manager = Manager(context);
    if (!IsCompetition(context)) {
        context.competitionEvent = AdventureCompetitionEventManager::GetActiveEvent();
        return;
    }
    const auto event = manager.currentAdventureInfo->eventData;
    context.competitionEvent = event;
    if (!event) {
        return;
    }
    AdventureRepairManager::AddMaterialOnControlToList(event->pointSnameToCollect);
    if (AdventureUIManager* ui = AdventureUIManager::Singleton(); ui && ui->hudUI) {
        ui->hudUI->SetCompetitionElements();
    }
    // A progress of another event (or of none) starts the island afresh.
    const engine::JSONNode eid = Progress(context)["eid"];
    if (!eid.IsString() || eid.Value() != event->eid) {
        engine::JSONNode fresh = engine::JSONNode::Object();
        fresh["id"] = manager.currentAdventureId;
        manager.currentAdventureConfig["progress"] = fresh;
    }
}

void LoadItems(AdventureStartupContext& context) {
    AdventureInventory::LoadItems(context.meta, context.eventMeta);
    AdventureProductionRecipe::ResetList();
}

void UnpackTemplates(AdventureStartupContext& context) {
    const engine::JSONNode map = Map(context);
    AdventureMapObjectsManager::UnpackTemplates(map["templates"], true);
    AdventureMapObjectsManager::UnpackTemplates(map["templates_special"], false);
}

void ReadRepairsAndTexts(AdventureStartupContext& context) {
    AdventureRepairManager::SetData(Progress(context)["objects_shortcut"]);
    AdventureLocalizationManager::ParseLocalization(context.meta["locale"]);
    if (context.eventMeta.IsObject()) {
        AdventureLocalizationManager::ParseLocalization(context.eventMeta["locale"]);
    }
}

void ReadDropPool(AdventureStartupContext& context) {
    if (const auto& collections = AdventureMainManager::adventureCollections) {
        collections->ParseRandomItems(Manager(context).currentAdventureConfig["drop_pool"]);
    }
}

void MapBounds(AdventureStartupContext& context) { Manager(context).GenerateMapBounds(Map(context)["ground"]); }

void SetUpInterface(AdventureStartupContext& context) {
    UIComponents::AdventureUIDialogue::CharacterPosition::InitParams();
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui != nullptr) {
        ui->Initialize();
    }
    if (ui != nullptr && ui->hudUI) {
        engine::Task<> button = ui->hudUI->TryCreateAdventureCompetitionEventButton(context.competitionEvent);
        (void)button;
    }
    OfferWithTimerManager::InitOnAdventureScene();
    AdventureCollectionsUIBehaviour::PreInitialize(nullptr);
    AdventureCollectionsUIBehaviour::Initialize(nullptr);
}

void PlaceCamera(AdventureStartupContext& context) {
    const engine::JSONNode map = Map(context);
    const engine::JSONNode position = map["player_position"];
    context.startPosition = {position[0].AsFloat(), position[1].AsFloat()};
    context.facing = AdventureStartupSteps::Facing(map, Manager(context).currentAdventureId);
    AdventureCameraManager::Initialize(context.startPosition.x, context.startPosition.y);
}

engine::Task<> SetUpGround(AdventureStartupContext& context) {
    engine::Task<> tiles = AdventureTileManager::SetupTiles(Map(context));
    co_await tiles;
}

void ReadSavedObjects(AdventureStartupContext& context) {
    if (AdventureSaveManager* save = AdventureSaveManager::Singleton()) {
        save->ReadObjectData(Progress(context), true);
    }
    if (IsCompetition(context) && context.competitionEvent) {
        context.competitionEvent->CalculateMapObjects(Map(context), Progress(context));
    }
}

void InitMapAreas(AdventureStartupContext& context) { AdventureMapObjectsManager::InitMapAreas(Map(context)); }

engine::Task<> GenerateObjects(AdventureStartupContext& context) {
    engine::Task<> objects = AdventureMapObjectsManager::GenerateObjects(Map(context), Progress(context)["map"]);
    co_await objects;
}

void PlacePlayer(AdventureStartupContext& context) {
    if (AdventurePlayer* player = AdventurePlayer::Singleton()) {
        player->InitializePosition(context.startPosition.x, context.startPosition.y, context.facing);
    }
}

engine::Task<> GenerateFogAndBlockers(AdventureStartupContext& context) {
    const engine::JSONNode map = Map(context);
    if (AdventureSectorManager* fog = AdventureSectorManager::Singleton()) {
        engine::Task<> sectors = fog->GenerateSectors(map["sector"]);
        co_await sectors;
    }
    if (AdventureBlockerManager* blockers = AdventureBlockerManager::Singleton()) {
        engine::Task<> built = blockers->GenerateBlockers(map["blocker"]);
        co_await built;
    }
}

void ReadStory(AdventureStartupContext& context) {
    const engine::JSONNode config = Manager(context).currentAdventureConfig;
    AdventureQuestManager::ParseQuests(config["quests"]);
    AdventureDialogueManager::ParseDialogues(config["dialogues"]);
    AdventureActionsManager::ParseActions(config["actions"]);
    AdventureMainManager::InitStaticParams();
    AdventureTutorialManager::InitTutorialConfig();
    AdventureScenarioManager::InitData(config);
}

engine::Task<> StartSave(AdventureStartupContext& context) {
    engine::Task<> save = AdventureSaveManager::Initialize(Progress(context));
    co_await save;
}

void StartAmbience(AdventureStartupContext& /*context*/) {
    UIComponents::AdventureUIAdvancedSettings::UpdateToggles();
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StartPlayingAmbience();
    }
}

engine::Task<> CloseLoadingScreen(AdventureStartupContext& /*context*/) {
    if (AdventureLoadingScreen* screen = LoadingScreen()) {
        engine::Task<> close = screen->CloseLoadingProgress();
        co_await close;
    }
}

void InitRepairsAndPerks(AdventureStartupContext& /*context*/) {
    AdventureRepairManager::Initialize();
    PerkManager::ReInitStaticParams();
}

void StartExpiryTimer(AdventureStartupContext& context) { Manager(context).StartExpiryTimerOnStart(); }

void Finish(AdventureStartupContext& /*context*/) {
    ChangeInputLock(-1);
    MainManager::isChangeScene = false;
    AdventureMainManager::isInitialized = true;
}

}  // namespace

const std::vector<AdventureStartupStep>& AdventureStartupSteps::Build() {
    static const std::vector<AdventureStartupStep> steps = {
        {1, "metas cached", CacheMetas},
        {2, "wallet", TakeProfile, nullptr, -1.f, 0.15f},
        {3, "bundles", SetBundleList, LoadBundles, 0.2f},
        {4, "collections", ReadCollections},
        {5, "progress", TakeProgress},
        {6, "competition", CompetitionOrActiveEvent},
        {7, "backpack", LoadItems},
        {8, "templates", UnpackTemplates, nullptr, -1.f, 0.25f},
        {9, "repairs and texts", ReadRepairsAndTexts},
        {10, "drop pool", ReadDropPool},
        {11, "map bounds", MapBounds},
        {12, "interface", SetUpInterface, nullptr, -1.f, 0.3f},
        {13, "start position and camera", PlaceCamera},
        {14, "ground", nullptr, SetUpGround, -1.f, 0.4f},
        {15, "saved objects", ReadSavedObjects},
        {16, "hidden areas", InitMapAreas},
        {17, "map objects", nullptr, GenerateObjects, -1.f, 0.5f},
        {18, "character", PlacePlayer},
        {19, "fog and blockers", nullptr, GenerateFogAndBlockers, -1.f, 0.5f},
        {20, "story", ReadStory},
        {21, "save", nullptr, StartSave, -1.f, 1.f},
        {22, "ambience", StartAmbience},
        {23, "loading screen closed", nullptr, CloseLoadingScreen},
        {24, "repairs and perks", InitRepairsAndPerks},
        {25, "expiry timer", StartExpiryTimer},
        {26, "initialized", Finish},
    };
    return steps;
}

int AdventureStartupSteps::Facing(const engine::JSONNode& map, std::string_view adventureId) {
    const engine::JSONNode rotation = map["player_rotation"];
    if (rotation.Exists()) {
        return rotation.AsBool() ? 1 : 2;
    }
    return adventureId == "campaign_7" ? 1 : 0;
}

}  // namespace Adventures
