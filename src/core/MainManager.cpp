#include "src/core/MainManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "src/core/MigrateData.h"
#include "src/core/MineInfo.h"

std::string MainManager::VERSION_CODE_URL = "201";
bool MainManager::isInitialInitialized = false;
bool MainManager::m_Initialized = false;
bool MainManager::localization_inited = false;
bool MainManager::gpgs_connected = false;
bool MainManager::isLoadAfterAdventure = false;
bool MainManager::isTravelingToAdventure = false;
bool MainManager::isChangeScene = false;
int MainManager::lastLevel = 0;
std::shared_ptr<MainManager::Settings> MainManager::settings;
std::shared_ptr<MainManager::UserInfo> MainManager::myUserInfo;
std::shared_ptr<MainManager::MigrateData> MainManager::migrateData = std::make_shared<MainManager::MigrateData>();
std::shared_ptr<MainManager::MineInfo> MainManager::mine_info;
MainManager* MainManager::m_Singleton = nullptr;
bool MainManager::isOnMainScene_ = false;

namespace {
engine::Subscription g_sceneChanged;
}

MainManager* MainManager::Singleton() {
    if (m_Singleton) {
        return m_Singleton;
    }
    m_Singleton = engine::SceneManager::FindObjectOfType<MainManager>();
    if (m_Singleton && !g_sceneChanged.IsConnected()) {
        // The cached instance belongs to one scene; the next access after any
        // scene change looks again.
        g_sceneChanged = engine::SceneManager::activeSceneChanged().Subscribe([](engine::Scene*, engine::Scene*) {
            m_Singleton = nullptr;
            isOnMainScene_ = false;
        });
    }
    return m_Singleton;
}

bool MainManager::IsOnMainScene() { return isOnMainScene_; }

void MainManager::SetIsOnMainScene(bool value) { isOnMainScene_ = value; }

void MainManager::OnDestroy() {
    if (m_Singleton == this) {
        m_Singleton = nullptr;
    }
}

void MainManager::ResetStaticParams() {
    VERSION_CODE_URL = "201";
    engineLogLevel = engine::LogLevel::None;
    isInitialInitialized = false;
    m_Initialized = false;
    localization_inited = false;
    gpgs_connected = false;
    isLoadAfterAdventure = false;
    isTravelingToAdventure = false;
    isChangeScene = false;
    lastLevel = 0;
    settings.reset();
    myUserInfo.reset();
    mine_info.reset();
    block_curtain_hide = false;
    monthNames.clear();
    dayOfWeekNames.clear();
    migrateData = std::make_shared<MigrateData>();
    m_Singleton = nullptr;
    isOnMainScene_ = false;
    g_sceneChanged = {};
    ResetCatalogue();
    ResetAssetStaticParams();
    ResetFarmBuildStaticParams();
}

engine::Routine MainManager::DelayedInvoke(std::function<void()> action, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (action) {
        action();
    }
}

engine::Routine MainManager::DelayedInvokeByTime(std::function<void()> action, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (action) {
        action();
    }
}

engine::Routine MainManager::DelayedInvoke(std::function<void()> action, int frames) {
    for (int left = frames; left > 0; --left) {
        co_await engine::EndOfFrame();
    }
    if (action) {
        action();
    }
}
