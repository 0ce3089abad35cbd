// The game settings: acceptance, maintenance hold, hand-over of each section
// to its owner, and the next request of the loading chain.
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "src/farm/map/CameraManager.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/core/ApplicationQuitParams.h"
#include "src/core/BundleLoadParams.h"
#include "src/core/ComebackReward.h"
#include "src/core/Config.h"
#include "src/core/ColdStartSteps.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/SingleIconInsteadOfAtlasParams.h"
#include "src/core/TimeManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/MaintenanceUIBehaviour.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/Bundle.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AtlasSpriteData.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/settings/FBWrapper.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/bank/AdManager.h"

namespace {

// Either a check_file of "success" or the mere presence of "tester" is enough; the value of
// "tester" is not looked at.
bool IsAcceptable(const engine::JSONNode& answer) {
    return answer.IsObject() && (answer["check_file"].Value() == "success" || answer.HasKey("tester"));
}

// Gives null both without a UI manager and without a window, so callers need a single test.
MaintenanceUIBehaviour* MaintenanceWindow() {
    UIManager* ui = UIManager::Singleton();
    return ui ? ui->maintenanceUI.Get() : nullptr;
}

}  // namespace

// The settings object is replaced as a whole, so pointers taken from the earlier one do not follow
// the new document.
void MainManager::ApplyConfigDocument(const engine::JSONNode& document) {
    SetConfig(Config::FromJson(document));
    settings = std::make_shared<Settings>(Settings::FromJson(document["settings"]));
    // The ship's configuration and the friend-help switches its thanks follow.
    ShipOrdersBehaviour::InitStaticParams(document);
    HelpUIBehaviour::Info::InitConfig(document["help"]);
    // Where the camera looks on the built-in neighbour's farm; without the
    // key the position stays as it was.
    const engine::JSONNode position = document["settings"]["neighbour"]["camera_position"];
    // Both coordinates must be numbers, and further entries are ignored: [12.5, 3] moves the
    // camera, while [12.5] leaves it where it was.
    if (position.IsArray() && position.Count() >= 2 && position[0].IsNumber() && position[1].IsNumber()) {
        CameraManager::positionOnKevinMap = {position[0].AsFloat(), position[1].AsFloat()};
    }
}

// An accepted answer starts SettingsRoutine, which carries the chain on. A refused one comes back
// here through RetryWhenOnline, without a limit and without a progress step.
void MainManager::OnGameSettingsLoaded(const engine::JSONNode& answer) {
    if (IsAcceptable(answer)) {
        StartRoutine(SettingsRoutine(answer));
        UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
        return;
    }
    ++settingsRefusals;
    engine::Log::Warning("MainManager: the game settings were refused; asking again");
    const engine::Ref<MainManager> self(this);
    StartRoutine(RetryWhenOnline(
        [self] {
            WWWManager::Singleton().LoadGameSettings([self](const engine::JSONNode& next) {
                if (MainManager* manager = self.Get()) {
                    manager->OnGameSettingsLoaded(next);
                }
            });
        },
        1.0));
}

// The request is taken by value because the routine outlives the call that started it; a reference
// would dangle after the first suspension. The delay passes first, then the loop waits until no
// ping is pending and the connection is up.
engine::Routine MainManager::RetryWhenOnline(std::function<void()> request, double delaySeconds) {
    co_await engine::WaitForSeconds(delaySeconds);
    while (CheckInternetManager::isWaitPingConnection || !CheckInternetManager::hasInternet) {
        co_await engine::EndOfFrame();
    }
    request();
}

