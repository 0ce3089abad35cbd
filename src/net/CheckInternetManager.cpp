/*
 * Decides whether the client is online by opening TCP connections to a list of resolvers and to
 * the game host, then moves the no-internet window and the request queues to match.
 * CheckInternetConnection is the gate: it refuses or starts a check, and StartCheck cancels the
 * running check and raises currentCheckTag before StartMainInternetAsync begins. Probe callbacks
 * only write shared static fields, which the coroutine polls at frame ends, and an answer with an
 * old tag is dropped. hasInternet keeps the last finished outcome, while isWaitPingConnection
 * tells waiters that a check is still under way. When the client is offline and no window shows, a
 * silent loop goes back through the gate at intervals.
 */
#include "src/net/CheckInternetManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/net/TcpProbe.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/MainManager.h"
#include "src/net/CheckMaintenanceManager.h"
#include "src/net/NetHelpers.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequest.h"
#include "src/net/WWWRequestData.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/JSONUtilities.h"
#include "src/ui/UIManager.h"

CheckInternetManager::State CheckInternetManager::state;

namespace {

// Turns the setting in seconds into whole milliseconds: 2.5 gives 2500. The floor of 1 matters
// below a millisecond, where 0.0005 would be cut to 0.
std::chrono::milliseconds ProbeTimeout() {
    const double ms = static_cast<double>(CheckInternetManager::maxWaitPingTime) * 1000.0;
    return std::chrono::milliseconds(std::max<long long>(1, static_cast<long long>(ms)));
}

// Accepts a port only if the whole text is a number from 1 to 65535. "443" passes; "443x" fails
// because parsing stops before the end, "70000" fails the range test, and empty text or a number
// too big for an int fails in from_chars.
std::optional<int> ReadPort(std::string_view text) {
    int port = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (ec != std::errc() || end != text.data() + text.size() || port <= 0 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

// The text a control download answered, as a document written back out: an
// empty body is an empty text value.
std::string WrittenForm(const std::string& text) { return engine::JSONNode::Parse(text).ToString(); }

// Without a MainManager the farm counts as not built, which during start-up sends the check down
// the branch that does not wait for the repeat queue.
bool FarmBuilt() {
    MainManager* main = MainManager::Singleton();
    return main && main->isInited;
}

}  // namespace

// --- settings -------------------------------------------------------------------------

void CheckInternetManager::InitParams(const engine::JSONNode& section) {
    // CheckInternetConnection passes an empty node when nothing was configured. Without an object
    // under this key the settings keep their values and only the initialised mark is set.
    const engine::JSONNode noInternet = section["no_internet"];
    if (noInternet.IsObject()) {
        // The old list goes even if the section has no ip_list array. With no resolvers left, a
        // positive success count can't be met and the outcome rests on the game host's probe.
        ipList.clear();
        const engine::JSONNode list = noInternet["ip_list"];
        if (list.IsArray()) {
            for (std::size_t i = 0; i < list.Count(); ++i) {
                ipList.push_back(list[i].Value());
            }
        }
        // pingedList runs parallel to ipList, one flag per entry, so the two have to be resized
        // together.
        pingedList.assign(ipList.size(), false);
        const int count = JSONUtilities::GetIntFromJson(noInternet, "ping_count_success", 0);
        if (count > 0) {
            minPingedCountToSuccess = count;
        }
        // A missing key, or a value of 0.01 or less, leaves the field as it was. A ping_timeout of
        // 0 is therefore ignored instead of ending every probe at once.
        const auto readAbove = [&noInternet](const char* key, float& field) {
            if (noInternet.HasKey(key)) {
                const float value = JSONUtilities::GetFloatFromJson(noInternet, key, field);
                if (value > 0.01f) {
                    field = value;
                }
            }
        };
        readAbove("ping_timeout", maxWaitPingTime);
        readAbove("check_internet_min_interval", checkConnectionMinInterval);
        readAbove("window_check_internet_interval", NoInternetUIBehaviour::checkConnectionInternetInterval);
        // Taken from the request manager's own wait time, not from a key of this section.
        checkConnectionMinIntervalOnLoadGame = WWWRequestManager::checkInternetWhenWaitResponseWaitTime;
        NoInternetUIBehaviour::minFpsToShowWindow = JSONUtilities::GetFloatFromJson(
            noInternet, "min_fps_to_show_window", NoInternetUIBehaviour::minFpsToShowWindow);
    }
    isDefaulInited = true;
}

void CheckInternetManager::ResetStaticParams() {
    // Results of workers still connecting belong to no check any more.
    ++currentCheckTag;
    // A running check and the silent loop each hold a token taken earlier, so they notice the
    // cancel when they next test it, after the state has been replaced.
    if (mainTaskCancellationTokenSource) {
        mainTaskCancellationTokenSource->Cancel();
    }
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
    }
    state = State{};
}

void CheckInternetManager::ResetProcessParams() {
    domainList = {DEFAULT_CONTROL_URL};
    // Paired by index with domainList. The text is two quote marks, the written form of an empty
    // body, so the control page is expected to send nothing.
    responceList = {"\"\""};
    gameServerPingWait = false;
    isControlCheckProgress = false;
    isControlCheckOk = false;
    // A control check still polling finds no records, takes that as nothing in progress and
    // finishes with a result of not ok. Its late callbacks see the missing records and return.
    checkDatas.reset();
}

// --- targets --------------------------------------------------------------------------

std::optional<CheckInternetManager::HostPort> CheckInternetManager::GameServerHostPort(const std::string& baseUrl) {
    // Strips scheme, path and credentials in turn until a host or host:port is left. The port
    // starts at 443, becomes 80 for plain http, and gives way to one written in the text.
    std::string rest = baseUrl;
    int port = 443;
    const std::size_t scheme = rest.find("//");
    if (scheme != std::string::npos) {
        // The colon is part of the comparison: "https" has an s in fifth place, so it does not
        // match and keeps 443.
        if (rest.compare(0, 5, "http:") == 0) {
            port = 80;
        }
        rest = rest.substr(scheme + 2);
        const std::size_t slash = rest.find('/');
        if (slash != std::string::npos) {
            rest.resize(slash);
        }
    }
    // Credentials in front of the host are not part of it.
    const std::size_t at = rest.rfind('@');
    if (at != std::string::npos) {
        rest = rest.substr(at + 1);
    }
    std::string host = rest;
    // Brackets set off a host that contains colons itself. For "[ab]:81" the bracket closes at
    // index 3, the host is the two characters from index 1, and the port text starts at index 5.
    // Anything but a colon after the bracket makes the URL unusable.
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string::npos) {
            return std::nullopt;
        }
        host = rest.substr(1, close - 1);
        if (close + 1 < rest.size()) {
            if (rest[close + 1] != ':') {
                return std::nullopt;
            }
            const auto written = ReadPort(std::string_view(rest).substr(close + 2));
            if (!written) {
                return std::nullopt;
            }
            port = *written;
        }
    } else {
        const std::size_t colon = rest.find(':');
        // Exactly one colon separates host from port. Two or more without brackets mean a bare
        // IPv6 address, which stays whole and keeps the default port.
        if (colon != std::string::npos && rest.find(':', colon + 1) == std::string::npos) {
            const auto written = ReadPort(std::string_view(rest).substr(colon + 1));
            if (!written) {
                return std::nullopt;
            }
            host = rest.substr(0, colon);
            port = *written;
        }
    }
    if (host.empty()) {
        return std::nullopt;
    }
    return HostPort{host, port};
}

