// Choosing the game host: every candidate base URL is probed at once and the
// first to answer wins.
#include <algorithm>
#include <cctype>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Url.h"
#include "src/core/CoreHelpers.h"
#include "src/core/MainManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/settings/GameAnalytics.h"
#include "src/settings/InstallReferrerManager.h"

// Reserved names: they never resolve, so a client without a configured host
// fails fast instead of reaching a stranger.
std::vector<std::string> MainManager::DefaultServerList() {
    return {"https://lb1.game-host.invalid/", "https://lb2.game-host.invalid/", "https://lb3.game-host.invalid/",
            "https://lb4.game-host.invalid/", "https://lb5.game-host.invalid/"};
}

namespace {

// 127.0.0.0/8 written as four decimal parts, or the loopback names.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    int parts = 0;
    std::size_t begin = 0;
    while (begin <= host.size()) {
        const std::size_t end = std::min(host.find('.', begin), host.size());
        const std::string part = host.substr(begin, end - begin);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }) ||
            std::stoi(part) > 255) {
            return false;
        }
        if (parts == 0 && part != "127") {
            return false;
        }
        ++parts;
        begin = end + 1;
    }
    return parts == 4;
}

}  // namespace

const std::vector<std::string>& MainManager::BuiltInServerList() {
    return state.builtInServerList;
}

void MainManager::SetBuiltInServerList(std::vector<std::string> list) {
    state.builtInServerList = list.empty() ? DefaultServerList() : std::move(list);
}

bool MainManager::IsUsableServerUrl(std::string_view url) {
    const std::string lower = CoreHelpers::Lower(url);
    if (lower.rfind("https://", 0) == 0) {
        return lower.size() > 8;
    }
    if (lower.rfind("http://", 0) != 0) {
        return false;
    }
    // Plain http only to this machine: every game request carries the
    // player's id and hash.
    const std::string rest = lower.substr(7);
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty()) {
        return false;
    }
    if (host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return IsLoopbackHost(host);
}

engine::Routine MainManager::WaitGetServerDomain() {
    InitServerListFromPrefs();
    WWWRequestManager::InitHashPrefixFromPrefs();
    co_await StartGetServerFromList();
    WWWRequestManager::RecomputeUrls();
    // Also when no candidate answered: the start goes on against the host
    // chosen last (the request layer's default at the first start), whose
    // failures the request layer resends and reports, so the start resumes
    // by itself once the connection is back.
    StartRoutine(AfterGetServerDomain());
    GameAnalytics::PingOfServers();
}

void MainManager::InitServerListFromPrefs() {
    if (!engine::StoredSettings::HasKey(KEY_SERVER_LIST)) {
        return;
    }
    std::string error;
    const engine::JSONNode stored = engine::JSONNode::Parse(engine::StoredSettings::GetString(KEY_SERVER_LIST), &error);
    if (!stored.IsArray()) {
        engine::Log::Warning("MainManager: the stored server list is no array; the built-in hosts stay");
        return;
    }
    std::vector<std::string> taken;
    for (std::size_t i = 0; i < stored.Count(); ++i) {
        const engine::JSONNode entry = stored[i];
        if (entry.IsNull()) {
            continue;
        }
        const std::string url = entry.Value();
        if (url.empty()) {
            continue;
        }
        if (!IsUsableServerUrl(url)) {
            engine::Log::Warning("MainManager: stored host skipped (https only, plain http for loopback): ", url);
            continue;
        }
        taken.push_back(url);
    }
    if (!taken.empty()) {
        serverDomainList = std::move(taken);
    }
}

void MainManager::SaveServerListToPrefs(const engine::JSONNode& node) {
    engine::StoredSettings::SetString(KEY_SERVER_LIST, node.ToString());
    if (!engine::StoredSettings::Save()) {
        engine::Log::Warning("MainManager: the server list could not be saved");
    }
}

