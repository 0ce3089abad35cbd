// The chain of start-up requests: each callback stores its answer, advances
// the preloader and sends the next request. Also the preloader's progress.
#include <algorithm>
#include <ctime>
#include <sstream>
#include <iomanip>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/net/DeviceInfo.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/core/LoaderScaleConfig.h"
#include "src/bank/BankManager.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/adventure/competition/TravelAdventureUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/ServerCount.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/settings/GameAnalytics.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/PreloaderUIBehaviour.h"

namespace {

// A callback that reaches the manager only while it exists.
template <typename Method>
WWWManager::Callback To(MainManager* manager, Method method) {
    // The reference is resolved when the answer arrives, not when the request is sent. If the
    // manager is gone by then, the answer is dropped and no further request follows from it.
    return [self = engine::Ref<MainManager>(manager), method](const engine::JSONNode& answer) {
        if (MainManager* m = self.Get()) {
            (m->*method)(answer);
        }
    };
}

// localtime_r fills the caller's own struct, so the result does not depend on the shared buffer
// that std::localtime hands out.
std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

int TimeZoneGroup() {
    return TimezoneConfig::ZoneOrZero();
}

}  // namespace

// Sends only the first request; each later one is sent from the handling of an earlier answer.
// startUI may be null here and throughout the chain: the start then runs the same way, just
// without a visible bar.
void MainManager::BeginStart() {
    if (startUI) {
        startUI->uidText = GetReadableUID(WWWRequestManager::myUID);
        startUI->uidTextVisible = true;
        startUI->progressVisible = true;
        startUI->loadingProgressText.clear();
    }
    WWWManager::Singleton().Initialize();
    WWWManager::Singleton().CheckUser(WWWRequestManager::myUID, To(this, &MainManager::OnUserChecked));
    // The trackers read the player id themselves.
    if (GameAnalytics::isInitialized()) {
        GameAnalytics::SetCrashReporterUserId();
    }
    GameAnalytics::UpdateUserId();
}

