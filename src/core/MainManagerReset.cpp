// Reset of every feature's class-level state at a cold start, restart and quit.
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/ApplicationQuitParams.h"
#include "src/core/BaseItem.h"
#include "src/core/FeatureRegistry.h"
#include "src/core/LimitsManager.h"
#include "src/core/MineInfo.h"
#include "src/core/MainManager.h"
#include "src/core/MigrateData.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/outmap/CaptainsClubManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/AudioManager.h"
#include "src/services/Bundle.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"

namespace {

// A hook installed earlier (by its owner, or a test) wins.
void InstallReset(std::string_view step, std::function<void()> reset) {
    if (FeatureRegistry::IsInstalled(FeatureRegistry::Kind::ResetStaticParams, step)) {
        return;
    }
    FeatureRegistry::Install(FeatureRegistry::Kind::ResetStaticParams, step,
                             [reset = std::move(reset)](const engine::JSONNode&) { reset(); });
}

}  // namespace

// The resets of the features that are built; the registry reports the rest.
void InstallResetHooks() {
    InstallReset("MainManager::UserData", [] { MainManager::UserData::ResetStaticParams(); });
    // The avatar table survives a restart: its reset is empty on purpose.
    InstallReset("ChoosenUserAvatarData", [] { ChoosenUserAvatarData::ResetParams(); });
    InstallReset("MainManager::BaseItem", [] { MainManager::BaseItem::ResetStaticParams(); });
    InstallReset("MainManager::Bundle", [] { MainManager::Bundle::ResetStaticParams(); });
    // The map object kinds built so far keep their statics in the grass.
    InstallReset("MapObjectsManager", [] { GrassBehaviour::ResetStaticParams(); });
    // The request layer also resets the resend queue, the connectivity and
    // the maintenance checks; the facade's lists go with it.
    InstallReset("WWWRequestManager", [] {
        WWWRequestManager::ResetStaticParams();
        WWWManager::ResetStaticParams();
    });
    InstallReset("LocalServer", [] { LocalServer::ResetStaticParams(); });
    InstallReset("SanctuaryManager", [] { SanctuaryManager::ResetStaticParams(); });
    InstallReset("AudioManager", [] { AudioManager::ResetStaticParams(); });
    InstallReset("LimitsManager", [] { LimitsManager::ResetStaticParams(); });
    InstallReset("LocalizationManager", [] { LocalizationManager::ResetStaticParams(); });
    InstallReset("ProfileManager", [] { ProfileManager::ResetStaticParams(); });
    InstallReset("SocketConnectionManager", [] { SocketConnectionManager::ResetStaticParams(); });
    InstallReset("StoragesManager", [] { StoragesManager::ResetStaticParams(); });
    InstallReset("TimeManager", [] { TimeManager::ResetStaticParams(); });
    InstallReset("UIManager", [] { UIManager::ResetStaticParams(); });
    InstallReset("CoopChatUIBehaviour", [] { CoopChatUIBehaviour::ResetStaticParams(); });
    InstallReset("CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem",
                 [] { CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::ResetStaticParams(); });
    InstallReset("TextUtil", [] { TextUtil::ResetStaticParams(); });
    InstallReset("ParcelOpenUIBehaviour", [] { ParcelOpenUIBehaviour::ResetStaticParams(); });
    InstallReset("CaptainsClubManager", [] { CaptainsClubManager::ResetStaticParams(); });
    InstallReset("Adventures::AdventureMainManager", [] { Adventures::AdventureMainManager::ResetStaticParams(); });
    InstallReset("PerkManager", [] { PerkManager::ResetStaticParams(); });
    InstallReset("Adventures::AdventureCompetitionEventManager",
                 [] { Adventures::AdventureCompetitionEventManager::ResetStaticParams(); });
}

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
    settings = std::make_shared<Settings>();
    mine_info = std::make_shared<MineInfo>();
    myUserInfo = std::make_shared<UserInfo>();
    monthNames.clear();
    dayOfWeekNames.clear();
    quitParams = std::make_shared<ApplicationQuitParams>();
    migrateData = std::make_shared<MigrateData>();
    pingTimeDict.clear();
    startTime.reset();
    FeatureRegistry::Call("CameraManager::positionOnKevinMap", engine::JSONNode::Parse("[-13,16]"));
    // Then every feature, in the registry's order.
    FeatureRegistry::Run(FeatureRegistry::Kind::ResetStaticParams);
}

void MainManager::RestartGame() {
    engine::Log::Warning("RestartGame");
    isInitialInitialized = false;
    if (AudioManager* audio = engine::SceneManager::FindObjectOfType<AudioManager>()) {
        audio->FadeOutAmbience();
    }
    TimeManager::UpdateLastRequestAndSocketTime();
    if (switchToFarmScene) {
        switchToFarmScene();
        return;
    }
    if (engine::SceneManager::LoadScene("MainScene") != engine::SceneResult::Ok) {
        engine::Log::Error("RestartGame: the farm scene could not be loaded");
    }
}

void MainManager::QuitGame() {
    const auto end = [] {
        if (applicationQuit) {
            applicationQuit();
        } else {
            engine::Log::Error("QuitGame: no way to end the application is installed");
        }
    };
    if (!quitParams || quitParams->quitType != ApplicationQuitParams::QuitType::UnloadScene) {
        end();
        return;
    }
    if (isShuttingDown) {
        return;
    }
    isShuttingDown = true;
    engine::Scene* noted = &engine::SceneManager::GetActiveScene();
    engine::Scene* quitScene = engine::SceneManager::CreateScene("quit");
    if (!quitScene) {
        quitScene = engine::SceneManager::GetSceneByName("quit");
    }
    engine::SceneManager::SetActiveScene(quitScene);
    const auto done = [end] {
        isShuttingDown = false;
        end();
    };
    if (noted == quitScene || engine::SceneManager::UnloadSceneAsync(noted, done) != engine::SceneResult::Ok) {
        done();
    }
}
