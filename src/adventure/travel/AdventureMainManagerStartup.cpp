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
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "src/adventure/ui/AdventureUIBaseWindow.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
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
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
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

// InitStaticParams hands this name to AdventureBundleManager::LoadAsset with the ".txt" extension.
// When no text comes back, the tuned values stay as they are.
constexpr const char* kParamsAsset = "TextAssets/adventure_params";

// Fetched anew at each use, and every caller here tests the pointer for null, so the start-up and
// the travel also run without a loading screen.
AdventureLoadingScreen* LoadingScreen() { return AdventureLoadingScreen::Singleton(); }

void Checkpoint(float fraction) {
    if (AdventureLoadingScreen* screen = LoadingScreen()) {
        screen->SetCheckpoint(fraction);
    }
}

// Dereferences without a test. InitializeAdventureStep3 fills context.manager before the first
// step and checks its own reference after each run and each await, so a step starts with a live
// manager.
AdventureMainManager& Manager(AdventureStartupContext& context) { return *context.manager; }
// Reads the island's map out of the current configuration at each call. InitializeAdventureStep2
// has already refused a configuration whose "map" is not an object.
const engine::JSONNode Map(AdventureStartupContext& context) { return context.manager->currentAdventureConfig["map"]; }
// Looked up again at each call and not kept in the context, because CompetitionOrActiveEvent may
// put a new object under "progress". Steps after it then see the new one.
engine::JSONNode Progress(AdventureStartupContext& context) { return context.manager->currentAdventureConfig["progress"]; }
// An absent island info counts as no competition, so code behind a true result may use
// currentAdventureInfo without testing it.
bool IsCompetition(const AdventureStartupContext& context) {
    return context.manager->currentAdventureInfo && context.manager->currentAdventureInfo->adventureType == AdventureType::Competition;
}

// --- the island's build, step by step ---------------------------------------------------------

void CacheMetas(AdventureStartupContext& context) {
    // Both caches are overwritten before the check below, even by a refused answer. AbandonStartup
    // relies on this: a cached meta that is not an object tells it to put the earlier pair back.
    AdventureMainManager::cachedMetaData = context.meta;
    AdventureMainManager::cachedEventMetaData = context.eventMeta;
    // The campaign meta is the required one; an event meta that is not an object does not stop the
    // start-up. No failure text is set here, so the log gives the step's name, "metas cached", as
    // the reason.
    if (!context.meta.IsObject()) {
        context.stopped = true;
    }
}

void TakeProfile(AdventureStartupContext& context) { ProfileManager::UpdateData(context.meta); }

// Runs as the first half of the "bundles" step, so the list is set before LoadBundles starts
// loading. The info is used untested because InitializeAdventure abandons the start-up when the
// island is not in the list.
void SetBundleList(AdventureStartupContext& context) {
    AdventureBundleManager::InitAdventureInfo(Manager(context).currentAdventureInfo->bundleList);
}
engine::Task<> LoadBundles(AdventureStartupContext& context) {
    // The task is kept in a named local while it is awaited, as in the other awaiting steps, so it
    // lives until the coroutine resumes.
    engine::Task<AdventureBundleManager::LoadOutcome> load = AdventureBundleManager::StartLoadAssetBundle(0.2f, 0.3f);
    const AdventureBundleManager::LoadOutcome outcome = co_await load;
    // A bundle that can never open ends the start-up by its name.
    if (!outcome.Ok()) {
        // Setting the flag is how a step ends the start-up: InitializeAdventureStep3 looks at it
        // when the await returns. A failure text, as set here, takes the place of the step's name
        // in the log.
        context.stopped = true;
        context.failure = outcome.ToString();
    }
}

void ReadCollections(AdventureStartupContext& context) { AdventureMainManager::ReadCollections(context.meta); }

// The progress is read where it is used: the configuration's "progress",
// which the next step may replace.
void TakeProgress(AdventureStartupContext& /*context*/) {}

