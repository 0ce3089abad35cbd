// The farm root's creation and first frame: a cold start, or the hand-over to
// the rebuild after an adventure.
#include <locale>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "src/core/Item.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/GameAnalytics.h"
#include "src/settings/InstallReferrerManager.h"
#include "src/settings/TermsUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

// Sets up the farm scene's manager and chooses between a cold start and the rebuild after an
// adventure. Awake makes sure a loader scale exists, because ColdStart later takes the progress
// bar's maximum from it. Start then branches on isInitialInitialized: when it is set, a routine
// does the rebuild and ColdStart is skipped; otherwise ColdStart resets the loading state,
// prepares sound and preloader, and starts the server domain routine.
void MainManager::Awake() {
    if (!loaderScaleConfig) {
        loaderScaleConfig = std::make_shared<LoaderScaleConfig>();
    }
    if (!isInitialInitialized) {
        // Bundles of an earlier run are unloaded by the reset of the cold
        // start (the bundle registry's own reset).
        engine::Log::Info("MainManager: farm scene created for a cold start");
    }
}

void MainManager::Start() {
    // Returning here keeps the rebuild from going through the cold start's resets, such as
    // isLoading and dataLoadingSteps.
    if (isInitialInitialized) {
        StartRoutine(InitilizeAfterAdventure());
        return;
    }
    ColdStart();
}

void MainManager::ColdStart() {
    engine::Log::SetLevel(engineLogLevel);
    HudUIBehaviour::NoteSocialButtonPosition();
    if (engine::GameObject* center = engine::SceneManager::Find("CenterSpriteRenderer")) {
        engine::Object::Destroy(center);
    }
    InitAfterLoadScene();
    engine::TouchScreenKeyboard::hideInput = false;
    isLoading = true;
    localization_inited = false;
    SetIsOnMainScene(true);
    m_Singleton = this;
    TutorialManager::isWaitStartTutorialAtPreloader = true;
    coldStartOutcome = ColdStartOutcome::Running;
    dataLoadingSteps = 0;

    ResetParams();

    LocalizationManager::Initialize(engine::JSONNode());
    AudioManager* audio = engine::SceneManager::FindObjectOfType<AudioManager>();
    if (audio) {
        audio->Initialize();
    }
    // The mute setting is read only after the audio manager's Initialize above. Without an audio
    // manager nothing can report a mute, so the sound plays as long as its source exists.
    if (engine::AudioSource* sound = gameStartSound.Get(); sound && !(audio && audio->muteSounds())) {
        sound->Play();
    }
    if (!startUI) {
        startUI = engine::SceneManager::FindObjectOfType<PreloaderUIBehaviour>();
    }
    if (startUI) {
        startUI->Set();
        startUI->value = 0.f;
        // The bar's range is the scale's total, so progress has to be counted in the same units.
        // It starts at 0 and stays hidden for now.
        startUI->maxValue = loaderScaleConfig->Total();
        startUI->progressVisible = false;
    } else {
        // A missing preloader is not fatal: the start continues without a bar.
        engine::Log::Warning("MainManager: no preloader in the farm scene; progress is not shown");
    }
    GameAnalytics::InitializeTrackers();
    StartRoutine(WaitGetServerDomain());
    // Numbers and dates read and print the same on every device.
    std::locale::global(std::locale::classic());
    InstallReferrerManager::GetInstallReferrer();
}
