// Reset of every feature's class-level state at a cold start, restart and quit.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/ApplicationQuitParams.h"
#include "src/core/BaseItem.h"
#include "src/core/ColdStartSteps.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/LimitsManager.h"
#include "src/core/MineInfo.h"
#include "src/core/MainManager.h"
#include "src/core/MigrateData.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/AudioManager.h"
#include "src/services/Bundle.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"


// Puts the root's class-level state back to its defaults, restarts the game by loading the farm
// scene again, and ends the application. Class-level state outlives a scene change, so a scene
// load alone would leave the previous session's values in place; ResetParams clears the root's own
// part first and then runs the features' resets in their registered order. RestartGame clears only
// isInitialInitialized itself and leaves the rest to the start that follows. QuitGame reads
// quitParams, which ResetParams replaces with defaults, to choose between ending at once and
// unloading the active scene first.
void MainManager::ResetParams() {
    // The root's own class-level state first.
    localization_inited = false;
    m_Initialized = false;
    gpgs_connected = false;
    ResetAssetStaticParams();  // bundle lists, sprite caches, bundle download defaults
    isLoadBundlesWithQueue = false;
    concurrentLoadBundleCount = 2;
    ResetCatalogue();
    block_curtain_hide = false;
    // These shared objects are replaced, not cleared: code that still holds an old pointer keeps
    // seeing the old values and has to fetch the new one.
    settings = std::make_shared<Settings>();
    mine_info = std::make_shared<MineInfo>();
    myUserInfo = std::make_shared<UserInfo>();
    monthNames.clear();
    dayOfWeekNames.clear();
    quitParams = std::make_shared<ApplicationQuitParams>();
    migrateData = std::make_shared<MigrateData>();
    pingTimeDict.clear();
    // Empty until OnUserChecked sets it again from the server's or the device's date.
    startTime.reset();
    // The camera's place on the built-in neighbour's farm, among its class-level state.
    CameraManager::ResetStaticParams();
    // Then every feature, in order.
    ColdStartSteps::RunResets();
}

void MainManager::RestartGame() {
    engine::Log::Warning("RestartGame");
    isInitialInitialized = false;
    if (AudioManager* audio = engine::SceneManager::FindObjectOfType<AudioManager>()) {
        audio->FadeOutAmbience();
    }
    TimeManager::UpdateLastRequestAndSocketTime();
    // Only a restart from within an adventure puts up this window; both the UI manager and the
    // window may be absent, and the restart goes on without them.
    if (Adventures::AdventureMainManager::IsInScene()) {
        Adventures::AdventureUIManager* adventureUI = Adventures::AdventureUIManager::Singleton();
        if (adventureUI && adventureUI->restartGameBackgroundWindow) {
            adventureUI->restartGameBackgroundWindow->Set();
        }
    }
    if (ExpeditionSceneSwitcher* switcher = ExpeditionSceneSwitcher::Singleton()) {
        // The farm that loads is a cold start, not the way into an adventure.
        switcher->id.reset();
        switcher->SwitchScene(true);
        return;
    }
    // A scene built without the kept switcher still restarts.
    engine::Log::Warning("RestartGame: no scene switcher; loading the farm scene directly");
    if (engine::SceneManager::LoadScene(ExpeditionSceneSwitcher::MAIN_SCENE_NAME) != engine::SceneResult::Ok) {
        engine::Log::Error("RestartGame: the farm scene could not be loaded");
    }
}

void MainManager::QuitGame() {
    const auto end = [] { engine::Application::Quit(); };
    // Without parameters, or with another quit type, the application ends at once; only
    // UnloadScene takes the longer way below.
    if (!quitParams || quitParams->quitType != ApplicationQuitParams::QuitType::UnloadScene) {
        end();
        return;
    }
    // Unloading takes time, and a second call during it must not start another unload. The flag is
    // cleared in done, just before the application is told to quit.
    if (isShuttingDown) {
        return;
    }
    isShuttingDown = true;
    // Noted before the active scene changes below; afterwards GetActiveScene would give the quit
    // scene, and the wrong one would be unloaded.
    engine::Scene* noted = &engine::SceneManager::GetActiveScene();
    engine::Scene* quitScene = engine::SceneManager::CreateScene("quit");
    // Creation can give null, so a scene already present under that name is used instead.
    if (!quitScene) {
        quitScene = engine::SceneManager::GetSceneByName("quit");
    }
    engine::SceneManager::SetActiveScene(quitScene);
    // May run after QuitGame has returned, so it holds its own copy of end and does not capture
    // the manager, which may go with the unloaded scene.
    const auto done = [end] {
        isShuttingDown = false;
        end();
    };
    // With nothing to unload, or an unload that could not begin, done is called directly so that
    // the application still ends.
    if (noted == quitScene || engine::SceneManager::UnloadSceneAsync(noted, done) != engine::SceneResult::Ok) {
        done();
    }
}