std::optional<CheckInternetManager::HostPort> CheckInternetManager::ResolverHostPort(const std::string& entry) {
    // The whole entry is tried as a bare address first; otherwise the colons of an IPv6 address
    // would be taken for the start of a port.
    if (engine::TcpProbe::ParseNumeric(entry, RESOLVER_PORT)) {
        return HostPort{entry, RESOLVER_PORT};
    }
    std::string host;
    std::string_view portText;
    if (!entry.empty() && entry.front() == '[') {
        const std::size_t close = entry.find(']');
        if (close == std::string::npos || close + 1 >= entry.size() || entry[close + 1] != ':') {
            return std::nullopt;
        }
        host = entry.substr(1, close - 1);
        portText = std::string_view(entry).substr(close + 2);
    } else {
        const std::size_t colon = entry.find(':');
        if (colon == std::string::npos) {
            return std::nullopt;
        }
        host = entry.substr(0, colon);
        portText = std::string_view(entry).substr(colon + 1);
    }
    const auto port = ReadPort(portText);
    // The host part must be numeric too, because the resolver probe is sent with numericOnly. A
    // host name is refused here and never looked up.
    if (!port || !engine::TcpProbe::ParseNumeric(host, *port)) {
        return std::nullopt;
    }
    return HostPort{host, *port};
}

