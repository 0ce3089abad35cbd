// Harvests and plantings gathered over one finger stroke and sent as one
// request per kind when the stroke ends.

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
#include "src/coop/team/CoopHouseBehaviour.h"

using namespace WWWManagerHelpers;

// --- swipe batching -------------------------------------------------------------------------------

void WWWManager::SliceHandler() {
    // A single name id goes out with the whole list of plots, so one batch can hold only one kind
    // of seed. While visiting, only the command path changes.
    if (!m_BuyPlantServerIds.empty()) {
        const bool visiting = IsVisiting();
        // The server gets one time_shift entry for each plot id: ids 12, 15 and 18 go out as
        // "12,15,18" with "0,0,0".
        Values values = WithUid({FIELD_URL_PATH, visiting ? VALUE_HELP_FRIEND : "Shop/buy_seeds", FIELD_SNAME,
                                 m_BuyPlantNameId, "plot_ids", JoinWith(m_BuyPlantServerIds, ","), "time_shift",
                                 JoinWith(std::vector<std::string>(m_BuyPlantServerIds.size(), "0"), ",")});
        // Built before the values are moved into the call below, and captured by copy because the
        // callback runs after this function has returned.
        const std::string keptUrl = Wrap(values);
        LocalServerCoroutine(
            "buy_plants",
            [keptUrl](const engine::JSONNode& answer) {
                // A null answer is dropped while the tutorial waits for its silent end. Otherwise
                // it goes on to CallbackBuy_Plants without the error window.
                const bool none = answer.IsNull();
                if (none && TutorialManager::IsWaitEndSilentMainTutorial()) {
                    return;
                }
                // An answer without "plot" opens the error window with the kept url, and is still
                // passed on to CallbackBuy_Plants afterwards.
                if (!none && !answer.HasKey("plot")) {
                    if (UIManager* ui = UIManager::Singleton()) {
                        ui->ShowErroUI(UIManager::ErrorCode::Server_False, keptUrl, answer.ToString(), std::nullopt,
                                       UIManager::SyncType::Default);
                    }
                }
                WWWManager::Singleton().CallbackBuy_Plants(answer);
            },
            false, std::move(values));
        m_BuyPlantServerIds.clear();
        m_BuyPlantNameId.clear();
    }
    // Both handlers return at once on an empty batch, so a stroke that gathered only one kind
    // sends only that kind.
    CollectFieldHandler(std::nullopt);
    CollectTreeHandler(std::nullopt);
}

namespace {

// The drops are credited in the contest day of now: a batch gathered in an
// earlier day goes out first (`send`), with its own day; a new batch notes now.
template <typename Send>
void NoteContestDay(const std::vector<std::string>& batch, WWWManager::PostmanDay& noted, Send send) {
    const WWWManager::PostmanDay now = CurrentPostmanDay();
    // The batch is a reference to the caller's member and send() empties it, so the second test
    // sees the new state. With day 2 noted and now in day 3, a filled batch leaves with day 2, is
    // then empty, and day 3 is noted for the next one.
    if (!batch.empty() && noted != now) {
        send();
    }
    if (batch.empty()) {
        noted = now;
    }
}

}  // namespace

void WWWManager::Collect_Field(std::uint64_t map_id, const std::vector<std::uint64_t>& movings,
                               const std::optional<HelpData>& data, bool speedUpByLvlUp) {
    // Has to come before anything below changes the batch: the older batch must leave with its own
    // speed-up flag and movings, and the handler resets both.
    NoteContestDay(m_CollectFieldServerIds, m_CollectFieldPostman, [this] { CollectFieldHandler(std::nullopt); });
    // The flag belongs to the whole batch, so the last call before sending decides it.
    m_CollectFieldSpeedUpByLvlUp = speedUpByLvlUp;
    HoldMovings(movings);
    // A map id with no server id, or an empty one, adds nothing to the request, while its movings
    // are gathered either way.
    if (auto serverId = GetServerId(map_id)) {
        m_CollectFieldServerIds.push_back(std::move(*serverId));
    }
    m_CollectFieldMovings.insert(m_CollectFieldMovings.end(), movings.begin(), movings.end());
    // Help data fits only one request, so the batch goes out now, together with whatever the
    // stroke had already gathered.
    if (data) {
        CollectFieldHandler(data);
    }
}

void WWWManager::Collect_Tree(std::uint64_t map_id, const std::vector<std::uint64_t>& movings,
                              const std::optional<HelpData>& data, bool speedUpByLvlUp) {
    // Fields and trees keep separate days and batches, so a day change met here sends only the
    // trees.
    NoteContestDay(m_CollectTreeServerIds, m_CollectTreePostman, [this] { CollectTreeHandler(std::nullopt); });
    m_CollectTreeSpeedUpByLvlUp = speedUpByLvlUp;
    HoldMovings(movings);
    if (auto serverId = GetServerId(map_id)) {
        m_CollectTreeServerIds.push_back(std::move(*serverId));
    }
    m_CollectTreeMovings.insert(m_CollectTreeMovings.end(), movings.begin(), movings.end());
    if (data) {
        CollectTreeHandler(data);
    }
}

