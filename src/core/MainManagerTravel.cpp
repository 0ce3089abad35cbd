// Travel from the farm to an adventure and back. Feature state is class-level,
// so the way back rebuilds the farm from what was kept, with no request.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/FeatureRegistry.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/Bundle.h"

namespace {

const char* const kStageNames[] = {"DATA_LOADING", "ASSET_BUNDLE_LOADING", "DATA_PARSING",
                                   "MAP_INIT",     "WINDOW_INIT",          "LAST_STEPS"};
constexpr int kStageCount = 6;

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
    while (FeatureRegistry::Ask("UIManager::pickAdventureUI::isActive")) {
        co_await engine::NextFrame();
    }
    FeatureRegistry::Call("TravelAdventureUIBehaviour::Show");
    // The bar only ever grows: the whole trip, out and back, reads as one
    // journey on it.
    travelBarValue = 0.02f;
    FeatureRegistry::Call("TravelAdventureUIBehaviour::SetBar", travelBarValue);
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->FadeOutAmbience();
    }
    while (FeatureRegistry::Ask("TravelAdventureUIBehaviour::isShowing")) {
        co_await engine::NextFrame();
    }
    ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton();
    isTravelingToAdventure = false;
    if (switcher == nullptr) {
        engine::Log::Error("Travel: no scene switcher");
        co_return;
    }
    switcher->id = id;
    switcher->SwitchScene(false);
}

