// Co-op requests.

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
#include "src/net/local/LocalPlayerInventory.h"

using namespace WWWManagerHelpers;

// --- co-op ------------------------------------------------------------------------------------------

namespace {

// Marks a create and its resent copies while the request layer holds them.
constexpr const char* kCoopCreateTag = "coop_create";
// Kept apart from the create tag so that a save under way does not count as a create, or the
// reverse.
constexpr const char* kCoopSaveTag = "coop_save";

// Builds the form shared by Coop_Create and Coop_SaveNewInfo. A co-op being created has no id yet,
// so it passes nullopt and the coop_id field is left out altogether; a save passes the id of the
// co-op it changes.
engine::HttpForm CoopForm(std::optional<int> coopId, const std::string& title, const std::string& description,
                          const std::string& type, const std::string& language, const std::string& logo, int level) {
    engine::HttpForm form;
    if (coopId) {
        form.AddField("coop_id", std::to_string(*coopId));
    }
    form.AddField("name", title);
    form.AddField("description", description);
    form.AddField("type", type);
    form.AddField("lang", language);
    form.AddField("logo_id", logo);
    form.AddField("level", std::to_string(level));
    return form;
}

}  // namespace

// Exactly one side hears the outcome: the callback runs only for an answer that holds a founded
// co-op, and ended runs for a refusal, an answer without a co-op, or a repeat whose answer was
// lost. Code that must react to both needs to pass both.
void WWWManager::Coop_Create(const std::string& title, const std::string& description, const std::string& type,
                             const std::string& language, const std::string& logo, int level, Callback callback,
                             Action ended) {
    using ReactionToResponse = WWWRequestManager::ReactionToResponse;
    // The price left the wallet before the request went. A create that
    // founded nothing (refused, on its first sending or as a resent copy, or
    // answered without a co-op) reads the holdings again as the server
    // keeps them.
    const auto unfounded = [ended](const engine::JSONNode&) {
        if (ended) {
            ended();
        }
        WWWRequestManager::Singleton().StartSynchronize(std::nullopt, std::nullopt);
    };
    // The request data is filled in by hand here because success, refusal, refusal of a resent
    // copy and a repeat already carried out each get their own handler.
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = WithUid({FIELD_URL_PATH, "Coop/create"});
    data->postData = CoopForm(std::nullopt, title, description, type, language, logo, level);
    data->ignoreBatching = true;
    data->AddTag(kCoopCreateTag);
    data->callbackApiSuccess = [callback, unfounded](const engine::JSONNode& answer) {
        // A non-object answer is replaced by an empty node, so it is never indexed and falls into
        // the unfounded case below.
        const engine::JSONNode coop = answer.IsObject() ? answer["coop"] : engine::JSONNode();
        // A status of success is not enough: an answer whose coop has id 0, or no coop object,
        // goes to unfounded, while id 57 reaches the callback. The object test comes first, so the
        // id is read only from an object.
        if (!coop.IsObject() || coop["id"].AsInt() <= 0) {
            unfounded(answer);
            return;
        }
        if (callback) {
            callback(answer);
        }
    };
    data->callbackApiFailure = unfounded;
    data->callbackApiFailureAfterRepeat = unfounded;
    // The reactions belong with the failure callbacks set above: they route a false status or an
    // error to them as JSON. Changing one without the other alters who handles a refusal.
    data->reactToStatusFalse = ReactionToResponse::SendJsonToCallback;
    data->reactToError = ReactionToResponse::SendJsonToCallback;
    data->reactToErrorRepeat = ReactionToResponse::SendJsonToCallback;
    // A resent copy found already carried out: the co-op stands on the
    // server, paid for, and its answer is lost. The caller's handler is not
    // called; the holdings and the membership come from the server again.
    data->callbackApiFailureAfterRepeatTrue = [ended] {
        if (ended) {
            ended();
        }
        WWWRequestManager::Singleton().StartSynchronize(std::nullopt, std::nullopt);
        WWWManager::Singleton().GetProfile(nullptr);
    };
    // Pairs with callbackApiFailureAfterRepeatTrue, so that a repeat already carried out ends in
    // that handler.
    data->reactToRepeatedTrue = ReactionToResponse::SendJsonToCallback;
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
    static_cast<void>(send);
}

