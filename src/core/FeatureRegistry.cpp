/*
 * Runs feature hooks in orders fixed by the tables in Order, whatever order they were installed
 * in. Install accepts a hook only if its step name is in the table of that kind, and Run walks the
 * same table, calls the hooks it finds and collects the names of the rest. Hooks and last reports
 * sit in arrays indexed by kind and shared by the whole process. ResetStaticParams empties both
 * arrays and also the entry points by name, so hooks have to be installed again before a later run
 * can call them.
 */
#include "src/core/FeatureRegistry.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/Log.h"

namespace {

// Must match the number of Kind enumerators, since Index uses them directly as array positions. A
// new kind also needs a table in Order and a case in KindName.
constexpr std::size_t kKinds = 4;

// The enumerators have no explicit values, so they count from 0: Initialize gives 2.
std::size_t Index(FeatureRegistry::Kind kind) { return static_cast<std::size_t>(kind); }

// One map of step name to hook per kind. The function-local static is built on first use, so a
// hook can be installed even while other static objects are still being initialised. The
// transparent std::less<> lets find take a string_view without building a string.
std::array<std::map<std::string, FeatureRegistry::Hook, std::less<>>, kKinds>& Hooks() {
    static std::array<std::map<std::string, FeatureRegistry::Hook, std::less<>>, kKinds> hooks;
    return hooks;
}

// Holds the latest report per kind, empty until that kind has run.
std::array<FeatureRegistry::Report, kKinds>& Reports() {
    static std::array<FeatureRegistry::Report, kKinds> reports;
    return reports;
}

}  // namespace

