// Feature loads, neighbours, gifts and the co-op data refresh.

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
#include "src/net/api/CompetitionEventRequest.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

#include "src/net/api/WWWManagerHelpers.h"
#include "src/coop/team/CoopHouseBehaviour.h"

using namespace WWWManagerHelpers;

// --- feature loads, neighbours, gifts -------------------------------------------------------------

void WWWManager::LoadOrdersBoard(Callback action, bool tutorial, const std::string& seasonEventId) {
    // The two optional groups are independent. With tutorial set and the event id "s7", the list
    // grows by tutorial=1, then season_event=1 and eid=s7; with neither, just the uid and the path
    // are sent.
    Values values = WithUid({FIELD_URL_PATH, "Orderdesk/list"});
    if (tutorial) {
        values.insert(values.end(), {"tutorial", "1"});
    }
    if (!seasonEventId.empty()) {
        values.insert(values.end(), {"season_event", "1", FIELD_EID, seasonEventId});
    }
    // Asks whether a type-1 season event is running, not whether seasonEventId was passed, so the
    // two can differ. While one runs, the answer also goes to CallbackBase, after the action;
    // otherwise the action alone receives it.
    if (SeasonEventType1Runs()) {
        CoroutineReloadable(
            [action](const engine::JSONNode& answer) {
                if (action) {
                    action(answer);
                }
                CallbackBase(answer);
            },
            {.onlyReads = true}, std::move(values));
        return;
    }
    CoroutineReloadable(std::move(action), {.onlyReads = true}, std::move(values));
}

void WWWManager::LoadDirigibleOrders(Callback callback) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true}, WithUid({FIELD_URL_PATH, "Dirigible/list"}));
}

void WWWManager::LoadShipOrders(Callback callback) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true}, WithUid({FIELD_URL_PATH, "Boat/get/"}));
}

void WWWManager::LoadMarket(const std::string& uid, Callback callback, bool isPseudoSocket) {
    // The owner pair says whose market is listed; the "uid" pair added by WithUid still names the
    // player who asks.
    Values values = WithUid({FIELD_URL_PATH, "Market/get_list", "owner", uid});
    if (!isPseudoSocket) {
        CoroutineReloadable(std::move(callback), {.onlyReads = true}, std::move(values));
        return;
    }
    // The pseudo-socket route fills the request data by hand, because it does not pass through
    // CoroutineReloadable. Address, pairs, read mark and success callback must all be set before
    // the request is created. No failure callback is set on this route.
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = std::move(values);
    data->onlyReads = true;
    data->callbackApiSuccess = std::move(callback);
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, true, true);
    static_cast<void>(send);
}

void WWWManager::LoadNewspaper(Callback callback) {
    SendOptions options{.onlyReads = true};
    // A null node tells the caller that the load failed, so the callback must test for it before
    // reading fields. The lambda copies the callback, and this has to happen before the send below
    // moves it away. Without a callback no failure handler is installed, since there would be
    // nothing to call.
    if (callback) {
        // A refusal is never resent: the window asks again once its refresh is due.
        options.failure = [callback](const engine::JSONNode&) { callback(engine::JSONNode(nullptr)); };
    }
    CoroutineReloadable(std::move(callback), std::move(options), WithUid({FIELD_URL_PATH, "Newspaper/get_list"}));
}

void WWWManager::LoadNewspaperByVideo(Callback callback, Action failed) {
    // Kept in order: the watched video buys the new list.
    Coroutine(std::move(callback), FailedThenSync(std::move(failed)),
              WithUid({FIELD_URL_PATH, "Newspaper/list_by_video"}));
}

void WWWManager::LoadLastChatMessages(Callback callback) {
    Values values = WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Coop/chat_get"});
    // The chain state is read at the moment of the call and decides just which sender is used;
    // pairs and options are the same in both branches. Change one branch and the other needs the
    // same change.
    if (IsLoadingChain()) {
        CoroutineReloadable(std::move(callback), {.ignoreBatching = true, .onlyReads = true}, std::move(values));
    } else {
        Coroutine(std::move(callback), {.ignoreBatching = true, .onlyReads = true}, std::move(values));
    }
}

void WWWManager::LoadCoop(Callback callback) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true},
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Coop/get"}));
}

void WWWManager::LoadNeighbors(const std::vector<std::string>& uids, const std::vector<std::string>& fb_uids,
                               Callback callback) {
    // With nobody to look up, nothing is sent and the callback gets a null node before this method
    // returns, so the caller must have its state ready before calling. One empty list out of the
    // two still sends the request.
    if (uids.empty() && fb_uids.empty()) {
        if (callback) {
            callback(engine::JSONNode(nullptr));
        }
        return;
    }
    // The ids go into the form body as comma-separated text, which keeps long friend lists out of
    // the query. For example, the uids 12 and 15 become friends=12,15.
    engine::HttpForm form;
    form.AddField("friends", JoinWith(uids, ","));
    form.AddField("fb_friends", JoinWith(fb_uids, ","));
    CoroutineReloadable(std::move(callback),
                        {.form = std::move(form), .dontParseByLocalServer = true, .onlyReads = true},
                        WithUid({FIELD_URL_PATH, "Top/show"}));
}

