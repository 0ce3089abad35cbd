// The send variants, each one call of the request manager with what its
// family asks of it, and the wait of the local road's busy inventory reads.

#include "src/net/api/WWWManager.h"

#include "src/services/PlatformUtilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/net/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/Item.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/EncryptHelper.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestData.h"
#include "src/net/local/LocalServer.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

#include "src/net/api/WWWManagerHelpers.h"

using namespace WWWManagerHelpers;

// --- send variants -----------------------------------------------------------------

namespace {

// Takes the options by value and moves their handlers, form and tag out. The url is not carried
// over, so a caller must read it before handing the options in. maxSentCount is not set either and
// keeps its default unless the caller changes it afterwards.
WWWRequestManager::RequestOptions ToRequestOptions(WWWManager::SendOptions options) {
    // ignoreError and isHandleResponse2 have nothing to say to the request manager.
    return {.callbackFailure = std::move(options.failure),
            .callbackFailureAfterRepeatTrue = std::move(options.repeatTrue),
            .reactToRepeatedTrue = options.reactToRepeatedTrue,
            .wwwForm = std::move(options.form),
            .dontParseByLocalServer = options.dontParseByLocalServer,
            .ignoreBatching = options.ignoreBatching,
            .tag = std::move(options.tag),
            .onlyReads = options.onlyReads};
}

}  // namespace

void WWWManager::Coroutine(Callback callback, SendOptions options, Values values) {
    // The url has to be taken out in a statement of its own: the next one moves the whole of
    // options away, and the order in which call arguments are evaluated is not fixed.
    std::string url = options.url ? std::move(*options.url) : WWWRequestManager::URL_FOR_API;
    // Not awaited: the builder returns at once and the callback runs later.
    auto send = WWWRequestManager::Singleton().CreateRequestAPI(
        std::move(url), std::move(callback), ToRequestOptions(std::move(options)), std::move(values));
    static_cast<void>(send);
}

void WWWManager::CoroutineForRepeatTrue(Callback callback, Values values) {
    CoroutineForRepeatTrue(std::move(callback), {}, std::move(values));
}

void WWWManager::CoroutineForRepeatTrue(Callback callback, SendOptions options, Values values) {
    // The copy for repeatTrue must be made before callback is moved into Coroutine below, or the
    // handler would hold an emptied function. It replaces any repeatTrue the caller put in
    // options; with an empty callback the caller's own handler stays. The same callback thus
    // receives either the real answer or a null node.
    if (callback) {
        options.repeatTrue = [callback] { callback(engine::JSONNode(nullptr)); };
    }
    Coroutine(std::move(callback), std::move(options), std::move(values));
}

WWWManager::SendOptions WWWManager::FailedThenSync(Action failed) {
    SendOptions options;
    // The caller's undo runs first and the synchronisation starts after it, so the two cannot be
    // swapped without the undo acting on top of freshly requested state. Without a failed action
    // the options come back untouched, which means no synchronisation either.
    if (failed) {
        options.failure = [failed](const engine::JSONNode&) {
            failed();
            WWWRequestManager::Singleton().StartSynchronize(std::nullopt, std::nullopt);
        };
    }
    return options;
}

void WWWManager::CoroutineReloadable(Callback callback, SendOptions options, Values values) {
    std::string url = options.url ? std::move(*options.url) : WWWRequestManager::URL_FOR_API;
    WWWRequestManager::RequestOptions request = ToRequestOptions(std::move(options));
    // SendOptions has no field for this, so it is set on the converted options. The awaitable
    // overload below passes the same value; keep the two in step.
    request.maxSentCount = -1;
    auto send = WWWRequestManager::Singleton().CreateRequestAPI(std::move(url), std::move(callback),
                                                                std::move(request), std::move(values));
    static_cast<void>(send);
}

// The form for coroutines: the answer is the awaited result and no callback, failure or repeat
// handler is attached. Values is taken by value so that the coroutine owns the list while it is
// suspended.
engine::Task<engine::JSONNode> WWWManager::CoroutineReloadable(Values values) {
    co_return co_await WWWRequestManager::Singleton().CreateRequestAPI(
        WWWRequestManager::URL_FOR_API, {.maxSentCount = -1}, std::move(values));
}

void WWWManager::StartWaitInventoryLocalServer() {
    if (isWaitInventory) {
        return;
    }
    // Raised before the routine starts, so further calls return above while it waits. However many
    // calls arrive in that time, they end in one LoadInventory.
    isWaitInventory = true;
    engine::RoutineScheduler::Start(WaitInventoryRoutine());
}

engine::Routine WWWManager::WaitInventoryRoutine() {
    // The wait comes before the test, so at least one frame passes even if no read is active. With
    // counts of 2, 1 and 0 at the ends of three frames, the load follows the third.
    do {
        co_await engine::EndOfFrame();
    } while (WWWRequestManager::Singleton().CountOfActiveResponseByTag("inventory", 0) > 0);
    // Lowered before the load, so a wait asked for from then on starts a routine of its own and is
    // not dropped.
    isWaitInventory = false;
    LoadInventory(nullptr, true, false);
}