// These names are both the whitelist for Install and the schedule for Run, and they are compared
// as exact text. Renaming an entry makes Install refuse its owner's hook until the owner uses the
// new name, and moving one changes when its hook runs. The tables are static, so the returned
// reference stays valid for the whole program.
const std::vector<std::string>& FeatureRegistry::Order(Kind kind) {
    // Features keep their state in class-level fields that outlive the farm
    // scene; a cold start puts all of it back in this order.
    static const std::vector<std::string> resets = {
        "MainManager::UserData",
        "MainManager::BaseItem",
        "MainManager::Bundle",
        "MapObjectsManager",
        "WebViewBehaviour",
        "TaskEntity",
        "StorageEntity",
        "WWWRequestManager",
        "LocalServer",
        "TreasureIslandBehaviour",
        "IslandTraderBehaviour",
        "SanctuaryManager",
        "AchievementsManager",
        "AudioManager",
        "BankManager",
        "LimitsManager",
        "LocalizationManager",
        "ProfileManager",
        "QuestsManager",
        "SocketConnectionManager",
        "StoragesManager",
        "StoreManager",
        "TerrainManager",
        "TimeManager",
        "UIManager",
        "DailyBonus5DayUIBehaviour",
        "CoopChatUIBehaviour",
        "UnlockInfoUIBehaviour",
        "NewspaperUIBehaviour",
        "OfferRandomUIBehaviour",
        "OfferWithTimerUIBehaviour",
        "RateTheGameUIBehaviour",
        "TutorialUIBehaviour",
        "CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem",
        "TextUtil",
        "CoopSearchPanelUIBehaviour",
        "CoopEventLeagueStatusPanelUIBehaviour",
        "TutorialShowUIBehaviour",
        "SocialUIBehaviour",
        "ParcelOpenUIBehaviour",
        "HudUIBehaviour",
        "NewsWindowUIBehaviour",
        "SeasonEventManager",
        "CaptainsClubManager",
        "ChoosenUserAvatarData",
        "Adventures::AdventureMainManager",
        "FriendGiftInfo",
        "FriendGiftSendData",
        "FriendGiftReceiveData",
        "InstallReferrerManager",
        "HolidayGiftManager",
        "HelpUIBehaviour",
        "PerkManager",
        "Adventures::AdventureCompetitionEventManager",
    };
    // The game settings' sections, handed to their owners in this order.
    static const std::vector<std::string> handOver = {
        "BaseProductionBehaviour::InitStaticValues",
        "GrassBehaviour::GrassCoords::ParseArray",
        "GrassBehaviour::SignCoords::ParseArray",
        "MapObjectBehaviour::InitStaticParams",
        "BaseEventIconUIBehaviour::animationIntervalGlobal",
        "MainManager::ComebackReward::ParseBonus",
        "AutoBuildingBehaviour::UpdateMapObjectsFromOfferList",
        "MainManager::BundleLoadParams",
        "MainManager::CheckIsChangeMapObjectPlaceByFrame",
        "UIManager::CheckIsChangeWindowCreateByFrame",
        "MainManager::SingleIconInsteadOfAtlasParams",
        "WWWRequestManager::InitParams",
        "VisitorBehaviour::Info::InitInfoParams",
        "TextUtil::InitCharSize",
        "Adventures::AdventureMainManager::InitStaticParamsFromSettings",
        "TimezoneConfig::InitParams",
        "BalloonSellerBehaviour::InitConfig",
        "PostmanBehaviour::InitConfig",
        "FriendGiftInfo::InitConfig",
        "CaptainsClubManager::InitConfigFromSettings",
        "NewsWindowUIBehaviour::InitConfig",
        "MainManager::ApplicationQuitParams::InitParams",
        "MainManager::MigrateData::InitParams",
        "MainManager::SaveServerListToPrefs",
        "OfferWithTimerManager::Info",
        "HelpUIBehaviour::Info::InitConfig",
        "ChestGiftBehaviour::InitConfig",
        "MainManager::AtlasSpriteData::InitConfig",
        "SocketConnectionManager::InitParams",
        "CoopChatUIBehaviour::CheckConnection",
        "CoopChatUIBehaviour::InitStaticParams",
        "SocketConnectionManager::PerSecondUpdate",
        "GameAnalytics::InitParams",
        "SocialUIBehaviour::maxWaitNeighborsListDataInterval",
        "PreloaderUIBehaviour::UpdateBackgroundImage",
    };
    // The farm's first loads once the map and the windows are built.
    static const std::vector<std::string> firstLoads = {
        "CoopChatUIBehaviour::GetChatMessages",
        "StorageBehaviour::SetFills",
        "MapObjectsManager::UpdateStages",
        "MainManager::SortAll",
        "MigrateToNewAppWindowUIBehaviour::Initialize",
        "TutorialUIBehaviour::InitStaticParams",
        "UnlockInfoUIBehaviour::CharacterPosition::InitParams",
        "ProfileManager::Initialize",
        "ComebackRewardCollectUIBehaviour::Set",
        "TutorialManager::StartTutorial",
        "MarketStandBehaviour::Initialize",
        "QuestsManager::Initialize",
        "CameraManager::Initialize",
        "OutmapStorybookBehaviour::Info::UpdateFromProfile",
        "QuestsManager::UpdateScrollRect",
        "SocialUIBehaviour::LoadSocialData",
        "QuestsManager::TryShowBenGreeting",
        "BankManager::UpdateTargets",
        "HudUIBehaviour::Initialize",
        "BalloonSellerBehaviour::InitData",
        "OutmapFortuneWheelBehaviour::Data::InitOnGameStart",
        "SeasonEventManager::InitEvents",
        "TutorialShowUIBehaviour::InitConfig",
        "ChefBehaviour::Initialize",
        "OnLeveledUp feature handlers",
        "OrderBoardBehaviour::InitStaticParams",
        "OrderBoardBehaviour::LoadData",
        "DailyBonus5DayUIBehaviour::OnLoadDailyBonus",
        "Adventures::AdventureMainManager::CheckAnnounce",
        "ParcelReceiveUIBehaviour::Show",
        "MapObjectsManager::UpdateVisitors",
        "TutorialManager::TryStartTutorialsOnLevelUp",
        "HolidayGiftManager::InitConfig",
        "OfferWithTimerManager::InitConfig",
        "WebViewBehaviour::InitParams",
        "CoopEventLeagueStatusPanelUIBehaviour::InitParams",
    };
    // The farm rebuilt from the kept class-level state after an adventure.
    static const std::vector<std::string> byStaticParams = {
        "IslandContainerBehaviour::InitByStaticParams",
        "SanctuaryManager::InitByStaticParams",
        "CoopChatUIBehaviour::InitByStaticParams",
        "SocialUIBehaviour::InitByStaticParams",
        "HudUIBehaviour::IniByStaticParams",
        "OfferWithTimerManager::InitByStaticParams",
        "BalloonSellerBehaviour::InitByStaticParams",
        "PostmanBehaviour::InitByStaticParams",
        "SeasonEventManager::InitStaticIndexes",
        "ChefBehaviour::InitByStaticParams",
        "CoopEventBehaviour::InitByStaticParams",
        "OutmapFortuneWheelBehaviour::Data::InitByStaticParams",
        "OrderBoardBehaviour::InitByStaticParams",
        "DirigibleBehaviour::InitByStaticParams",
        "OutmapStorybookBehaviour::InitByStaticParams",
        "MapObjectsManager::UpdateVisitorsByStaticParams",
    };
    switch (kind) {
        case Kind::ResetStaticParams: return resets;
        case Kind::InitConfig: return handOver;
        case Kind::Initialize: return firstLoads;
        case Kind::InitByStaticParams: return byStaticParams;
    }
    // Reached only by a value outside the enumerators, as every named kind returns above.
    return resets;
}