// --- scene ----------------------------------------------------------------------------

bool CheckInternetManager::InAdventureScene() {
    // Before the farm scene marks itself (start-up) the farm's rules apply, so
    // the start-up's checks are never refused for want of a window manager.
    return !MainManager::IsOnMainScene() && Adventures::AdventureUIManager::Singleton() != nullptr;
}

NoInternetUIBehaviour* CheckInternetManager::CurrentWindow() {
    // InAdventureScene has already found the adventure manager to be non-null, so it is used here
    // without another test.
    if (InAdventureScene()) {
        return Adventures::AdventureUIManager::Singleton()->noInternetUI.Get();
    }
    UIManager* ui = UIManager::Singleton();
    return ui ? ui->noInternetUI.Get() : nullptr;
}

bool CheckInternetManager::WindowShows() {
    NoInternetUIBehaviour* window = CurrentWindow();
    return window && window->isActive();
}

// --- the gate -------------------------------------------------------------------------

bool CheckInternetManager::CheckInternetConnection(bool needPingGameServer, bool /*needShowWindowAfterCheckGameServer*/) {
    if (!isDefaulInited) {
        InitParams(engine::JSONNode());
    }
    const bool windowShows = WindowShows();
    // True in the stretch of a check after the probes have succeeded and before the repeat queue
    // is being sent. With the window up, that check is left to finish instead of being restarted.
    if (isWaitPingConnection && isPingSuccess && !isWaitEndSendRepeatRequests && windowShows) {
        return false;
    }
    const double now = NetHelpers::Now();
    const bool shortInterval =
        needPingGameServer || (windowShows && (InAdventureScene() || !MainManager::m_Initialized));
    // The intervals only decide when a running check may be replaced; with none running, a new one
    // starts at once. If the last check began at second 100 and the long interval is 10, a call at
    // 105 is refused while it runs and a call at 111 replaces it.
    if ((shortInterval && now > lastStartPingTime + checkConnectionMinIntervalOnLoadGame) ||
        now > lastStartPingTime + checkConnectionMinInterval || !isWaitPingConnection) {
        StartCheck();
        return true;
    }
    return false;
}

void CheckInternetManager::StartCheck() {
    if (mainTaskCancellationTokenSource) {
        mainTaskCancellationTokenSource->Cancel();
    }
    mainTaskCancellationTokenSource.emplace();
    // The token stops the old coroutine, but probes already connecting still answer. The new tag
    // is what makes their callbacks drop the result.
    const std::uint64_t tag = ++currentCheckTag;
    StartMainInternetAsync(mainTaskCancellationTokenSource->Token(), tag);
}

engine::Routine CheckInternetManager::WaitPingResults(bool needPingGameServer,
                                                      bool needShowWindowAfterCheckGameServer) {
    CheckInternetConnection(needPingGameServer, needShowWindowAfterCheckGameServer);
    // If the gate refused, this waits for the check already running. A replaced check leaves the
    // flag up, so the wait carries on until its successor finishes.
    while (isWaitPingConnection) {
        co_await engine::NextFrame();
    }
}

engine::Task<void> CheckInternetManager::WaitPingResultsAsync(bool needPingGameServer,
                                                              bool needShowWindowAfterCheckGameServer) {
    CheckInternetConnection(needPingGameServer, needShowWindowAfterCheckGameServer);
    while (isWaitPingConnection) {
        co_await engine::EndOfFrame();
    }
}

// --- workers ----------------------------------------------------------------------------

void CheckInternetManager::StartResolverProbe(std::size_t index, std::uint64_t tag) {
    if (index >= pingedList.size() || index >= ipList.size()) {
        return;
    }
    pingedList[index] = false;
    const auto target = ResolverHostPort(ipList[index]);
    if (!target) {
        engine::Log::Warning("connectivity probe: resolver entry ", index, " is not a numeric address");
        // An unusable entry counts as answered, so the check does not wait for a probe that was
        // never started.
        ++totalPingedCount;
        return;
    }
    engine::TcpProbeRequest request;
    request.host = target->host;
    request.port = target->port;
    request.numericOnly = true;
    request.timeout = ProbeTimeout();
    request.tag = tag;
    engine::TcpProbe::Start(std::move(request), [index](const engine::TcpProbeResult& result) {
        // The index is tested again because InitParams may have put a shorter list in place while
        // the probe was connecting.
        if (result.tag != currentCheckTag || index >= pingedList.size()) {
            return;  // a superseded check's late answer
        }
        pingedList[index] = result.Connected();
        ++totalPingedCount;
    });
}