bool WWWManager::Coop_IsCreateOnItsWay() {
    // Asks the request layer for its live count instead of keeping a flag here, so none of the
    // ways a create can end has anything to reset.
    return WWWRequestManager::Singleton().CountOfActiveResponseByTag(kCoopCreateTag, 0) > 0;
}

void WWWManager::Coop_SaveNewInfo(int coopId, const std::string& title, const std::string& description,
                                  const std::string& type, const std::string& language, const std::string& logo,
                                  int level, Callback callback) {
    // No failure handler is given, so the caller's callback is not told of a refusal through these
    // options. The co-op id goes out twice, in the form and among the URL values.
    Coroutine(callback,
              {.form = CoopForm(coopId, title, description, type, language, logo, level),
               .repeatTrue =
                   [coopId, callback] {
                       // The save was already carried out but its answer is lost, so the co-op is
                       // loaded again by id before the caller hears of it. The callback then gets
                       // a null node, which here means done, and it must read the fresh data
                       // elsewhere. The id and callback are captured by value because this runs
                       // after the function has returned.
                       WWWManager::Singleton().preloadCoopData(std::to_string(coopId), [callback] {
                           if (callback) {
                               callback(engine::JSONNode(nullptr));
                           }
                       });
                   },
               .ignoreBatching = true,
               .tag = kCoopSaveTag},
              WithUid({"coop_id", std::to_string(coopId), FIELD_URL_PATH, "Coop/update"}));
}

bool WWWManager::Coop_IsSaveOnItsWay() {
    // Counts only requests tagged by Coop_SaveNewInfo, so a create under way does not make this
    // true.
    return WWWRequestManager::Singleton().CountOfActiveResponseByTag(kCoopSaveTag, 0) > 0;
}

void WWWManager::Coop_GetSelectedIDs(const std::vector<std::string>& ids, Callback callback, bool ignoreCache) {
    // The ids travel as one value: "4" and "9" become "4,9". ignoreCache is only passed on to the
    // server as nocache "1" or "0"; no cache is consulted here.
    CoroutineReloadable(std::move(callback), {.dontParseByLocalServer = true, .onlyReads = true},
                        WithUid({FIELD_IDS, JoinWith(ids, ","), FIELD_CHECK_REPEAT, "0", "nocache",
                                 ignoreCache ? "1" : "0", FIELD_URL_PATH, "Coop/list_by_ids"}));
}

// A refused role change or removal reaches the caller, who changed the
// cached co-op before the answer and reads it again.
void WWWManager::Coop_Promote(int coopId, const std::string& userId, const std::string& role, Callback callback) {
    // The same callback serves success and refusal, so it has to tell the two apart from the
    // answer it is given.
    CoroutineForRepeatTrue(callback, {.failure = callback},
                           WithUid({"coop_id", std::to_string(coopId), "member_id", userId, "role", role,
                                    FIELD_URL_PATH, "Coop/promote"}));
}

void WWWManager::Coop_Kick(int coopId, const std::string& userId, Callback callback) {
    // The co-op's id goes under FIELD_ID here, while Coop_Promote sends it as coop_id. The key
    // differs from request to request, so check it when copying a call.
    Coroutine(callback, {.failure = callback},
              WithUid({FIELD_ID, std::to_string(coopId), "member_id", userId, FIELD_URL_PATH, "Coop/discard"}));
}

// The sent action means that the attempt is over, not that the line was delivered: it runs after
// success, refusal and repeat alike. As for the escaping, a text such as "hi&system=1" would
// otherwise be read as a message plus a system pair, the very pair that marks a system line.
void WWWManager::SendChatMessages(const std::string& message, bool systemMessage, Action sent) {
    // Escaped here, so no text can add or change a pair of the query.
    Values values = WithUid({"message", engine::Url::Encode(message), FIELD_URL_PATH, "Coop/chat_send"});
    if (systemMessage) {
        values.insert(values.end(), {"system", "1"});
    }
    // A line the server turns down is lost, as one that never arrived: its
    // refusal neither queues it again nor starts the re-synchronisation, so
    // every send carries its own failure path, a bare one too.
    const auto done = [sent] {
        if (sent) {
            sent();
        }
    };
    // Adapts the action to the callback type and drops the answer; being never empty, it also
    // fills the failure path when the caller passed no action.
    const auto answered = [done](const engine::JSONNode&) { done(); };
    Coroutine(answered, {.failure = answered, .repeatTrue = done, .ignoreBatching = true}, std::move(values));
}