// Leaves in context.competitionEvent the event that SetUpInterface passes on for the interface's
// button. Outside a competition this is the active event; in a competition it is the island's own.
// It must run before the steps that read the progress, since it may replace it.
void CompetitionOrActiveEvent(AdventureStartupContext& context) {
    AdventureMainManager& manager = Manager(context);
    if (!IsCompetition(context)) {
        context.competitionEvent = AdventureCompetitionEventManager::GetActiveEvent();
        return;
    }
    const auto event = manager.currentAdventureInfo->eventData;
    context.competitionEvent = event;
    // A competition island without event data keeps its progress untouched, and ReadSavedObjects
    // later skips the competition's map objects.
    if (!event) {
        return;
    }
    AdventureRepairManager::AddMaterialOnControlToList(event->pointSnameToCollect);
    if (AdventureUIManager* ui = AdventureUIManager::Singleton(); ui && ui->hudUI) {
        ui->hudUI->SetCompetitionElements();
    }
    // A progress of another event (or of none) starts the island afresh.
    const engine::JSONNode eid = Progress(context)["eid"];
    // A missing or non-string "eid" counts as a mismatch. With a saved "eid" of "a" and an event
    // "b" the progress is replaced; with "b" and "b" it is kept.
    if (!eid.IsString() || eid.Value() != event->eid) {
        // The new progress carries the island's id alone. Saved objects, shortcuts and map state
        // are gone from it, and StartSave later receives this object too.
        engine::JSONNode fresh = engine::JSONNode::Object();
        fresh["id"] = manager.currentAdventureId;
        manager.currentAdventureConfig["progress"] = fresh;
    }
}

void LoadItems(AdventureStartupContext& context) {
    AdventureInventory::LoadItems(context.meta["materials"], context.eventMeta["materials"]);
    AdventureProductionRecipe::ResetList();
}

void UnpackTemplates(AdventureStartupContext& context) {
    const engine::JSONNode map = Map(context);
    AdventureMapObjectsManager::UnpackTemplates(map["templates"], true);
    AdventureMapObjectsManager::UnpackTemplates(map["templates_special"], false);
}

void ReadRepairsAndTexts(AdventureStartupContext& context) {
    // Reads the progress as CompetitionOrActiveEvent left it, so this step has to stay behind that
    // one. Otherwise the repairs would take shortcuts from another event's progress.
    AdventureRepairManager::SetData(Progress(context)["objects_shortcut"]);
    // The timed meta's texts lie over the campaign's: read alone they would
    // empty every campaign text, on the island and back on the farm.
    AdventureLocalizationManager::ParseMetasLocalization(context.meta, context.eventMeta);
}

void ReadDropPool(AdventureStartupContext& context) {
    // The pool comes from the island's configuration, not from the metas. Without a collections
    // object the step does nothing.
    if (const auto& collections = AdventureMainManager::adventureCollections) {
        collections->ParseRandomItems(Manager(context).currentAdventureConfig["drop_pool"]);
    }
}

void MapBounds(AdventureStartupContext& context) { Manager(context).GenerateMapBounds(Map(context)["ground"]); }

void SetUpInterface(AdventureStartupContext& context) {
    UIComponents::AdventureUIDialogue::CharacterPosition::InitParams();
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    // A missing interface manager skips the calls on it, while the static set-up calls below still
    // run.
    if (ui != nullptr) {
        ui->Initialize();
    }
    // The ruby buttons of the island raise their confirmation over its canvas.
    RubyApproveBehaviour::BindAdventureCreateFlyingText();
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
    // The position is an array of x and y. It is kept in the context because PlacePlayer uses it
    // five steps later, so the camera and the character start from the same point.
    context.startPosition = {position[0].AsFloat(), position[1].AsFloat()};
    context.facing = AdventureStartupSteps::Facing(map, Manager(context).currentAdventureId);
    AdventureCameraManager::Initialize(context.startPosition.x, context.startPosition.y);
}

engine::Task<> SetUpGround(AdventureStartupContext& context) {
    engine::Task<> tiles = AdventureTileManager::SetupTiles(Map(context));
    co_await tiles;
}

void ReadSavedObjects(AdventureStartupContext& context) {
    // The saved objects are read before GenerateObjects runs. For a competition, the event's
    // calculation follows on the same map and progress, after the save has been read.
    if (AdventureSaveManager* save = AdventureSaveManager::Singleton()) {
        save->ReadObjectData(Progress(context), true);
    }
    if (IsCompetition(context) && context.competitionEvent) {
        context.competitionEvent->CalculateMapObjects(Map(context), Progress(context));
    }
}

void InitMapAreas(AdventureStartupContext& context) { AdventureMapObjectsManager::InitMapAreas(Map(context)); }