void CheckInternetManager::StartGameServerProbe(std::uint64_t tag) {
    gameServerPingedResult = true;
    // Raised before the probe starts, so an answer can't be overwritten by it. Every path out of
    // this method has to lead to the flag being lowered, since the check waits on it without a
    // time limit of its own.
    gameServerPingWait = true;
    const auto target = GameServerHostPort(WWWRequestManager::URL_DOMAIN);
    if (!target) {
        engine::Log::Warning("connectivity probe: the game host's base URL names no host");
        gameServerPingedResult = false;
        gameServerPingWait = false;
        return;
    }
    engine::TcpProbeRequest request;
    request.host = target->host;
    request.port = target->port;
    request.timeout = ProbeTimeout();
    request.tag = tag;
    engine::TcpProbe::Start(std::move(request), [](const engine::TcpProbeResult& result) {
        if (result.tag != currentCheckTag) {
            return;
        }
        // The result is stored before the wait flag drops, because the check reads it as soon as
        // the flag is down.
        gameServerPingedResult = result.Connected();
        gameServerPingWait = false;
    });
}

int CheckInternetManager::CountPinged() {
    return static_cast<int>(std::count(pingedList.begin(), pingedList.end(), true));
}

// --- the check ------------------------------------------------------------------------

void CheckInternetManager::StartSilentLoop() {
    // Cancelling the earlier loop first keeps a single silent loop active.
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
    }
    cancellationTokenSource.emplace();
    CheckInternetWithoutWindowAsync(cancellationTokenSource->Token());
}

