// Travel from the farm to an adventure and back. Feature state is class-level,
// so the way back rebuilds the farm from what was kept, with no request.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/competition/TravelAdventureUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/ColdStartSteps.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/quests/PerkManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/core/TimeManager.h"
#include "src/settings/AdvancedSettingsUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/Bundle.h"

namespace {

// How long the trip out waits for its window to come up.
constexpr double kTravelWindowWait = 10.0;

bool IsAdventureBundle(const MainManager::BundlePtr& bundle) {
    return bundle && (bundle->IsContainTag("adventure_main") || bundle->IsContainTag("adventure_scene"));
}

}  // namespace

bool MainManager::CheckTravelAdventure(std::string_view id) { return !id.empty() && id != "home"; }

bool MainManager::TryTravelAdventure(std::string_view id) {
    if (!CheckTravelAdventure(id)) {
        return false;
    }
    MainManager* root = Singleton();
    if (root == nullptr) {
        engine::Log::Warning("Travel: no farm root to travel from");
        return false;
    }
    return root->StartRoutine(root->StartTravelToAdventure(std::string(id))).IsValid();
}

engine::Routine MainManager::StartTravelToAdventure(std::string id) {
    isTravelingToAdventure = true;
    while (PickAdventureUIBehaviour::isActive()) {
        co_await engine::NextFrame();
    }
    if (TravelAdventureUIBehaviour* travel = TravelAdventureUIBehaviour::Current()) {
        travel->Set();
        travel->InitBar();
        travel->SetBarActive(true);
        travel->SetText("");
        travel->Show();
    }
    UpdateLoadingProgressAdventure(0.02f);
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->FadeOutAmbience();
    }
    // The window waits its turn in the queue behind a window still open; the
    // trip does not wait for ever behind one that never closes.
    double waited = 0.0;
    while (TravelAdventureUIBehaviour::isShowing() || !TravelAdventureUIBehaviour::isActive()) {
        if (waited > kTravelWindowWait) {
            engine::Log::Warning("Travel: the travel window did not come up within ", kTravelWindowWait,
                                 " s; the trip goes on without it");
            break;
        }
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }
    ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton();
    isTravelingToAdventure = false;
    if (switcher == nullptr) {
        engine::Log::Error("Travel: no scene switcher");
        co_return;
    }
    switcher->id = id;
    if (!switcher->SwitchScene(false)) {
        // No bundle names the island's scene: the player stays on the farm
        // and is told so, rather than left behind the travel window.
        switcher->id.reset();
        if (TravelAdventureUIBehaviour* shown = TravelAdventureUIBehaviour::Current()) {
            shown->SetActive(false);
        }
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->StartPlayingAmbience();
        }
        Adventures::AdventureMainManager::startupFailureText = LocalizationManager::GetText("ADVENTURE_UNAVAILABLE");
        Adventures::AdventureMainManager::TellStartupFailure();
    }
}

void MainManager::PrepareToVisitAdventure() {
    isChangeScene = true;
    MapObjectsManager::SaveCurrentMapState();
    MovingUIBehaviour::CancelAll();
    lastLevel = ProfileManager::level();
    AudioManager::ResetParamsWhenSwitchScenes();
    ProductionBuildProgressUIBehaviour::ClearSelected();
    DropSpriteCachesForAdventure();
    DirigibleBehaviour::DropBonusSprite();
    UserData::UnloadAvatars();
}

void MainManager::UnloadMainSceneBundlesOnVisitAdventure() {
    if (m_StaticBundleAudio) {
        m_StaticBundleAudio->UnloadBundle(true);
    }
    for (auto* list : {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList, &m_StaticAssetBundlePartitionList}) {
        for (const auto& bundle : *list) {
            if (bundle && !IsAdventureBundle(bundle)) {
                bundle->UnloadBundle(true);
            }
        }
    }
}

void MainManager::UnloadMainSceneBundlesOnRestartGame() {
    if (m_StaticBundleAudio) {
        m_StaticBundleAudio->UnloadBundle(true);
    }
    for (auto* list : {&m_StaticAssetBundleStartList, &m_StaticAssetBundleMainList, &m_StaticAssetBundlePartitionList}) {
        for (const auto& bundle : *list) {
            if (bundle) {
                bundle->UnloadBundle(true);
            }
        }
    }
    m_StaticAssetBundlePartitionList.clear();
    m_StaticAssetBundlePartitionDictionary.clear();
}