// Both branches end in UserRegistered, directly for a known player and through OnUserRegistered
// for a new one, so the game settings are requested by one path only. For a new player that
// happens later, once the registration answer is in.
void MainManager::OnUserChecked(const engine::JSONNode& answer) {
    if (answer["registered"].AsInt() != 0) {
        GameAnalytics::LoginEvent();
        UserRegistered();
    } else {
        WWWManager::Singleton().RegisterUser(WWWRequestManager::myUID, To(this, &MainManager::OnUserRegistered),
                                             InstallReferrer());
    }
    // Set first as the fallback, so startTime holds a value whether date_format is missing,
    // unreadable or good.
    startTime = LocalNow();
    if (answer.HasKey("date_format")) {
        // Parsed into a separate struct, so a text that fails halfway cannot leave startTime half
        // overwritten. std::tm counts years from 1900 and months from 0: a year of 2030 is kept as
        // 130 and March as 2.
        std::tm parsed{};
        std::istringstream in(answer["date_format"].Value());
        in >> std::get_time(&parsed, "%Y-%m-%d %H:%M:%S");
        if (!in.fail()) {
            startTime = parsed;
        } else {
            engine::Log::Warning("MainManager: unreadable date_format; the device's date is used");
        }
    }
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

// The answer's content is not looked at; its arrival is what moves the start on. A new player is
// reported as registered first and then as logged in, while a known player gets the login event
// alone.
void MainManager::OnUserRegistered(const engine::JSONNode& /*answer*/) {
    GameAnalytics::RegistrationEvent();
    GameAnalytics::LoginEvent();
    UserRegistered();
}

// Where known and new players meet. The progress step is counted when the request goes out, not
// when its answer comes.
void MainManager::UserRegistered() {
    const engine::Ref<MainManager> self(this);
    WWWManager::Singleton().LoadGameSettings([self](const engine::JSONNode& answer) {
        if (MainManager* manager = self.Get()) {
            manager->OnGameSettingsLoaded(answer);
        }
    });
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

// Unlike the other callbacks, this one sends no next request when it succeeds. SettingsRoutine is
// waiting for localization_inited and carries the chain on from there, so until the texts are
// applied the whole start stands still.
void MainManager::OnServerLocalizationLoaded(const engine::JSONNode& answer) {
    // The texts live under "locale"; applying them sets localization_inited.
    if (LocalizationManager::ApplyServerAnswer(answer)) {
        if (startUI) {
            // BeginStart left this line empty, because a localised text can be looked up only
            // after the server's texts are applied.
            startUI->loadingProgressText = LocalizationManager::GetText("PRELOADER_INITIALIZE_TEXT", true, false);
        }
        return;
    }
    // Asked again without limit, but never in a tight loop against the server.
    engine::Log::Warning("MainManager: the localisation answer has no texts; asking again");
    const engine::Ref<MainManager> self(this);
    StartRoutine(DelayedInvoke(
        [self] {
            if (MainManager* manager = self.Get()) {
                WWWManager::Singleton().LoadLocalization(To(manager, &MainManager::OnServerLocalizationLoaded));
            }
        },
        static_cast<float>(localizationRetrySeconds)));
}

void MainManager::OnServerAssetBundleListLoaded(const engine::JSONNode& answer) {
    // The "partition" key marks a usable list. The answer is stored only after this test, so a
    // refused list never reaches m_JSONNodeBundleData.
    if (answer.IsObject() && answer.HasKey("partition")) {
        m_JSONNodeBundleData = answer;
        WWWManager::Singleton().LoadAssetBundleDictionary(To(this, &MainManager::OnServerAssetBundleDictionaryLoaded),
                                                          false);
        UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
        return;
    }
    engine::Log::Warning("MainManager: the bundle list is incomplete; asking again");
    // The repeat comes back to this same callback, so it goes on until a usable list arrives. No
    // progress step is counted for a refusal, which keeps the number of steps independent of how
    // often the server had to be asked.
    const engine::Ref<MainManager> self(this);
    StartRoutine(RetryWhenOnline(
        [self] {
            if (MainManager* manager = self.Get()) {
                WWWManager::Singleton().LoadAssetBundleList(To(manager, &MainManager::OnServerAssetBundleListLoaded),
                                                            true);
            }
        },
        1.0));
}

void MainManager::OnServerAssetBundleDictionaryLoaded(const engine::JSONNode& answer) {
    // Stored before the test, unlike the bundle list: after a refusal the member holds the refused
    // answer until a later one replaces it.
    m_JSONNodeBundleDictData = answer;
    // This one key stands for the whole dictionary. The start does not get past this point without
    // it, so the server's dictionary has to keep an entry of this name.
    if (answer.IsObject() && answer.HasKey("wildanimal_zebra")) {
        WWWManager::Singleton().LoadData(To(this, &MainManager::OnServerDataLoaded));
        UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
        return;
    }
    engine::Log::Warning("MainManager: the bundle dictionary is incomplete; asking again");
    const engine::Ref<MainManager> self(this);
    StartRoutine(RetryWhenOnline(
        [self] {
            if (MainManager* manager = self.Get()) {
                WWWManager::Singleton().LoadAssetBundleDictionary(
                    To(manager, &MainManager::OnServerAssetBundleDictionaryLoaded), true);
            }
        },
        1.0));
}

void MainManager::OnServerDataLoaded(const engine::JSONNode& answer) {
    // Must be stored before InitializeBankAndOffers below, which reads the member and not the
    // answer.
    m_JSONNodeData = answer;
    WWWManager::Singleton().LoadInfo(To(this, &MainManager::OnServerInfoLoaded));
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
    InitializeBankAndOffers();
    // The farm's placement makes the gift balloons from these.
    FriendGiftSendData::UpdateFromProfile(answer);
    FriendGiftReceiveData::UpdateFromProfile(answer);
    // The level set here decides in OnLoadChef and OnLoadBalloonSeller whether the competitions
    // are requested, so it has to be in place before the chain gets there. A profile without a
    // level counts as level 1; an answer without a profile leaves the level as it was.
    if (answer.HasKey("profile")) {
        const engine::JSONNode level = answer["profile"]["level"];
        ProfileManager::SetLevel(
            level.IsNull() ? 1 : ServerCount::Read(level, "level", 0, ServerCount::kMaxLevel));
    }
}

void MainManager::InitializeBankAndOffers() {
    OfferWithTimerManager::InitializeOffers(m_JSONNodeData);
    BankManager::Initialize(m_JSONNodeData);
}

// From here to OnLoadSeasonEvent each link keeps its answer as it came, without a check, and then
// asks for the next one. Code that reads these members later must itself cope with an empty or
// incomplete node.
void MainManager::OnServerInfoLoaded(const engine::JSONNode& answer) {
    m_JSONNodeInfo = answer;
    WWWManager::Singleton().LoadInventory(To(this, &MainManager::OnServerInventoryLoaded), false, false);
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

void MainManager::OnServerInventoryLoaded(const engine::JSONNode& answer) {
    m_JSONNodeInventory = answer;
    WWWManager::Singleton().LoadQuests(To(this, &MainManager::OnServerQuestsLoaded));
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

void MainManager::OnServerQuestsLoaded(const engine::JSONNode& answer) {
    m_JSONNodeQuests = answer;
    WWWManager::Singleton().LoadAchievements(To(this, &MainManager::OnServerAchievementsLoaded));
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

// The links are tied together only by the callback each one passes on. A new request put between
// two of them needs its own callback, its own progress step and a matching step count in the
// loader scale, or the bar reaches the stage's end too early.
void MainManager::OnServerAchievementsLoaded(const engine::JSONNode& answer) {
    m_JSONNodeAchievements = answer;
    WWWManager::Singleton().LoadFishingSpots(To(this, &MainManager::OnLoadFishing));
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

void MainManager::OnLoadFishing(const engine::JSONNode& answer) {
    m_JSONNodeFishing = answer;
    WWWManager::Singleton().LoadStorybook(To(this, &MainManager::OnLoadStorybook));
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

void MainManager::OnLoadStorybook(const engine::JSONNode& answer) {
    m_JSONNodeStorybook = answer;
    WWWManager::Singleton().SeasonEvent_Get(To(this, &MainManager::OnLoadSeasonEvent));
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

// The last link that always sends the next request; from the chef's answer on, the player's level
// decides.
void MainManager::OnLoadSeasonEvent(const engine::JSONNode& answer) {
    m_JSONNodeSeasonEvent = answer;
    WWWManager::Singleton().LoadChef(To(this, &MainManager::OnLoadChef));
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

namespace {

// A competition's level gate: its owner's configured level, else the level
// in the game settings' section, else 0 (always asked).
int GateLevel(std::optional<int> configured, const engine::JSONNode& config, const char* section) {
    // An owner's configured 0 is a real value and is returned as it is; only an unset optional
    // falls through to the settings. So 0 from the owner with 10 in the section gives 0, and an
    // unset owner gives 10.
    if (configured) {
        return *configured;
    }
    return config[section]["level"].AsInt();
}

}  // namespace

void MainManager::OnLoadChef(const engine::JSONNode& answer) {
    m_JSONNodeChef = answer;
    // The gate level itself is enough: with a gate of 10, level 9 skips the request and level 10
    // sends it.
    if (ProfileManager::level() < GateLevel(BalloonSellerBehaviour::level(), m_JSONNodeConfig, "balloon_seller_event")) {
        // A skipped request still counts its step, so the bar ends at the same place for each
        // level. The step comes before the direct call because that call may run the rest of the
        // chain, down to the start of Initialize, before it returns.
        UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
        OnLoadBalloonSeller(engine::JSONNode());
        return;
    }
    WWWManager::Singleton().LoadBalloonSeller(To(this, &MainManager::OnLoadBalloonSeller), TimeZoneGroup());
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

void MainManager::OnLoadBalloonSeller(const engine::JSONNode& answer) {
    // Holds an empty node when the gate was closed, which also replaces an answer left from an
    // earlier start.
    m_JSONNodeBalloonSeller = answer;
    // The same gate for the next competition. With both gates closed, the chef's answer leads
    // straight to OnLoadPostman in a single call stack, without a request.
    if (ProfileManager::level() < GateLevel(PostmanBehaviour::level(), m_JSONNodeConfig, "postman_event")) {
        UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
        OnLoadPostman(engine::JSONNode());
        return;
    }
    WWWManager::Singleton().LoadPostman(To(this, &MainManager::OnLoadPostman), TimeZoneGroup());
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
}

void MainManager::OnLoadPostman(const engine::JSONNode& answer) {
    m_JSONNodePostman = answer;
    UpdateLoadingProgressByStep(LoaderScaleType::DATA_LOADING);
    // The end of the request chain. The outcome is set before the routine starts, so that a value
    // the routine writes is not overwritten afterwards.
    coldStartOutcome = ColdStartOutcome::FarmInitializing;
    initializeRoutine = StartRoutine(Initialize());
}

// --- loading progress ---------------------------------------------------------------------------

float MainManager::preloaderValue() const { return startUI ? startUI->value : 0.f; }

// Works in two ways. By step it adds an equal share of the stage's weight to the present value; by
// fraction it sets the value outright from the stage's base. With a weight of 36, 18 steps and an
// end of 36, each step adds 2, and a 19th leaves the bar at 36.
void MainManager::UpdateLoadingProgress(LoaderScaleType stage, float fraction, bool byStep) {
    // Counted before the early return below, so the count is right even without a preloader on
    // screen.
    if (stage == LoaderScaleType::DATA_LOADING && byStep) {
        ++dataLoadingSteps;
    }
    if (!startUI || !loaderScaleConfig) {
        return;
    }
    const LoaderScaleConfig& config = *loaderScaleConfig;
    const float end = config.End(stage);
    if (byStep) {
        const int steps = config.StepsCount(stage);
        // A stage with no steps configured jumps to its end, which also avoids a division by zero.
        startUI->value = steps < 1 ? end : std::min(end, startUI->value + config.Weight(stage) / steps);
        return;
    }
    // A fraction is not clamped from below.
    startUI->value = std::min(end, config.Base(stage) + config.Weight(stage) * fraction);
}

// Sets the bar directly, with no stage and no clamping; the caller answers for the range.
void MainManager::UpdateLoadingProgress(float value) {
    if (startUI) {
        startUI->value = value;
    }
}

void MainManager::UpdateLoadingProgressByStep(LoaderScaleType stage) { UpdateLoadingProgress(stage, 0.f, true); }

// Only fractions are routed to the travel bar. UpdateLoadingProgressByStep goes straight to the
// preloader, even while the farm is rebuilt after an adventure.
void MainManager::UpdateLoadingProgressByProgress(LoaderScaleType stage, float fraction) {
    if (isLoadAfterAdventure) {
        UpdateLoadingProgressAdventure(stage, fraction, false);
    } else {
        UpdateLoadingProgress(stage, fraction, false);
    }
}

void MainManager::UpdateLoadingProgressAdventure(LoaderScaleType stage, float fraction, bool /*byStep*/) {
    // Dereferenced without a test, so the travel record must exist before the first stage is
    // reported.
    const LoaderScaleConfig& config = *loaderScaleConfigAdventure;
    // The travel bar's first stage starts above its own maximum, so it shows full.
    const float base = stage == LoaderScaleType::DATA_LOADING ? 2.f : config.Base(stage);
    // Capped at the stage's own end: with base 1 and weight 4, a fraction of 0.5 gives 3, and
    // anything above 1 gives 5.
    UpdateLoadingProgressAdventure(std::min(base + config.Weight(stage), base + config.Weight(stage) * fraction));
}

void MainManager::UpdateLoadingProgressAdventure(float value) {
    // Kept even when no travel window exists, so the progress is not lost with the window.
    travelProgressValue = value;
    travelBarValue = value;
    if (TravelAdventureUIBehaviour* travel = TravelAdventureUIBehaviour::Current()) {
        travel->SetBarValue(value);
    }
}