engine::Task<void> CheckInternetManager::StartMainInternetAsync(engine::CancellationToken token, std::uint64_t tag) {
    // A superseded check (cancelled, or outlived by a reset) stops at its next
    // resumption and leaves every flag to the check that replaced it.
    const std::function<bool()> stale = [token, tag] {
        return token.IsCancellationRequested() || tag != currentCheckTag;
    };

    // Has to be set before the first co_await: the WaitPingResults loops test it straight after
    // starting the check and would return at once if it were still down.
    isWaitPingConnection = true;
    lastStartPingTime = NetHelpers::Now();
    totalPingedCount = 0;
    isPingSuccess = false;
    StartGameServerProbe(tag);
    pingedList.assign(ipList.size(), false);
    const std::size_t probed = std::min(ipList.size(), MAX_PROBED_ADDRESSES);
    for (std::size_t k = 0; k < probed; ++k) {
        StartResolverProbe(k, tag);
    }

    int pinged = 0;
    // Ends early only when enough resolvers have connected and the whole list has been counted.
    // With three entries and one needed, two connections and one open probe still wait for the
    // third; three refusals run on until maxWaitPingTime.
    while (NetHelpers::Now() < lastStartPingTime + maxWaitPingTime &&
           (pinged < minPingedCountToSuccess || totalPingedCount < static_cast<int>(ipList.size()))) {
        co_await engine::EndOfFrame();
        if (stale()) {
            co_return;
        }
        pinged = CountPinged();
    }
    isPingSuccess = pinged >= minPingedCountToSuccess;
    isGameServerPingedSuccess = isPingSuccess;
    // A check replaced while waiting for the repeat queue leaves this flag set. Lowering it here
    // lets the gate's refusal apply to the new check.
    isWaitEndSendRepeatRequests = false;

    while (gameServerPingWait) {
        co_await engine::EndOfFrame();
        if (stale()) {
            co_return;
        }
    }
    // A game host that accepts the connection proves the way out as well as
    // any resolver: a network that blocks the resolvers (or a list naming
    // none that answer) must not hold the client offline while its server
    // is there.
    if (!isPingSuccess && gameServerPingedResult) {
        isPingSuccess = true;
        isGameServerPingedSuccess = true;
    }
    // The silent loop may be the very caller that started this check. It is stopped now that there
    // is a result, and a fresh one is started below if the client is still offline with no window.
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }

    auto& requests = WWWRequestManager::Singleton();
    if (!isPingSuccess) {
        NoInternetUIBehaviour* window = CurrentWindow();
        if (window) {
            window->CheckInternet();
        }
        if (!WindowShows()) {
            StartSilentLoop();
        }
        requests.StopAllNoneRepeatRequests();
        co_await engine::WaitFrames(2);
        if (stale()) {
            co_return;
        }
        WWWRequestManager::Singleton().ResetStartCheckInternetRequestList();
    } else {
        co_await CheckMaintenanceManager::WaitCheckResultsAsync();
        if (stale()) {
            co_return;
        }
        // Maintenance goes before the game host's own result: the host may well refuse connections
        // then, and the no-internet window would give the wrong reason.
        if (CheckMaintenanceManager::isServerMaintenance) {
            if (NoInternetUIBehaviour* window = CurrentWindow(); window && window->isActive()) {
                window->Hide();
            }
        } else if (!gameServerPingedResult) {
            if (NoInternetUIBehaviour* window = CurrentWindow()) {
                window->Show();
            }
            if (!WindowShows()) {
                StartSilentLoop();
            }
        } else {
            // hasInternet still holds the previous check's outcome here, so this branch means the
            // connection has just come back.
            if (!hasInternet) {
                WWWRequestManager::Singleton().StopAllNoneRepeatRequests();
                co_await engine::WaitFrames(2);
                if (stale()) {
                    co_return;
                }
            }
            auto& queue = WWWRepeatRequestManager::Singleton();
            const bool adventure = InAdventureScene();
            int pending = 0;
            // During start-up the queue is sent but not waited for; the check finishes without
            // knowing how those requests end.
            if (!adventure && !FarmBuilt()) {
                queue.StartSendRequests();
            } else {
                // Counted before sending, because the test below runs once the queue is empty and
                // could no longer tell whether anything had been held back.
                pending = queue.queueCount + queue.waitCount;
                // While this is set the gate no longer refuses outright, so a check held up by a
                // slow queue can be replaced once the interval has passed.
                isWaitEndSendRepeatRequests = true;
                queue.StartSendRequests();
                while (WWWRepeatRequestManager::Singleton().HasRepeatRequests()) {
                    co_await engine::EndOfFrame();
                    if (stale()) {
                        co_return;
                    }
                }
                isWaitEndSendRepeatRequests = false;
                // The hidden sync runs only after a real outage: requests were held, the last
                // check was offline and the player still sees the window. The window is hidden
                // after the sync, so it covers the scene meanwhile.
                if (pending > 0 && !hasInternet && (adventure || MainManager::m_Initialized) && WindowShows()) {
                    if (adventure) {
                        Adventures::AdventureUIManager::Singleton()->StartHiddenSync();
                        // The singleton is fetched anew on each pass, as the scene may be torn
                        // down between frames; that ends the wait as well.
                        while (Adventures::AdventureUIManager::Singleton() &&
                               Adventures::AdventureUIManager::Singleton()->IsHiddenSyncActive()) {
                            co_await engine::EndOfFrame();
                            if (stale()) {
                                co_return;
                            }
                        }
                    } else if (UIManager* ui = UIManager::Singleton()) {
                        ui->StartHiddenSync();
                        while (UIManager::Singleton() && UIManager::Singleton()->IsHiddenSyncActive()) {
                            co_await engine::EndOfFrame();
                            if (stale()) {
                                co_return;
                            }
                        }
                    }
                }
            }
            if (NoInternetUIBehaviour* window = CurrentWindow(); window && window->isActive()) {
                window->Hide();
            }
        }
    }
    // Written last because the branches above compare against the old value, and before
    // isWaitPingConnection drops so that released waiters read the new one. isPingSuccess is
    // cleared afterwards and says nothing once a check is over.
    hasInternet = isPingSuccess;
    isWaitPingConnection = false;
    isPingSuccess = false;
}

// --- control check and silent loop -------------------------------------------------------