engine::Routine MainManager::SettingsRoutine(engine::JSONNode document) {
    const engine::Ref<MainManager> self(this);
    // Stored for the later readers: the hand-over below and the level gates in OnLoadChef and
    // OnLoadBalloonSeller.
    m_JSONNodeConfig = document;
    ApplyConfigDocument(document);
    // The consent refresh decides on the form by the settings' show_ad_consent,
    // in from here on; the game settings are taken once per cold start.
    AdManager::CheckATT(true);
    maintenance_mode = settings->maintenance;
    LocalizationManager::UpdateLang();
    WWWManager::Singleton().LoadLocalization([self](const engine::JSONNode& answer) {
        if (MainManager* manager = self.Get()) {
            manager->OnServerLocalizationLoaded(answer);
        }
    });
    // OnServerLocalizationLoaded ends this wait once the texts are applied. Waiting here, before
    // the maintenance check, means the maintenance window comes up with the texts already in
    // place.
    while (!localization_inited) {
        co_await engine::NextFrame();
    }

    // Each pass shows the window, asks for the settings again and waits the full interval before
    // looking at the result. An answer slower than the interval is noticed at the end of a
    // following pass.
    while (maintenance_mode) {
        if (startUI) {
            startUI->progressVisible = false;
        }
        if (MaintenanceUIBehaviour* window = MaintenanceWindow()) {
            window->Show();
        } else {
            engine::Log::Warning("MainManager: the server is in maintenance (no maintenance window in the scene)");
        }
        WWWManager::Singleton().LoadGameSettings([self](const engine::JSONNode& answer) {
            MainManager* manager = self.Get();
            // A tester key does not count here: only a complete answer may end maintenance.
            if (!manager || !answer.IsObject() || answer["check_file"].Value() != "success") {
                return;
            }
            manager->m_JSONNodeConfig = answer;
            settings = std::make_shared<Settings>(Settings::FromJson(answer["settings"]));
            manager->maintenance_mode = settings->maintenance;
        });
        co_await engine::WaitForSeconds(maintenanceRepollSeconds);
        if (!maintenance_mode) {
            if (MaintenanceUIBehaviour* window = MaintenanceWindow()) {
                window->Hide();
            }
        }
    }

    if (startUI) {
        startUI->progressVisible = true;
    }
    // These defaults are applied after the maintenance loop because a poll there replaces the
    // settings object, and earlier corrections would be lost with it. A level of 0 or 1 becomes 6,
    // while 2 stays 2.
    if (settings->show_bank_offer_icon_level <= 1) {
        settings->show_bank_offer_icon_level = 6;
    }
    // Anything below 0.001 counts as not configured, including 0 and negative values; the limit
    // avoids comparing a float with exactly 0.
    if (settings->shop_window_scroll_drag_treshold < 0.001f) {
        settings->shop_window_scroll_drag_treshold = 80.f;
    }
    if (settings->min_interval_after_animal_change_culling < 0.001f) {
        settings->min_interval_after_animal_change_culling = 0.1f;
    }
    // The maintenance re-poll may have replaced the document.
    ColdStartSteps::RunHandOver(m_JSONNodeConfig);
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
    // The step just above still used the previous weights; the next one uses these. The scales
    // must be updated before maxValue is taken from Total below, or the bar's maximum would not
    // match its stages.
    if (m_JSONNodeConfig.HasKey("loader_scale_config")) {
        loaderScaleConfig->UpdateParams(m_JSONNodeConfig["loader_scale_config"]);
    }
    if (m_JSONNodeConfig.HasKey("loader_scale_config_adventure")) {
        loaderScaleConfigAdventure->UpdateParams(m_JSONNodeConfig["loader_scale_config_adventure"]);
    }
    if (startUI) {
        startUI->maxValue = loaderScaleConfig->Total();
    }
    // Set before the bundle list is requested, so both values are in place when the bundle part of
    // the chain begins.
    Bundle::bundlePackVersion = m_JSONNodeConfig["bundles"]["version"].Value();
    Bundle::bundlePackUrl = m_JSONNodeConfig["bundles"]["url"].Value();
    WWWManager::Singleton().LoadAssetBundleList(
        [self](const engine::JSONNode& answer) {
            if (MainManager* manager = self.Get()) {
                manager->OnServerAssetBundleListLoaded(answer);
            }
        },
        false);
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
    PrepareCheckIP();
    // Both switches are needed: Facebook must be active and marked to start only after the
    // settings are in.
    if (settings && settings->facebook_active && settings->facebook_init_after_settings) {
        FBWrapper::TryInitialize();
    }
}