// Sends a membership change whose every handled outcome ends in one callback, used for joining,
// leaving and accepting. A success or a refusal arrives as the server's answer, and a repeat
// already carried out arrives as a null node. Callers must therefore not take null for a refusal:
// it means that the change was made and its answer lost.
void WWWManager::SendCoopRecord(Values values, Callback callback) {
    using ReactionToResponse = WWWRequestManager::ReactionToResponse;
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = std::move(values);
    // Copied here and below because three handlers share it; moving it into the first would leave
    // the others empty.
    data->callbackApiSuccess = callback;
    data->callbackApiFailure = callback;
    data->callbackApiFailureAfterRepeatTrue = [callback] {
        // Called directly from this handler, so it has to be checked: calling an empty function
        // throws.
        if (callback) {
            callback(engine::JSONNode(nullptr));
        }
    };
    // The five reactions cover a false status and an error, each on the first sending and on a
    // resent copy, plus the repeat already carried out. Together they keep a waiting caller from
    // being left without word.
    data->reactToStatusFalse = ReactionToResponse::SendJsonToCallback;
    data->reactToError = ReactionToResponse::SendJsonToCallback;
    data->reactToStatusFalseRepeat = ReactionToResponse::SendJsonToCallback;
    data->reactToErrorRepeat = ReactionToResponse::SendJsonToCallback;
    data->reactToRepeatedTrue = ReactionToResponse::SendJsonToCallback;
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
    static_cast<void>(send);
}

void WWWManager::Coop_JoinToCoop(int coopId, Callback callback) {
    // The id goes under FIELD_ID for joining and leaving, but under coop_id for the invite and
    // join-request calls.
    SendCoopRecord(WithUid({FIELD_ID, std::to_string(coopId), FIELD_URL_PATH, "Coop/join"}), std::move(callback));
}

// A refused leave reaches the caller as a join's refusal does, so the tab
// that waits on it can let go and show where things stand.
void WWWManager::Coop_LeaveCoop(int coopId, std::function<void(const engine::JSONNode&, int)> callback) {
    // The wrapper adds the co-op's id to the answer, so the caller knows which co-op was left even
    // when the answer is null. It is itself never empty, so the check in SendCoopRecord always
    // passes and the caller's own function must be checked inside.
    SendCoopRecord(WithUid({FIELD_ID, std::to_string(coopId), FIELD_URL_PATH, "Coop/leave"}),
                   [callback, coopId](const engine::JSONNode& answer) {
                       if (callback) {
                           callback(answer, coopId);
                       }
                   });
}

void WWWManager::Coop_AcceptInvite(int coopId, Callback callback) {
    // Accepting goes through SendCoopRecord, so a refusal reaches this callback too;
    // Coop_DeclineInvite reports a refusal through its separate action instead.
    SendCoopRecord(WithUid({"coop_id", std::to_string(coopId), FIELD_URL_PATH, "Coop/invite_accept"}),
                   std::move(callback));
}

void WWWManager::Coop_DeclineInvite(int coopId, Callback callback, Action refused) {
    // Without a refused action the options stay at their defaults, so the request layer's usual
    // handling of a refusal applies. With one, FailedThenSync sets up the failure path.
    CoroutineForRepeatTrue(std::move(callback), refused ? FailedThenSync(std::move(refused)) : SendOptions{},
                           WithUid({"coop_id", std::to_string(coopId), FIELD_URL_PATH, "Coop/invite_discard"}));
}