engine::Task<void> CheckInternetManager::WaitPingResultsControlAsync() {
    // One control check at a time; a second caller returns at once without a result of its own.
    if (isControlCheckProgress || checkDatas) {
        co_return;
    }
    isControlCheckProgress = true;
    isControlCheckOk = false;
    const std::uint64_t generation = ++controlCheckGeneration_;
    checkDatas.emplace(domainList.size());
    for (std::size_t i = 0; i < domainList.size(); ++i) {
        CheckData& record = (*checkDatas)[i];
        record.address = domainList[i];
        record.responseControl = i < responceList.size() ? responceList[i] : std::string();
        record.ts = static_cast<int>(NetHelpers::Now());
        // Set before the request is sent, so a callback that comes straight back is not
        // overwritten.
        record.inProgress = true;
        record.result = false;

        auto data = WWWRequestManager::WWWRequestData::Create();
        data->fullUrl = record.address;
        auto request = WWWRequestManager::Singleton().CreateRequest(data);
        // The failure callback needs the request's response, but a strong pointer in it could keep
        // the request alive through its own callback.
        std::weak_ptr<WWWRequestManager::WWWRequest> weak = request;
        // A std::function for the frame, as `stale` above.
        const std::function<void(bool)> finish = [generation, i](bool result) {
            if (generation != controlCheckGeneration_ || !checkDatas || i >= checkDatas->size()) {
                return;
            }
            (*checkDatas)[i].inProgress = false;
            (*checkDatas)[i].result = result;
        };
        data->callbackApiSuccess = [finish, i, generation](const engine::JSONNode& answer) {
            if (generation != controlCheckGeneration_ || !checkDatas || i >= checkDatas->size()) {
                return;
            }
            finish(answer.ToString() == (*checkDatas)[i].responseControl);
        };
        // The request layer refuses an empty or bare-word body as a game
        // answer; for a control page that body is the expected one, so the
        // text the page sent is compared here.
        data->callbackApiFailure = [finish, weak, i, generation](const engine::JSONNode&) {
            if (generation != controlCheckGeneration_ || !checkDatas || i >= checkDatas->size()) {
                return;
            }
            const auto sent = weak.lock();
            // Only a JSON error means the page was reached and sent something. Any other failure,
            // or a request already gone, counts as no answer.
            const bool answered =
                sent && sent->responseResult == WWWRequestManager::ResponseResult::ResponseJsonError;
            finish(answered && WrittenForm(sent->responseText) == (*checkDatas)[i].responseControl);
        };
        request->LoadServerStatusData();
    }
    // Polls until each record has been answered. The generation is tested after every frame, so a
    // check overtaken by a newer one leaves the flags and records alone.
    for (;;) {
        bool noneInProgress = true;
        if (checkDatas) {
            for (const CheckData& record : *checkDatas) {
                noneInProgress = noneInProgress && !record.inProgress;
            }
        }
        co_await engine::EndOfFrame();
        if (generation != controlCheckGeneration_) {
            co_return;
        }
        if (noneInProgress) {
            break;
        }
    }
    bool ok = false;
    if (checkDatas) {
        for (const CheckData& record : *checkDatas) {
            // One control page with the expected text is enough; the others may fail.
            ok = ok || record.result;
        }
    }
    // Stored before isControlCheckProgress drops, since the silent loop waits on that flag.
    isControlCheckOk = ok;
    checkDatas.reset();
    isControlCheckProgress = false;
}

engine::Task<void> CheckInternetManager::CheckInternetWithoutWindowAsync(engine::CancellationToken token) {
    while (isControlCheckProgress) {
        co_await engine::EndOfFrame();
    }
    // Cuts the interval to whole milliseconds: 1.23456 seconds becomes 1234 and then 1.234.
    const double wait =
        static_cast<double>(static_cast<long long>(NoInternetUIBehaviour::checkConnectionInternetInterval * 1000.0f)) /
        1000.0;
    if (token.IsCancellationRequested()) {
        co_return;
    }
    if (!co_await engine::WaitForSecondsRealtime(wait, token)) {
        co_return;
    }
    const bool adventure = InAdventureScene();
    // One interval has already passed, and the loop waits another before its first check, so an
    // interval of 5 seconds gives a check after about 10. It ends when a window shows, the
    // internet is back or a finishing check cancels the token.
    while (!WindowShows() && !hasInternet) {
        if (token.IsCancellationRequested()) {
            co_return;
        }
        if (!co_await engine::WaitForSecondsRealtime(wait, token)) {
            co_return;
        }
        if (adventure) {
            // In the adventure scene a turn that meets a control check is skipped; on the farm the
            // loop waits for it to finish.
            if (!isControlCheckProgress) {
                CheckInternetConnection(false, false);
            }
        } else {
            while (isControlCheckProgress) {
                co_await engine::EndOfFrame();
            }
            // The wait above does not look at the token, so a cancel during it is caught here
            // before another check starts.
            if (token.IsCancellationRequested()) {
                co_return;
            }
            CheckInternetConnection(false, false);
        }
    }
}