void MainManager::PrepareToVisitAdventure() {
    isChangeScene = true;
    FeatureRegistry::Call("MapObjectsManager::SaveCurrentMapState");
    FeatureRegistry::Call("MovingUIBehaviour::Cancel");
    lastLevel = ProfileManager::level();
    AudioManager::ResetParamsWhenSwitchScenes();
    FeatureRegistry::Call("ProductionBuildProgressUIBehaviour::ClearSelected");
    DropSpriteCachesForAdventure();
    FeatureRegistry::Call("DirigibleBehaviour::DropBonusSprite");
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

namespace {

// Stage fractions of the rebuild go to the travel bar; it keeps the largest
// value it has shown.
void TravelStage(int stage, float fraction) {
    FeatureRegistry::Call(std::string("progress.fraction ") + kStageNames[stage], engine::JSONNode(fraction));
    const float overall = (static_cast<float>(stage) + std::clamp(fraction, 0.f, 1.f)) / kStageCount;
    MainManager::travelBarValue = std::max(MainManager::travelBarValue, overall);
    FeatureRegistry::Call("TravelAdventureUIBehaviour::SetBar", MainManager::travelBarValue);
}

}  // namespace

engine::Routine MainManager::InitilizeAfterAdventure() {
    enum { DATA_LOADING, ASSET_BUNDLE_LOADING, DATA_PARSING, MAP_INIT, WINDOW_INIT, LAST_STEPS };
    // Step 1.
    SetIsOnMainScene(true);
    FeatureRegistry::Call("PreloaderUIBehaviour::Deactivate");
    FeatureRegistry::Call("TravelAdventureUIBehaviour::Show");
    FeatureRegistry::Call("TravelAdventureUIBehaviour::SetBar", travelBarValue);
    FeatureRegistry::Call("HudUIBehaviour::NoteSocialButtonPosition");
    if (engine::GameObject* center = engine::SceneManager::Find("CenterSpriteRenderer")) {
        engine::Object::Destroy(center);
    }
    isLoading = true;
    isLoadAfterAdventure = true;
    FeatureRegistry::Call("TutorialManager::isWaitStartTutorialAtPreloader", true);
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Initialize();
    }
    WWWManager::Singleton().Initialize();
    InitAfterLoadScene();
    co_await engine::NextFrame();

    // Step 2.
    FeatureRegistry::Call("TimeManager::UpdatePerSecondAction+=SocketConnectionManager::PerSecondUpdate");
    FeatureRegistry::Call("PerkManager::ReInitStaticParams");
    FeatureRegistry::Call("Adventures::AdventureCompetitionEventManager::ReInitStaticParams");
    TravelStage(DATA_LOADING, 1.f);
    StartLoadAssetBundle(false);

    // Step 3: the bundles come back from the cache, so the shown fraction may
    // move fast.
    m_AssetBundleProgressUI = 0.f;
    while (m_AssetBundleProgressUI < 1.f) {
        m_AssetBundleProgressUI =
            std::min(m_AssetBundleProgressUI + 5.f * static_cast<float>(engine::Time::deltaTime()),
                     GetAssetsBundlesLoadingProgress(false));
        TravelStage(ASSET_BUNDLE_LOADING, m_AssetBundleProgressUI);
        co_await engine::EndOfFrame();
    }
    TravelStage(ASSET_BUNDLE_LOADING, 1.f);
    co_await engine::NextFrame();

    // Step 4: the map from the snapshot taken when the farm was left.
    FeatureRegistry::Call("MapObjectsManager::PreInitialize");
    TravelStage(DATA_PARSING, 0.2f);
    FeatureRegistry::Call("MapObjectsManager::UpdateFishingSpots");
    TravelStage(DATA_PARSING, 0.4f);
    FeatureRegistry::Call("CoopHouseBehaviour::OnUpdateInfo");
    TravelStage(DATA_PARSING, 0.6f);
    FeatureRegistry::Call("TerrainManager::Initialize");
    TravelStage(DATA_PARSING, 0.8f);
    FeatureRegistry::Call("TerrainManager::InitializeContent");
    visiting_uid.clear();
    TravelStage(DATA_PARSING, 1.f);
    FeatureRegistry::Call("MapObjectsManager::PlaceMapObjects(currentMapData)");

    // Step 5.
    TravelStage(MAP_INIT, 1.f);
    FeatureRegistry::Call("CaptainsClubManager::PlaceItemsOnMap");
    FeatureRegistry::Call("IslandContainerBehaviour::InitByStaticParams");
    FeatureRegistry::Call("SanctuaryManager::InitByStaticParams");
    FeatureRegistry::Call("UIManager::PreInitialize");
    FeatureRegistry::Call("HudUIBehaviour::isShowBottomIcons", true);
    FeatureRegistry::Call("UIManager::InitializeByFrame");

    // Step 6: the kept state re-applied, in order.
    TravelStage(WINDOW_INIT, 1.f);
    FeatureRegistry::Call("StorageBehaviour::SetFills");
    farmLevelUpSubscriptions.push_back(
        OnLeveledUp.Subscribe([](int) { FeatureRegistry::Call("MapObjectsManager::UpdateStages"); }));
    isLoading = false;
    FeatureRegistry::Call("MainManager::SortAll");
    TravelStage(LAST_STEPS, 0.2f);
    FeatureRegistry::Call("CoopChatUIBehaviour::InitByStaticParams");
    FeatureRegistry::Call("HudUIBehaviour::UpdateValues", false);
    FeatureRegistry::Call("MarketStandBehaviour::Initialize");
    FeatureRegistry::Call("QuestsManager::Initialize");
    FeatureRegistry::Call("CameraManager::Initialize");
    FeatureRegistry::Call("CameraManager::SetZoom", 0);
    TravelStage(LAST_STEPS, 0.4f);
    FeatureRegistry::Call("QuestsManager::UpdateScrollRect");
    FeatureRegistry::Call("SocialUIBehaviour::InitByStaticParams");
    FeatureRegistry::Call("BankManager::UpdateBankOfferIcon");
    FeatureRegistry::Call("HudUIBehaviour::IniByStaticParams");
    FeatureRegistry::Call("OfferWithTimerManager::InitByStaticParams");
    FeatureRegistry::Call("Adventures::AdventureCompetitionEventManager::CheckShowHUDIcon");
    TravelStage(LAST_STEPS, 0.6f);
    FeatureRegistry::Call("BalloonSellerBehaviour::InitByStaticParams");
    FeatureRegistry::Call("PostmanBehaviour::InitByStaticParams");
    FeatureRegistry::Call("SeasonEventManager::InitEvents");
    FeatureRegistry::Call("SeasonEventManager::InitStaticIndexes");
    FeatureRegistry::Call("ChefBehaviour::InitByStaticParams");
    FeatureRegistry::Call("CoopEventBehaviour::InitByStaticParams");
    FeatureRegistry::Call("CoopEventBehaviour::CheckNextEvent");
    SubscribeLevelUpLoads();
    FeatureRegistry::Call("OutmapFortuneWheelBehaviour::Data::InitByStaticParams");
    FeatureRegistry::Call("OrderBoardBehaviour::InitByStaticParams");
    FeatureRegistry::Call("DirigibleBehaviour::InitByStaticParams");
    FeatureRegistry::Call("OutmapStorybookBehaviour::InitByStaticParams");
    FeatureRegistry::Call("MapObjectsManager::UpdateVisitorsByStaticParams");
    CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    FeatureRegistry::Call("Adventures::AdventureMainManager::InitilizeAfterReturnToMainFromAdventure");
    const int level = ProfileManager::level();
    if (lastLevel != level && OnLeveledUp.HandlerCount() > 0) {
        OnLeveledUp.Emit(level);
    }
    FeatureRegistry::Call("TutorialManager::TryStartTutorialsOnLevelUp", false);
    TravelStage(LAST_STEPS, 0.8f);
    const bool coopMember = CoopHouseBehaviour::data && CoopHouseBehaviour::data->CurrentCoop;
    const bool islandsUnlocked = FeatureRegistry::Ask("MapObjectsManager::IsUnlocked(27)");

    // Step 7.
    while (!FirstAnswersArrived(coopMember, islandsUnlocked)) {
        co_await engine::NextFrame();
    }
    FeatureRegistry::Call("TutorialManager::TryStartTutorialsOnStart");
    isChangeScene = false;
    isLoadAfterAdventure = false;
    isInited = true;
    FeatureRegistry::Call("AdvancedSettingsUIBehaviour::UpdateToggles");
    TravelStage(LAST_STEPS, 1.f);
    FeatureRegistry::Call("TravelAdventureUIBehaviour::Deactivate");
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StartPlayingAmbience();
    }
    FeatureRegistry::Call("Adventures::AdventureBundleManager::PrepareLoadAdventureIconsAssetBundle");
}