const char* FeatureRegistry::KindName(Kind kind) {
    switch (kind) {
        case Kind::ResetStaticParams: return "ResetStaticParams";
        case Kind::InitConfig: return "InitConfig";
        case Kind::Initialize: return "Initialize";
        case Kind::InitByStaticParams: return "InitByStaticParams";
    }
    return "?";
}

// Installing a step again replaces its hook. An empty hook is stored and gives true, yet
// IsInstalled and Run treat that step as having no owner.
bool FeatureRegistry::Install(Kind kind, std::string_view step, Hook hook) {
    const auto& order = Order(kind);
    // The check comes before the write, so a misspelt name is reported here and never leaves a map
    // entry that no run would reach.
    if (std::find(order.begin(), order.end(), step) == order.end()) {
        engine::Log::Error("FeatureRegistry: ", step, " is no step of ", KindName(kind));
        return false;
    }
    Hooks()[Index(kind)][std::string(step)] = std::move(hook);
    return true;
}

// Uses find rather than operator[], so asking does not create an empty entry.
bool FeatureRegistry::IsInstalled(Kind kind, std::string_view step) {
    const auto& hooks = Hooks()[Index(kind)];
    const auto it = hooks.find(step);
    return it != hooks.end() && static_cast<bool>(it->second);
}

// A step without a hook does not stop the run. If only the first and third of the 16
// InitByStaticParams steps are installed, called gets 2 names and unregistered gets 14. The report
// is stored after the last step, so a hook that reads LastReport for the same kind sees the
// previous run.
FeatureRegistry::Report FeatureRegistry::Run(Kind kind, const engine::JSONNode& argument) {
    Report report;
    // A hook installed during the run is called if its step is still ahead; for a step already
    // passed it waits until the next run.
    for (const std::string& step : Order(kind)) {
        // Looked up per step: a hook may install a later one.
        const auto& hooks = Hooks()[Index(kind)];
        const auto it = hooks.find(step);
        if (it == hooks.end() || !it->second) {
            report.unregistered.push_back(step);
            continue;
        }
        // The copy also keeps the function alive if the hook clears the registry. For the same
        // reason the iterator is not used after the call.
        Hook hook = it->second;  // a hook may replace itself while it runs
        hook(argument);
        report.called.push_back(step);
    }
    // The missing steps are joined into one warning per run instead of one log line each.
    if (!report.unregistered.empty()) {
        std::string names;
        for (const std::string& step : report.unregistered) {
            names += names.empty() ? step : ", " + step;
        }
        engine::Log::Warning("FeatureRegistry: ", KindName(kind), ": ", report.unregistered.size(),
                             " steps have no owner built yet: ", names);
    }
    Reports()[Index(kind)] = report;
    return report;
}

// Refers to the stored report itself, so the next run of that kind or a reset changes what the
// caller sees; copy it to keep it.
const FeatureRegistry::Report& FeatureRegistry::LastReport(Kind kind) { return Reports()[Index(kind)]; }

// Drops the hooks without calling them, unlike Run(Kind::ResetStaticParams), which calls the
// features' own resets. The step tables stay, so until owners install again a run lists all its
// steps as unregistered.
void FeatureRegistry::ResetStaticParams() {
    ClearNamedHooks();
    ForgetCalls();
    for (auto& hooks : Hooks()) {
        hooks.clear();
    }
    for (auto& report : Reports()) {
        report = {};
    }
}