engine::Task<> GenerateObjects(AdventureStartupContext& context) {
    // Another island's save changes nothing here.
    const engine::JSONNode progress = Progress(context);
    // A progress that does not belong to the running island yields an empty node, so the objects
    // are generated from the map without saved state. The local stays in the coroutine's frame
    // during the await below.
    const engine::JSONNode saved =
        AdventureSaveManager::IsRunningAdventureSave(progress) ? progress["map"] : engine::JSONNode();
    engine::Task<> objects = AdventureMapObjectsManager::GenerateObjects(Map(context), saved);
    co_await objects;
}

void PlacePlayer(AdventureStartupContext& context) {
    // Uses the position and facing that PlaceCamera stored, so this step cannot move ahead of
    // "start position and camera".
    if (AdventurePlayer* player = AdventurePlayer::Singleton()) {
        player->InitializePosition(context.startPosition.x, context.startPosition.y, context.facing);
    }
}

engine::Task<> GenerateFogAndBlockers(AdventureStartupContext& context) {
    const engine::JSONNode map = Map(context);
    // The sectors are finished before the blockers begin, as each task is awaited in turn. A
    // missing manager skips its own part and leaves the other to run.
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
    // Reads its values from an asset through AdventureBundleManager, so this step belongs after
    // "bundles".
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
    // The close is awaited, so the repairs, the expiry timer and the unlocking of input in Finish
    // come after the loading screen has closed.
    if (AdventureLoadingScreen* screen = LoadingScreen()) {
        engine::Task<> close = screen->CloseLoadingProgress();
        co_await close;
    }
}

void InitRepairsAndPerks(AdventureStartupContext& /*context*/) {
    AdventureRepairManager::Initialize();
    PerkManager::ReInitStaticParams();
}

void StartExpiryTimer(AdventureStartupContext& context) {
    AdventureMainManager& manager = Manager(context);
    const AdventureMainManager::AdventureInfoPtr info = manager.currentAdventureInfo;
    // The handle is tested so that a timer already running is not joined by a second one. Without
    // an island info there is nothing to time.
    if (!info || engine::RoutineScheduler::IsRunning(manager._limitedTimerCheck)) {
        return;
    }
    // Time-limited islands and competitions each get their own routine, and a default island gets
    // none. The handle is stored in the manager, where the test above finds it.
    if (info->adventureType == AdventureType::TimeLimited) {
        manager._limitedTimerCheck = manager.StartRoutine(manager.LimitedAdventureTimer(info));
        info->SetShown(false);
    } else if (info->adventureType == AdventureType::Competition) {
        manager._limitedTimerCheck = manager.StartRoutine(manager.CompetitionAdventureTimer(info));
    }
}

void Finish(AdventureStartupContext& /*context*/) {
    // Takes back the +1 that InitializeAdventure put on the input lock. AbandonStartup does the
    // same on the failing path, and a start-up ends in one or the other, so the lock is not
    // released twice.
    AdventureInputManager::ChangeLockInput(-1);
    MainManager::isChangeScene = false;
    // Set in the last step, so code that reads the flag sees true after the whole table has run.
    // InitializeAdventure clears it at the start, and an abandoned start-up leaves it false.
    AdventureMainManager::isInitialized = true;
}

}  // namespace

// The table is built once, on the first call, and its row order is the order of execution; the
// number is what onStartupStep reports. A row may leave out the plain function or the awaited one:
// "ground" has no plain function, "wallet" no awaited one. A negative fraction moves no
// checkpoint. Before moving a row, check which context fields and which parts of the configuration
// it reads from earlier rows.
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
    // An explicit rotation wins over the island's default: true gives 1 and false gives 2.
    // Existence is tested first because a missing value must not be taken for false. Without the
    // key, "campaign_7" gives 1 and any other id gives 0.
    if (rotation.Exists()) {
        return rotation.AsBool() ? 1 : 2;
    }
    return adventureId == "campaign_7" ? 1 : 0;
}

}  // namespace Adventures

// --- the scene component -----------------------------------------------------------------------