void WWWManager::Coop_SendInvite(int coopId, const std::string& userId, Callback callback) {
    // Sent with no options: the caller has no separate way to hear of a refusal here.
    CoroutineForRepeatTrue(std::move(callback), WithUid({"coop_id", std::to_string(coopId), "member_id", userId,
                                                         FIELD_URL_PATH, "Coop/invite"}));
}

void WWWManager::Coop_AcceptRequestToJoin(int coopId, const std::string& userId, Callback callback) {
    // The pair coop_id and member_id names the join request; no request id is sent. The callback
    // gets refusals as well, and a null node for a repeat.
    SendCoopRecord(WithUid({"coop_id", std::to_string(coopId), "member_id", userId, FIELD_URL_PATH, "Coop/join_accept"}),
                   std::move(callback));
}

void WWWManager::Coop_DeclineRequestToJoin(int coopId, const std::string& userId, Callback callback,
                                           Action refused) {
    // Same choice as in Coop_DeclineInvite: the failure path is replaced only when the caller
    // supplied an action for it.
    CoroutineForRepeatTrue(std::move(callback), refused ? FailedThenSync(std::move(refused)) : SendOptions{},
                           WithUid({"coop_id", std::to_string(coopId), "member_id", userId, FIELD_URL_PATH,
                                    "Coop/join_discard"}));
}

void WWWManager::Coop_RequestCreate(int coopId, const MainManager::Item& item, int speedup, Callback callback,
                                    Action refused) {
    // A paid request took its rubies on the client: refused, the wallet is
    // read again. A free one took nothing.
    SendOptions options;
    if (speedup > 0) {
        // A paid request needs the synchronisation even if the caller passed no action, so an
        // empty-bodied one stands in. With speedup 5 and no action the wallet is still read again;
        // with speedup 0 and no action the options stay at their defaults.
        options = FailedThenSync(refused ? std::move(refused) : Action([] {}));
    } else if (refused) {
        // Reached only when refused holds a function, so the handler calls it without another
        // check.
        options.failure = [refused](const engine::JSONNode&) { refused(); };
    }
    CoroutineForRepeatTrue(std::move(callback), std::move(options),
                           WithUid({"coop_id", std::to_string(coopId), "res_name", item.name_id, "res_count",
                                    std::to_string(item.amount()), "speedup", std::to_string(speedup), FIELD_URL_PATH,
                                    "Coop/request_create"}));
}

// Gives one piece of the resource to the member named in "to"; the amount is not sent. On an
// ordinary success the inventory is left to the callback, and only the repeat path below changes
// it here.
void WWWManager::Coop_RequestDonate(int coopId, const std::string& uid, const std::string& resourceName,
                                    Callback callback, Callback failure) {
    Coroutine(callback,
              {.failure = std::move(failure),
               .repeatTrue =
                   [callback, resourceName] {
                       if (callback) {
                           // The callback runs before the count is lowered, so on this path it
                           // still sees the inventory with the piece in it.
                           callback(engine::JSONNode(nullptr));
                       }
                       const auto held = LocalPlayerInventory::ItemCount(resourceName);
                       // Keeps the local count from going below zero: 3 becomes 2, while 0 or an
                       // item with no known count is left alone.
                       if (held && *held > 0) {
                           ChangeLocalInventory(resourceName, -1);
                       }
                   }},
              WithUid({"coop_id", std::to_string(coopId), "to", uid, "res_name", resourceName, FIELD_URL_PATH,
                       "Coop/request_donate"}));
}

void WWWManager::Coop_RequestCollect(int coopId, Callback callback, const MainManager::Item& item,
                                     Callback failure) {
    // Name and amount are copied out now because item is a reference that may be gone by the time
    // the repeat handler runs.
    const std::string id = item.name_id;
    const int count = item.amount();
    Coroutine(callback,
              {.failure = std::move(failure),
               .repeatTrue =
                   [callback, id, count] {
                       if (callback) {
                           callback(engine::JSONNode(nullptr));
                       }
                       // The answer that would have told of the items is lost, so the amount noted
                       // at the start is added: a request of 5 adds 5. The server is sent only the
                       // co-op's id, so this count comes from the caller's item alone.
                       ChangeLocalInventory(id, count);
                   }},
              WithUid({"coop_id", std::to_string(coopId), FIELD_URL_PATH, "Coop/request_collect"}));
}