void WWWManager::CollectFieldHandler(const std::optional<HelpData>& data) {
    if (m_CollectFieldServerIds.empty()) {
        return;
    }
    // The callback needs its own copy, since the member is cleared below, long before the answer
    // arrives.
    const std::vector<std::uint64_t> movings = m_CollectFieldMovings;
    const PostmanDay postman = m_CollectFieldPostman;
    // The id list is passed by reference and emptied inside, which is why the resets below leave
    // it out.
    SliceHandlerBase(
        "Agrobatch/work", m_CollectFieldServerIds,
        [movings](const engine::JSONNode& answer) {
            CallbackBase(answer);
            CallbackMoving(movings);
        },
        "agro", data, m_CollectFieldSpeedUpByLvlUp ? "unwithered_by_lvl" : "", "", postman.eid, postman.day,
        postman.zone);
    m_CollectFieldSpeedUpByLvlUp = false;
    m_CollectFieldMovings.clear();
    m_CollectFieldPostman = {};
}

void WWWManager::CollectTreeHandler(const std::optional<HelpData>& data) {
    if (m_CollectTreeServerIds.empty()) {
        return;
    }
    const std::vector<std::uint64_t> movings = m_CollectTreeMovings;
    const PostmanDay postman = m_CollectTreePostman;
    std::string seasonEvent;
    // The running check does not prove that the data is there, so the pointer is tested before its
    // eid is read. An empty text means no season event is sent.
    if (SeasonEventType1Runs() && OutmapSeasonEventType1Behaviour::m_Data) {
        seasonEvent = OutmapSeasonEventType1Behaviour::m_Data->eid;
    }
    SliceHandlerBase(
        "Treebatch/work", m_CollectTreeServerIds,
        [movings](const engine::JSONNode& answer) {
            CallbackBase(answer);
            CallbackMoving(movings);
        },
        "tree", data, m_CollectTreeSpeedUpByLvlUp ? "collect_by_level" : "", seasonEvent, postman.eid, postman.day,
        postman.zone);
    m_CollectTreeSpeedUpByLvlUp = false;
    m_CollectTreeMovings.clear();
    m_CollectTreePostman = {};
}

// Builds the query as a flat run of key and value pairs, so each insert must add an even number of
// entries. Empty texts and a missing data argument leave their pairs out.
void WWWManager::SliceHandlerBase(const std::string& url_path_value, std::vector<std::string>& server_ids,
                                  Callback callback, const std::string& objectType,
                                  const std::optional<HelpData>& data, const std::string& speedUpByLvl,
                                  const std::string& seasonEvent, const std::string& postmanEvent, int postmanDay,
                                  int postmanZone) {
    const bool visiting = IsVisiting();
    // Visiting changes both the command and the key of the id list, so the two conditions must
    // stay in step. Ids 7 and 9 become "7,9" in either case.
    Values values = WithUid({FIELD_OBJECT_TYPE, objectType, FIELD_URL_PATH,
                             visiting ? std::string(VALUE_HELP_FRIEND) : url_path_value,
                             visiting ? FIELD_OBJECT_IDS : FIELD_IDS, JoinWith(server_ids, ",")});
    if (visiting) {
        values.insert(values.end(), {FIELD_FRIEND_ID, MainManager::Singleton()->visiting_uid});
    }
    if (data) {
        values.insert(values.end(), {FIELD_HELP_FLAG, "1", FIELD_HELPER_UID, data->friendUid, FIELD_HELP_KEY, data->key});
    }
    // The text is itself the key, which lets fields and trees name their flag differently.
    if (!speedUpByLvl.empty()) {
        values.insert(values.end(), {speedUpByLvl, "1"});
    }
    if (!seasonEvent.empty()) {
        values.insert(values.end(), {"season_event", "1", FIELD_EID, seasonEvent});
    }
    // Contest fields go out only with an event id and a day counted from 1; day 0 sends none of
    // them.
    if (!postmanEvent.empty() && postmanDay >= 1) {
        values.insert(values.end(), {FIELD_EVENT, "archi", FIELD_EID, postmanEvent, "cday", std::to_string(postmanDay),
                                     FIELD_ZONE, std::to_string(postmanZone)});
    }
    const int count = static_cast<int>(server_ids.size());
    if (visiting) {
        // Help for a friend skips the local copy and goes straight to the server, and the number
        // of objects is reported to the co-op task without waiting for the answer.
        Coroutine(std::move(callback), std::move(values));
        if (CoopHouseBehaviour::isInfoInited()) {
            CoopHouseBehaviour::Info::SetTaskHelpCoopMember(count);
        }
    } else {
        // These names also select the ordering tags in TagsOfLocalRequest, "tree" or "agro", by
        // which a later batch of the same kind can wait for an earlier one. A renamed request
        // would lose its tags.
        LocalServerCoroutine(objectType == "tree" ? "collect_fruits" : "collect_crops", std::move(callback), false,
                             std::move(values));
    }
    // Cleared last, after the ids were joined and counted. NoteContestDay relies on the list being
    // empty once a handler has sent it.
    server_ids.clear();
}