void WWWManager::LoadCommunity(Callback callback) {
    Values values = WithUid({FIELD_URL_PATH, "Community/list"});
    // The same choice of sender as for the chat messages, but without ignoreBatching.
    if (IsLoadingChain()) {
        CoroutineReloadable(std::move(callback), {.onlyReads = true}, std::move(values));
    } else {
        Coroutine(std::move(callback), {.onlyReads = true}, std::move(values));
    }
}

void WWWManager::LoadMail(Callback callback) {
    Values values = WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Material/feed"});
    // Mail follows the loading chain in the same way as the community list; the callback gets the
    // answer with no common handler in between.
    if (IsLoadingChain()) {
        CoroutineReloadable(std::move(callback), {.onlyReads = true}, std::move(values));
    } else {
        Coroutine(std::move(callback), {.onlyReads = true}, std::move(values));
    }
}

void WWWManager::LoadDailyBonus(Callback callback) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true}, WithUid({FIELD_URL_PATH, "Calendarbonus/get_config"}));
}

void WWWManager::LoadChef(Callback callback) {
    // std::tm counts years from 1900 and months from 0, hence the corrections below: 3 March 2024
    // is held as 124, 2, 3 and sent as y=2024, m=3, d=3, without leading zeros.
    const std::tm date = LocalDate();
    // Rounded to whole minutes, halves away from zero, so 329.6 becomes 330. A cast would cut it
    // to 329.
    const long offset = std::lround(TimezoneConfig::DeviceOffsetMinutes());
    CoroutineReloadable(std::move(callback), {.onlyReads = true},
                        WithUid({FIELD_URL_PATH, "Chef/get", "tz", std::to_string(offset), "y",
                                 std::to_string(date.tm_year + 1900), "m", std::to_string(date.tm_mon + 1), "d",
                                 std::to_string(date.tm_mday)}));
}

void WWWManager::LoadFishingSpots(Callback callback) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true},
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Fishing/get/"}));
}

void WWWManager::LoadStorybook(Callback callback) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true},
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Storybook/get/"}));
}

void WWWManager::LoadIsland(Callback callback) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true},
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Islands/get/"}));
}

void WWWManager::LoadBalloonSeller(Callback callback, int timeZoneGroup) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true},
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_ZONE, std::to_string(timeZoneGroup), FIELD_URL_PATH,
                                 "MariusCompetition/get"}));
}

void WWWManager::LoadPostman(Callback callback, int timeZoneGroup) {
    // The pairs come from CompetitionEventRequest instead of WithUid, so a change to the pairs of
    // this load belongs there.
    CoroutineReloadable(std::move(callback), {.onlyReads = true}, CompetitionEventRequest::Get("archi", timeZoneGroup));
}

void WWWManager::SeasonEvent_Get(Callback callback) {
    CoroutineReloadable(std::move(callback), {.onlyReads = true},
                        WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Seasonevents/get"}));
}

void WWWManager::FindUser(const std::string& code, Callback callback) {
    // The code is encoded because it may hold characters with a meaning in a query: "a&b" is sent
    // as "a%26b" and stays one value.
    Coroutine(std::move(callback), {.onlyReads = true},
              WithUid({FIELD_URL_PATH, "Community/search", "code", engine::Url::Encode(code)}));
}

void WWWManager::SendInvite(const std::string& uid) {
    // The pair names differ from the three calls below: an invitation uses type "neighbor" and
    // "request_ids", while accepting, declining and removing use type "community" and "user_id".
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Community/request", "type", "neighbor", "request_ids", uid}));
}

void WWWManager::AcceptInvite(const std::string& uid) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Community/accept", "user_id", uid, "type", "community"}));
}

void WWWManager::DeclineInvite(const std::string& uid) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Community/decline", "user_id", uid, "type", "community"}));
}

void WWWManager::RemoveNeighbor(const std::string& uid) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Community/remove", "user_id", uid, "type", "community"}));
}

void WWWManager::SendGiftToNeighbor(const std::string& uid, std::function<void(const std::string&)> callback) {
    // The lambda holds its own copies of uid and callback, as the answer comes after this method
    // has returned. The callback is told the uid, not the answer, and the request's tag is made
    // from the same uid.
    Coroutine(
        // The sender hears of the answer before its profile is read, so that
        // reading it can tell an answered send from one that failed.
        [uid, callback](const engine::JSONNode& answer) {
            if (callback) {
                callback(uid);
            }
            CallbackBase(answer);
        },
        {.tag = GiftSendTag(uid)}, WithUid({FIELD_URL_PATH, "Gifts/send", FIELD_FRIEND_ID, uid}));
}