namespace Adventures {

namespace {

// The start-up cannot go on: said once in the log, the player's input given
// back and the player taken home, where the farm shows why.
void AbandonStartup(AdventureMainManager& manager, std::string_view reason) {
    engine::Log::Error("Adventure start-up of \"", manager.currentAdventureId, "\" abandoned: ", reason);
    // A cached meta that is an object means this start-up's own metas arrived, and they are kept.
    // Otherwise the pair saved by InitializeAdventure goes back, and the texts are parsed again so
    // that they match it.
    if (!AdventureMainManager::cachedMetaData.IsObject()) {
        const auto& [meta, eventMeta] = manager.metasBeforeStartup;
        AdventureMainManager::cachedMetaData = meta;
        AdventureMainManager::cachedEventMetaData = eventMeta;
        AdventureLocalizationManager::ParseMetasLocalization(meta, eventMeta);
    }
    // Pairs with the +1 in InitializeAdventure. Each call of this function comes after that lock,
    // so call it at most once per start-up and return right after it.
    AdventureInputManager::ChangeLockInput(-1);
    // The message is only stored here, because the scene is about to change. TellStartupFailure
    // shows it on the farm and then clears it.
    AdventureMainManager::startupFailureText = LocalizationManager::GetText("ADVENTURE_UNAVAILABLE");
    if (ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton()) {
        // The id is dropped before the switch so that no later Start takes the refused island for
        // a destination. The true argument is the same one StartTravelToAdventure uses for going
        // home.
        switcher->id.reset();
        switcher->SwitchScene(true);
    }
}

// The scene's bindings: the target and count widgets run their routines on
// this scene's interface, the windows take its canvas, and the competition
// model travels through this scene's manager. The item tooltip and the pick
// map's hooks come with the adventure windows.
void InitAfterLoadScene() {
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    TargetUIBehaviour::SetRoutineHost(ui);
    CountUIBehaviour::SetRoutineHost(ui);
    AdventureUIBaseWindow::BindUICanvas();
    // The callback looks up the manager each time it is called and captures nothing, so a call
    // made after this scene has gone finds no manager and returns false.
    AdventureCompetitionEventManager::BindTryTravelAdventure([](std::string_view id) {
        AdventureMainManager* manager = AdventureMainManager::Singleton();
        return manager != nullptr && manager->TryTravel(id);
    });
}

}  // namespace

bool AdventureMainManager::IsInScene() { return Singleton() != nullptr; }

void AdventureMainManager::OnDestroy() {
    // Clears the singleton only when it still points to this object. If another manager has
    // already registered itself, destroying the old one must not remove the new one.
    if (state.m_Singleton.Get() == this) {
        state.m_Singleton = nullptr;
    }
}

void AdventureMainManager::CheckStartTutorialRemoveTree() {
    // The remove-tree tutorial's movie comes with the adventure windows and
    // the quests that call this.
    NotInClient::Reached("Adventures::AdventureMainManager::CheckStartTutorialRemoveTree");
}

void AdventureMainManager::Start() {
    ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton();
    // An id in the switcher is the sign that the scene was opened for an island. Without one, no
    // start-up begins.
    if (switcher == nullptr || !switcher->id) {
        return;
    }
    if (AdventureMainManager* manager = Singleton()) {
        // Passing no id makes InitializeAdventure read it from the switcher.
        manager->StartRoutine(manager->InitializeAdventure(std::nullopt));
    }
    // Cleared after the start-up has been launched: InitializeAdventure takes the id before its
    // first wait, and clearing it earlier would hand over an empty one. Once cleared, the same id
    // cannot trigger another start.
    switcher->id.reset();
}

// Refuses an empty id and the island the player is already on. While on "campaign_7", asking for
// "campaign_7" gives false and another non-empty id gives true.
bool AdventureMainManager::CheckTravel(std::string_view id) const { return !id.empty() && id != currentAdventureId; }

bool AdventureMainManager::TryTravel(std::string_view id) {
    if (!CheckTravel(id)) {
        return false;
    }
    // True means that the routine was started, not that the journey succeeded; a scene that fails
    // to load is logged later, inside the routine. The id is copied into a string because the
    // routine outlasts the view passed in.
    return StartRoutine(StartTravelToAdventure(std::string(id))).IsValid();
}

engine::Routine AdventureMainManager::StartTravelToAdventure(std::string id) {
    // The scene, and this manager with it, may go while the routine waits. The reference is
    // therefore tested after a wait before any member is used.
    const engine::Ref<AdventureMainManager> self(this);
    // The pick window of this scene comes with the adventure windows; until
    // then there is none to wait for.
    AdventureLoadingScreen* screen = LoadingScreen();
    if (screen != nullptr) {
        screen->Initialize();
        screen->Show();
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->FadeOutAmbience();
    }
    // Drawn for at least one frame before the scene goes; the switch then
    // happens within a frame, so the scene is swapped at the frame's end.
    do {
        co_await engine::NextFrame();
        // Looked up again after each frame, since the pointer from before the wait may no longer
        // be valid. The loop ends once the screen is active and no longer showing itself, or when
        // the screen or the manager is gone.
        screen = LoadingScreen();
    } while (screen != nullptr && self && (screen->isShowing() || !screen->isActive()));
    if (!self) {
        co_return;
    }
    ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton();
    if (switcher == nullptr) {
        engine::Log::Error("Adventure travel: no scene switcher");
        co_return;
    }
    bool switched = false;
    if (id == HOME_ID) {
        switcher->id.reset();
        switched = switcher->SwitchScene(true);
    } else {
        // Stored before the switch, because Start in the new scene reads it to learn which island
        // to build.
        switcher->id = id;
        switched = switcher->SwitchScene(false);
    }
    // No scene to go to: the player stays on this island, not behind a
    // loading screen that never closes.
    if (!switched && self) {
        engine::Log::Error("Adventure travel to \"", id, "\": the scene did not load");
        // Dropped so that the island that did not load is not picked up by a later Start.
        switcher->id.reset();
        if (AdventureLoadingScreen* shown = LoadingScreen()) {
            shown->Hide();
        }
    }
}

void AdventureMainManager::PrepareLeaveAdventure() {
    AudioManager::ResetParamsWhenSwitchScenes();
    // Stays true through the change of scene; for an arrival on an island, Finish sets it back to
    // false.
    MainManager::isChangeScene = true;
}

// Prepares the scene, finds the island in the list, requests its configuration and passes it to
// InitializeAdventureStep2, which in turn awaits step 3. The routine therefore ends when the whole
// start-up has ended or been abandoned.
engine::Routine AdventureMainManager::InitializeAdventure(std::optional<std::string> adventureId) {
    const engine::Ref<AdventureMainManager> self(this);
    // Step 1. The metas the farm read are kept aside: a start-up abandoned
    // before its own metas arrive gives them back, or the farm would be left
    // without the islands' texts.
    metasBeforeStartup = {cachedMetaData, cachedEventMetaData};
    ResetParams();
    isInitialized = false;
    if (!adventureId) {
        ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton();
        // With no switcher or no stored id the name becomes empty. It is then treated like any
        // other id and has to pass the list lookup below.
        adventureId = switcher != nullptr && switcher->id ? *switcher->id : std::string();
    }
    // Step 2.
    AdventureInputManager::ChangeLockInput(+1);
    // Step 3.
    InitAfterLoadScene();
    // Step 4. The island's icon comes from its icons bundle, which the
    // travel keeps open for the island sailed to.
    if (AdventureLoadingScreen* screen = LoadingScreen()) {
        // The picture is set before StartLoadingScreen runs, so the screen opens with the island's
        // own picture.
        screen->SetIslandPicture(
            AdventureBundleManager::LoadAdventureIcon(*adventureId, AdventureBundleManager::kIslandIconType));
        engine::Task<> shown = screen->StartLoadingScreen();
        co_await shown;
    }
    if (!self) {
        co_return;
    }
    Checkpoint(0.001f);
    // Step 5.
    MainManager::UnloadMainSceneBundlesOnVisitAdventure();
    // Step 6.
    currentAdventureId = *adventureId;
    // Matches the text anywhere in the id, so "limited_3" and "x_limited_3" both count. It is
    // separate from adventureType, which decides the configuration requested below.
    isLimitedAdventure = currentAdventureId.find("limited_") != std::string::npos;
    const auto found = adventureInfoDict.find(currentAdventureId);
    currentAdventureInfo = found != adventureInfoDict.end() ? found->second : nullptr;
    if (!currentAdventureInfo) {
        AbandonStartup(*this, "the island is not in the adventure list");
        co_return;
    }
    // Step 7: the configuration by the island's type.
    const bool timed = currentAdventureInfo->adventureType == AdventureType::TimeLimited;
    // The time-limited answer has its own field and flag, while competition and default islands
    // share the other pair. This is why the single flag "timed" is enough to choose what to wait
    // for and what to pass on.
    switch (currentAdventureInfo->adventureType) {
    case AdventureType::TimeLimited:
        lastAdventureEventInfo = currentAdventureInfo;
        LoadAdventureEventConfig(currentAdventureId);
        break;
    case AdventureType::Competition:
        lastAdventureCompetitionInfo = currentAdventureInfo;
        LoadAdventureCompetitionConfig(currentAdventureId);
        break;
    case AdventureType::Default:
        lastAdventureInfo = currentAdventureInfo;
        LoadAdventureConfig(currentAdventureId);
        break;
    }
    // Built before it is awaited: the reference the predicate holds must not
    // be a temporary of the co_await.
    engine::Wait loaded = engine::WaitUntil([self, timed] {
        // A vanished manager also ends the wait, and the test after it then leaves the routine. A
        // refused request sets the loaded flag too, so it does not hold the wait; step 2 rejects
        // its empty node.
        return !self || (timed ? self->jsonAdventureEventConfigLoaded : self->jsonAdventureConfigLoaded);
    });
    co_await std::move(loaded);
    if (!self) {
        co_return;
    }
    engine::Routine next = InitializeAdventureStep2(timed ? jsonAdventureEventConfig : jsonAdventureConfig);
    co_await std::move(next);
}


// The node is taken by value, so the routine keeps its own parameter across the waits below.
engine::Routine AdventureMainManager::InitializeAdventureStep2(engine::JSONNode node) {
    const engine::Ref<AdventureMainManager> self(this);
    // A refused configuration, or one without its island, would build an
    // empty sea behind a loading screen that never closes.
    if (!node["data"].IsObject() || !node["data"]["map"].IsObject()) {
        AbandonStartup(*this, "the island's configuration was refused or holds no map");
        co_return;
    }
    // From here on Map, Progress and the story step read this "data" object, so it must be set
    // before step 3 starts.
    currentAdventureConfig = node["data"];
    // A competition island is not remembered as the last viewed one; an absent info is treated
    // like an ordinary island.
    if (!currentAdventureInfo || currentAdventureInfo->adventureType != AdventureType::Competition) {
        TrySaveLastViewewAdventure(currentAdventureId);
    }
    Checkpoint(0.1f);
    LoadAdventureMeta(true);
    LoadAdventureEventMeta(true);
    // Both requests are sent before the wait, so they can run side by side, and the start-up goes
    // on when the slower one has answered.
    co_await engine::WaitUntil([] { return jsonAdventureMetaLoaded && jsonAdventureEventMetaLoaded; });
    if (!self) {
        co_return;
    }
    // The island's own meta settles the hold delay and the zoom range.
    AdventureInputManager::InitStaticParams(jsonAdventureMeta);
    // Done ahead of step 3, whose "start position and camera" step initializes the camera.
    AdventureCameraManager::InitStaticParams(jsonAdventureMeta);
    engine::Routine next = InitializeAdventureStep3(jsonAdventureMeta, jsonAdventureEventMeta);
    co_await std::move(next);
}

engine::Routine AdventureMainManager::InitializeAdventureStep3(engine::JSONNode node, engine::JSONNode nodeEvent) {
    const engine::Ref<AdventureMainManager> self(this);
    // One context serves all the steps and carries values from one to the next. It lives in this
    // routine's frame, so the references held by awaited steps stay valid while the routine is
    // suspended.
    AdventureStartupContext context;
    context.manager = self;
    context.meta = std::move(node);
    context.eventMeta = std::move(nodeEvent);
    for (const AdventureStartupStep& step : AdventureStartupSteps::Build()) {
        if (step.run != nullptr) {
            step.run(context);
        }
        // Tested before anything touches this object again, as AbandonStartup below needs a live
        // manager.
        if (!self) {
            co_return;
        }
        // Checked once after the plain function and again after the await. The first check keeps a
        // stopped step from starting its awaited half; the second catches failures found while
        // waiting, such as a bundle that did not open.
        if (context.stopped) {
            AbandonStartup(*this, context.failure.empty() ? std::string(step.name) : context.failure);
            co_return;
        }
        // Zero is a valid fraction, so a negative number stands for no checkpoint.
        if (step.checkpointBeforeAwait >= 0.f) {
            Checkpoint(step.checkpointBeforeAwait);
        }
        if (step.await != nullptr) {
            engine::Task<> awaited = step.await(context);
            co_await awaited;
            if (!self) {
                co_return;
            }
            if (context.stopped) {
                AbandonStartup(*this, context.failure.empty() ? std::string(step.name) : context.failure);
                co_return;
            }
        }
        if (step.checkpoint >= 0.f) {
            Checkpoint(step.checkpoint);
        }
        // Sent when the step is wholly done, with its await and checkpoint behind it. A step that
        // stops the start-up sends nothing, so listeners can take the number as the last step
        // completed.
        onStartupStep.Emit(step.number);
    }
}

namespace {

// One configuration request of the island's type: its answer, or none for a
// refusal (the start-up then sends the player home), lands in the keeper's
// field and marks it loaded.
using ConfigRequest = void (WWWManager::*)(const std::string&, WWWManager::Callback, WWWManager::Callback);

void LoadConfigInto(AdventureMainManager& manager, const std::string& adventureId, ConfigRequest request,
                    engine::JSONNode AdventureMainManager::*config, bool AdventureMainManager::*loaded) {
    // The old answer and its flag are cleared before the request goes out. Otherwise the wait in
    // InitializeAdventure could end at once and build the island from an earlier configuration.
    manager.*config = engine::JSONNode();
    manager.*loaded = false;
    const engine::Ref<AdventureMainManager> self(&manager);
    // Used for both outcomes: success passes the answer on, refusal passes an empty node. It holds
    // a reference, not a raw pointer, because the answer may arrive after the scene has gone, and
    // then it does nothing.
    auto answered = [self, config, loaded](const engine::JSONNode& answer) {
        if (AdventureMainManager* kept = self.Get()) {
            // The configuration is written before the flag, so whoever sees the flag set finds the
            // answer in place.
            kept->*config = answer;
            kept->*loaded = true;
        }
    };
    (WWWManager::Singleton().*request)(adventureId, answered,
                                       [answered](const engine::JSONNode&) { answered(engine::JSONNode()); });
}

}  // namespace

void AdventureMainManager::LoadAdventureConfig(const std::string& adventureId) {
    LoadConfigInto(*this, adventureId, &WWWManager::LoadAdventureConfig, &AdventureMainManager::jsonAdventureConfig,
                   &AdventureMainManager::jsonAdventureConfigLoaded);
}

void AdventureMainManager::LoadAdventureEventConfig(const std::string& adventureId) {
    LoadConfigInto(*this, adventureId, &WWWManager::LoadAdventureEventConfig,
                   &AdventureMainManager::jsonAdventureEventConfig, &AdventureMainManager::jsonAdventureEventConfigLoaded);
}

void AdventureMainManager::LoadAdventureCompetitionConfig(const std::string& adventureId) {
    LoadConfigInto(*this, adventureId, &WWWManager::LoadAdventureCompetitionConfig,
                   &AdventureMainManager::jsonAdventureConfig, &AdventureMainManager::jsonAdventureConfigLoaded);
}

void AdventureMainManager::GenerateMapBounds(const engine::JSONNode& ground) {
    // The limits start at the opposite extremes so that the first tile replaces all four. The
    // maxima use the negated max(), because min() of a float is the smallest positive normal
    // value, and a map with negative coordinates would never replace it.
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max();
    float maxY = -std::numeric_limits<float>::max();
    bool any = false;
    for (const auto& [unused, entry] : ground.Children()) {
        for (const auto& [unusedCell, coords] : entry["coords"].Children()) {
            // The cell's column and row become a tile centre first, so the bounds are measured in
            // the coordinates of those centres and not in cell indices.
            const engine::Vector3 centre =
                AdventureTileManager::GetTileCenterIndex(engine::Vector3Int{coords[0].AsInt(), coords[1].AsInt(), 0});
            minX = std::min(minX, centre.x);
            maxX = std::max(maxX, centre.x);
            minY = std::min(minY, centre.y);
            maxY = std::max(maxY, centre.y);
            any = true;
        }
    }
    // Without this branch an empty ground would subtract the untouched limits and give an infinite
    // width. The zeros passed instead make SaveMapBounds use its default size around the origin.
    if (!any) {
        SaveMapBounds(0.f, 0.f, 0.f, 0.f);
        return;
    }
    const float width = std::fabs(maxX - minX);
    const float height = std::fabs(maxY - minY);
    // The size is twice the span of the tile centres, and the middle is the maximum less half the
    // span. Centres from -3 to 5 in x and from 1 to 4 in y span 8 by 3, which gives a size of 16
    // by 6 around (1, 2.5).
    SaveMapBounds(2.f * width, 2.f * height, maxX - width / 2.f, maxY - height / 2.f);
}

void AdventureMainManager::SaveMapBounds(float x, float y, float cX, float cY) {
    // Applies when both sizes are zero, as with an empty ground or a single tile. The centre is
    // kept: one tile centred at (2, 1) gets 20 by 10 around (2, 1).
    if (x == 0.f && y == 0.f) {
        x = 20.f;
        y = 10.f;
    }
    MapBounds = AdventureTileManager::AdventureMapBounds(x, y, cX, cY);
}

// Overrides a few timing values from the asset's JSON. A missing asset, or a root that is not an
// object, leaves the present values in place.
void AdventureMainManager::InitStaticParams() {
    const std::optional<std::string> text = AdventureBundleManager::LoadAsset(kParamsAsset, ".txt", false);
    if (!text) {
        return;
    }
    const engine::JSONNode root = engine::JSONNode::Parse(*text);
    if (!root.IsObject()) {
        return;
    }
    // Each key is optional and checked for its type, so a missing or non-numeric entry leaves its
    // own setting alone and does not stop the others from being read.
    if (const engine::JSONNode scenario = root["adventure_scenario"]; scenario.IsObject()) {
        if (const engine::JSONNode pause = scenario["pause_after_move_camera_and_teleport"]; pause.IsNumber()) {
            AdventureScenarioManager::afterMoveCameraAndTeleportObjectsDelayTime = pause.AsFloat();
        }
    }
    if (const engine::JSONNode interval = root["ground_tile_reload_sprite_interval"]; interval.IsNumber()) {
        AdventureTileManager::AdventureGroundTile::reloadSpriteWaitTime() = interval.AsFloat();
    }
}

void AdventureMainManager::ClearCachedBundlesOfCompletedAdventures() {
    ExpeditionSceneSwitcher::StartKeptRoutine(ClearCachedBundlesOfCompletedAdventuresRoutine());
}

engine::Routine AdventureMainManager::ClearCachedBundlesOfCompletedAdventuresRoutine() {
    // Before the adventure list has loaded there is nothing to judge by, so the routine ends
    // without removing anything.
    if (!isListLoaded) {
        co_return;
    }
    const std::int32_t now = Now();
    // The bundles are gathered in one go and kept as pointers of the routine's own. The removal
    // runs over many frames, and the adventure list may change between them without disturbing it.
    std::vector<MainManager::BundlePtr> gathered;
    for (const AdventureInfoPtr& info : adventureInfos) {
        // The completion time must lie strictly in the past. With now at 1000, an island completed
        // at 999 is taken and one completed at 1000 is left for a later call.
        if (info && info->completed && info->completedTimestamp < now) {
            for (const auto& bundle : info->bundleList) {
                gathered.push_back(bundle);
            }
        }
    }
    co_await engine::NextFrame();
    for (const auto& bundle : gathered) {
        if (bundle) {
            bundle->RemoveAllCachedVersions();
        }
        // One entry is handled per frame, which spreads the removal out instead of holding up a
        // single frame. Null entries pass through the same wait.
        co_await engine::NextFrame();
    }
}

void AdventureMainManager::InitilizeAfterReturnToMainFromAdventure() {
    // Chosen first, because the button below is created for the current event adventure and is
    // skipped when there is none.
    TrySelectNewCurrentEventAdventure();
    UIManager* ui = UIManager::Singleton();
    if (currentAdventureEventInfo && ui != nullptr && ui->hudUI) {
        ui->hudUI->StartRoutine(ui->hudUI->TryCreateAdventureEventButton(currentAdventureEventInfo));
    }
    // A start-up that could not go on says why once the farm is back.
    TellStartupFailure();
}

void AdventureMainManager::TellStartupFailure() {
    // An empty text means that no abandoned start-up is waiting to be reported, so an ordinary
    // return to the farm shows no dialog.
    if (startupFailureText.empty()) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    MessageDialogSimpleUIBehaviour* dialog = ui != nullptr ? ui->messageDialogSimpleOverUI.Get() : nullptr;
    if (dialog != nullptr) {
        MessageDialogSimpleUIBehaviour::Data data;
        data.description = startupFailureText;
        data.okText = LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK");
        data.curtain = true;
        dialog->SetData(data);
    }
    // Cleared so that the next return to the farm does not report the same failure again.
    startupFailureText.clear();
}

}  // namespace Adventures