engine::Routine MainManager::StartGetServerFromList() {
    const double startTimeSeconds = engine::Time::realtimeSinceStartup();
    selectedDomainName.clear();
    serverDomainWithErrors = 0;
    std::vector<std::string> candidates;
    for (const std::string& url : serverDomainList) {
        if (IsUsableServerUrl(url)) {
            candidates.push_back(url);
        } else {
            engine::Log::Warning("MainManager: host skipped (https only, plain http for loopback): ", url);
        }
    }
    // Probe handlers may run after this component is gone; they reach it
    // through a reference that then reads as null.
    const engine::Ref<MainManager> self(this);
    for (const std::string& url : candidates) {
        WWWRequestManager::Singleton().CreateRequestPingServerOnStart(
            url,
            [self, url, startTimeSeconds] {
                MainManager* manager = self.Get();
                if (!manager) {
                    return;
                }
                if (manager->selectedDomainName.empty()) {
                    manager->selectedDomainName = url;
                }
                ++manager->serverDomainWithErrors;
                pingTimeDict[url] = (engine::Time::realtimeSinceStartup() - startTimeSeconds) * 1000.0;
                GameAnalytics::TrySendPingServer(url);
            },
            [self, url] {
                MainManager* manager = self.Get();
                if (!manager) {
                    return;
                }
                ++manager->serverDomainWithErrors;
                pingTimeDict[url] = 60000.0;
                GameAnalytics::TrySendPingServer(url);
            });
    }
    watchRoutine = StartRoutine(CheckConnectionWhenWaitResponse());

    while (engine::Time::realtimeSinceStartup() - startTimeSeconds < 2.0 && selectedDomainName.empty()) {
        co_await engine::EndOfFrame();
    }
    if (!selectedDomainName.empty()) {
        WWWRequestManager::URL_DOMAIN = selectedDomainName;
        co_return;
    }
    while (true) {
        if (!selectedDomainName.empty()) {
            WWWRequestManager::URL_DOMAIN = selectedDomainName;
            StopRoutine(watchRoutine);
            co_return;
        }
        const bool allFinished = serverDomainWithErrors >= static_cast<int>(candidates.size());
        const bool timedOut = engine::Time::realtimeSinceStartup() - startTimeSeconds >= hostSelectionTimeoutSeconds;
        if (allFinished || timedOut) {
            break;
        }
        co_await engine::EndOfFrame();
    }
    StopRoutine(watchRoutine);
    // The host chosen last stays; before any was chosen in this process that
    // is the first built-in one.
    if (WWWRequestManager::URL_DOMAIN == WWWRequestManager::DEFAULT_URL_DOMAIN && !BuiltInServerList().empty()) {
        WWWRequestManager::URL_DOMAIN = BuiltInServerList().front();
    }
    // No host answered: the player is told at once rather than after the
    // player-id request has failed too.
    engine::Log::Error("MainManager: no game host answered (", candidates.size(), " candidates)");
    coldStartOutcome = ColdStartOutcome::HostUnreachable;
    CheckInternetManager::CheckInternetConnection(true, true);
}

engine::Routine MainManager::CheckConnectionWhenWaitResponse() {
    co_await engine::WaitForSecondsRealtime(WWWRequestManager::checkInternetWhenWaitResponseDelay);
    while (selectedDomainName.empty()) {
        const bool showWindow = checkPingFailedCount < WWWRequestManager::checkInternetWhenWaitResponseTryCount - 1;
        co_await CheckInternetManager::WaitPingResults(true, showWindow);
        if (CheckInternetManager::isGameServerPingedSuccess) {
            checkPingFailedCount = 0;
        } else {
            ++checkPingFailedCount;
        }
        co_await engine::WaitForSecondsRealtime(WWWRequestManager::checkInternetWhenWaitResponseWaitTime);
    }
}

engine::Routine MainManager::AfterGetServerDomain() {
    // The referrer service answers on its own time; the player id is not
    // held back for it longer than the limit.
    const double waitStart = engine::Clock::UnixNow();
    while (!InstallReferrerManager::isReferrerKnown() &&
           engine::Clock::UnixNow() - waitStart < kInstallReferrerWaitSeconds) {
        co_await engine::EndOfFrame();
    }
    const engine::Ref<MainManager> self(this);
    WWWManager::Singleton().LoadUID(
        [self] {
            if (MainManager* manager = self.Get()) {
                manager->BeginStart();
            }
        },
        "", InstallReferrer());
}

std::optional<engine::JSONNode> MainManager::InstallReferrer() {
    const engine::JSONNode referrer = InstallReferrerManager::referrer();
    if (!referrer.IsObject() || referrer.Count() == 0) {
        return std::nullopt;
    }
    return referrer;
}