void WWWManager::CollectGiftFromNeighbor(const std::string& uid, const MainManager::Item& item, Action answered) {
    // The item's name and amount are turned into pairs right away, so the item may change or
    // vanish before the answer. As with sending, answered runs before CallbackBase reads the
    // answer, and it is skipped when empty.
    Coroutine(
        [answered](const engine::JSONNode& answer) {
            if (answered) {
                answered();
            }
            CallbackBase(answer);
        },
        {.tag = GiftTakeTag(uid)},
        WithUid({FIELD_URL_PATH, "Gifts/take", FIELD_FRIEND_ID, uid, FIELD_SNAME, item.name_id, FIELD_COUNT,
                 std::to_string(item.amount())}));
}

void WWWManager::StartOfferPackTimer(const std::string& /*offerId*/) {
    // The offer id is not used: the request carries no pair that names an offer.
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Main/startOfferTimer"}));
}

void WWWManager::Coop_GetData(const std::string& id, Callback callback, bool ignoreCache) {
    // "nocache" is sent in both cases, as "1" or "0", unlike the optional pairs elsewhere that are
    // left out when off.
    CoroutineReloadable(std::move(callback), {.onlyReads = true},
                        WithUid({"coop_id", id, FIELD_CHECK_REPEAT, "0", "nocache",
                                                      ignoreCache ? "1" : "0", FIELD_URL_PATH, "Coop/get_info"}));
}

void WWWManager::preloadCoopData(const std::string& coopId, Action callback) {
    // A call while a refresh runs starts nothing; its callback waits with the
    // running refresh's (called when that one ends, or when its answer
    // arrives after the wait), so a tap during a refresh is not lost.
    if (callback) {
        // Queued before the running check below, so that a call made during a refresh still leaves
        // its callback. That call's coopId is not used: the running refresh keeps the id it was
        // started with.
        m_CoopRefreshCallbacks.push_back(std::move(callback));
    }
    if (m_IsCoopDataUpdating) {
        return;
    }
    engine::RoutineScheduler::Start(UpdateCoopDataCorutine(coopId));
}

void WWWManager::CallCoopRefreshCallbacks() {
    // The list is taken out before any callback runs. A callback may call preloadCoopData, which
    // pushes to the member list; looping over that list directly could then invalidate the loop.
    // It also means that a second call finds nothing left and no callback runs twice.
    auto callbacks = std::move(m_CoopRefreshCallbacks);
    m_CoopRefreshCallbacks.clear();
    // While the level-up window is current the callbacks taken out above are dropped, not kept for
    // later.
    if (IsLevelUpWindowCurrent()) {
        return;
    }
    for (auto& callback : callbacks) {
        callback();
    }
}

engine::Routine WWWManager::UpdateCoopDataCorutine(std::string coopId) {
    double elapsed = 0;
    // Raised before the request goes out, so that UpdateDataHandler can lower it whenever the
    // answer comes. Raising it afterwards could overwrite an answer that had already been handled.
    m_IsCoopDataUpdating = true;
    Coop_GetData(coopId, [](const engine::JSONNode& answer) { WWWManager::Singleton().UpdateDataHandler(answer); },
                 false);
    // Waits frame by frame until the answer lowers the flag or half a second of frame time has
    // added up, about 25 frames at 0.02 s each. The limit ends the wait, not the request: a later
    // answer still reaches UpdateDataHandler.
    while (m_IsCoopDataUpdating && elapsed < 0.5) {
        elapsed += engine::Time::deltaTime();
        // Tested on each pass, because the window can open during the wait. The waiting callbacks
        // are then discarded and the routine ends early.
        if (IsLevelUpWindowCurrent()) {
            m_CoopRefreshCallbacks.clear();
            co_return;
        }
        co_await engine::EndOfFrame();
    }
    // After a timeout this runs the callbacks with the co-op data as it stood. If the answer came
    // in time, UpdateDataHandler has already emptied the list, and this call has none of those
    // callbacks left to run.
    CallCoopRefreshCallbacks();
}

void WWWManager::UpdateDataHandler(const engine::JSONNode& answer) {
    // Without a current co-op the new data is ignored, but the steps below still run, so the
    // refresh ends and the waiting callbacks are not held up.
    if (const auto coop = CoopHouseBehaviour::data->CurrentCoop()) {
        coop->UpdateParams(answer["coop"]);
    }
    // Lowered before the callbacks are called: one that asks for another refresh then starts a new
    // one instead of joining this finished one. The co-op is updated earlier still, so the
    // callbacks see the new data.
    m_IsCoopDataUpdating = false;
    // Callbacks of calls made after the wait ended but before this answer.
    CallCoopRefreshCallbacks();
}