// Stage fractions of the rebuild go to the travel bar (the rebuild runs with
// isLoadAfterAdventure set), weighted by the travel record.
void MainManager::TravelStage(LoaderScaleType stage, float fraction) { UpdateLoadingProgressByProgress(stage, fraction); }

engine::Routine MainManager::InitilizeAfterAdventure() {
    using Stage = LoaderScaleType;
    // Step 1.
    SetIsOnMainScene(true);
    if (startUI) {
        startUI->gameObject().SetActive(false);
    }
    // Set up as the trip out left it: its first stage starts above the bar's
    // maximum, so the bar reads full until the bundles report.
    {
        TravelAdventureUIBehaviour* travel = TravelAdventureUIBehaviour::Current();
        if (travel != nullptr) {
            travel->Set();
            travel->InitBar();
        }
        UpdateLoadingProgressAdventure(2.f);
        travelProgressMax = loaderScaleConfigAdventure->Total();
        if (travel != nullptr) {
            travel->SetBarActive(true);
            travel->SetText("");
            travel->SetActive(true);
            travel->SetBarMaxValue(travelProgressMax);
        }
    }
    HudUIBehaviour::NoteSocialButtonPosition();
    if (engine::GameObject* center = engine::SceneManager::Find("CenterSpriteRenderer")) {
        engine::Object::Destroy(center);
    }
    isLoading = true;
    isLoadAfterAdventure = true;
    TutorialManager::isWaitStartTutorialAtPreloader = true;
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Initialize();
    }
    WWWManager::Singleton().Initialize();
    InitAfterLoadScene();
    co_await engine::NextFrame();

    // Step 2.
    if (TimeManager* clock = engine::SceneManager::FindObjectOfType<TimeManager>()) {
        SocketConnectionManager::Singleton().AttachToTimeManager(*clock);
    }
    PerkManager::ReInitStaticParams();
    Adventures::AdventureCompetitionEventManager::ReInitStaticParams();
    TravelStage(Stage::DATA_LOADING, 1.f);
    StartLoadAssetBundle(false);

    // Step 3: the bundles come back from the cache, so the shown fraction may
    // move fast.
    m_AssetBundleProgressUI = 0.f;
    while (m_AssetBundleProgressUI < 1.f) {
        m_AssetBundleProgressUI =
            std::min(m_AssetBundleProgressUI + 5.f * static_cast<float>(engine::Time::deltaTime()),
                     GetAssetsBundlesLoadingProgress(false));
        TravelStage(Stage::ASSET_BUNDLE_LOADING, m_AssetBundleProgressUI);
        co_await engine::EndOfFrame();
    }
    TravelStage(Stage::ASSET_BUNDLE_LOADING, 1.f);
    if (TravelAdventureUIBehaviour* shown = TravelAdventureUIBehaviour::Current()) {
        shown->ShowBackground();
    }
    co_await engine::NextFrame();

    // Step 4: the map from the snapshot taken when the farm was left.
    MapObjectsManager::PreInitialize();
    TravelStage(Stage::DATA_PARSING, 0.2f);
    MapObjectsManager::UpdateFishingSpots();
    TravelStage(Stage::DATA_PARSING, 0.4f);
    CoopHouseBehaviour::OnUpdateInfo();
    TravelStage(Stage::DATA_PARSING, 0.6f);
    TerrainManager::Initialize();
    TravelStage(Stage::DATA_PARSING, 0.8f);
    TerrainManager::InitializeContent();
    visiting_uid.clear();
    TravelStage(Stage::DATA_PARSING, 1.f);
    co_await MapObjectsManager::PlaceCurrentMapData();

    // Steps 5 and 6: the kept state re-applied, in order.
    co_await ColdStartSteps::RunInitByStaticParams(*this);

    // Step 7.
    const bool coopMember = IsCoopMember();
    const bool islandsUnlocked = MapObjectsManager::IsUnlocked(kTradeIslandsMapId);
    while (!FirstAnswersArrivedNow(coopMember, islandsUnlocked)) {
        co_await engine::NextFrame();
    }
    TutorialManager::TryStartTutorialsOnStart();
    isChangeScene = false;
    isLoadAfterAdventure = false;
    isInited = true;
    AdvancedSettingsUIBehaviour::UpdateToggles();
    // The window of this scene, not the one step 1 found: the rebuild spans frames.
    if (TravelAdventureUIBehaviour* shown = TravelAdventureUIBehaviour::Current()) {
        shown->SetActive(false);
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StartPlayingAmbience();
    }
    Adventures::AdventureBundleManager::PrepareLoadAdventureIconsAssetBundle();
}