// A null node means here that the list was refused, the opposite of SendCoopRecord, where null
// stands for a change already made.
void WWWManager::Coop_List(Callback callback) {
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = WithUid({FIELD_CHECK_REPEAT, "0", FIELD_URL_PATH, "Coop/list"});
    // A refusal reaches the caller as no answer, so it knows the list did not come.
    if (callback) {
        data->callbackApiFailure = [callback](const engine::JSONNode&) { callback(engine::JSONNode(nullptr)); };
    }
    // Moved only after the failure handler has taken its copy; the other way round, the check
    // above would find an empty callback and a refusal would go unreported.
    data->callbackApiSuccess = std::move(callback);
    data->isNonGrouped = true;
    data->dontParseByLocalServer = true;
    data->onlyReads = true;
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
    static_cast<void>(send);
}

// A plain search sends the query alone. Level, language, neighbors and uids count only when
// advanced is true and are otherwise ignored, whatever the caller passes.
void WWWManager::Coop_Search(const std::string& title, bool advanced, const std::string& language, int level,
                             bool neighbors, const std::vector<std::string>& uids, Callback callback) {
    engine::HttpForm form;
    form.AddField("query", title);
    if (advanced) {
        form.AddField("min_level", std::to_string(level));
        const auto& languages = CoopHouseBehaviour::Language::languageList;
        // The list's first entry stands for no language filter: choosing it leaves the language
        // field out, and choosing a later one sends it. The emptiness test must come first, since
        // front() on an empty list is undefined.
        const std::optional<std::string> firstLanguage =
            languages.empty() ? std::nullopt : std::optional<std::string>(languages.front()->sname);
        // With no language list there is nothing to compare with: the choice is sent.
        if (!firstLanguage || language != *firstLanguage) {
            form.AddField("language", language);
        }
        // An advanced search always states the flag, "0" included, while the list of ids is added
        // only when the flag is "1".
        form.AddField("has_neighbors", neighbors ? "1" : "0");
        if (neighbors) {
            form.AddField("neighbors_list", JoinWith(uids, ","));
        }
    }
    // A refusal reaches the caller as no answer: the search is over, with nothing found.
    Callback failure;
    // The failure handler is made only for a real callback, because it calls its copy without
    // checking.
    if (callback) {
        failure = [callback](const engine::JSONNode&) { callback(engine::JSONNode(nullptr)); };
    }
    Coroutine(std::move(callback), {.form = std::move(form), .failure = std::move(failure)},
              WithUid({FIELD_URL_PATH, "Coop/search"}));
}

void WWWManager::Coop_ParticipateInRegatta(int coopId, const std::string& userId, bool isParticipate,
                                           Action done) {
    // The shared handler is the default; with a done action it is wrapped, so the common
    // processing takes place in both cases.
    Callback answered = &WWWManager::CallbackBase;
    if (done) {
        answered = [done](const engine::JSONNode& answer) {
            // CallbackBase goes first so that done finds the answer already processed.
            CallbackBase(answer);
            done();
        };
    }
    // The choice is carried by the path, optin or optout, not by a value in the request.
    CoroutineForRepeatTrue(std::move(answered),
                           WithUid({"coop_id", std::to_string(coopId), "member_id", userId, FIELD_URL_PATH,
                                    isParticipate ? "Regatta/optin" : "Regatta/optout"}));
}

void WWWManager::Coop_BlockParticipateInRegatta(int coopId, const std::string& userId, bool isParticipate) {
    // The server's flag is the inverse of the parameter: isParticipate true sends restricted "0",
    // and false sends "1". Unlike Coop_ParticipateInRegatta, one path serves both directions.
    CoroutineForRepeatTrue(&WWWManager::CallbackBase,
                           WithUid({"restricted", isParticipate ? "0" : "1", "coop_id", std::to_string(coopId),
                                    "member_id", userId, FIELD_URL_PATH, "Regatta/restrict"}));
}
