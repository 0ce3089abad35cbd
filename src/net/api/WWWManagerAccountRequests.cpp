// The player id, registration and account requests, and the error log.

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
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestData.h"
#include "src/net/local/LocalServer.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

#include "src/net/api/WWWManagerHelpers.h"

using namespace WWWManagerHelpers;

namespace {

// The first `count` characters of UTF-8 text (never a cut inside a character).
std::string CutCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            if (characters == count) {
                return text.substr(0, i);
            }
            ++characters;
        }
    }
    return text;
}

std::string DeviceValue(const std::string& raw) {
    return raw.empty() ? std::string() : engine::Url::Encode(CutCharacters(raw, 50));
}

std::optional<engine::HttpForm> FormFromReferer(const std::optional<engine::JSONNode>& installReferer) {
    if (!installReferer || !installReferer->IsObject()) {
        return std::nullopt;
    }
    engine::HttpForm form;
    for (const auto& [key, value] : installReferer->Children()) {
        form.AddField(key, value.Value());
    }
    return form;
}

// The URL of a failed request without the values that prove the player's
// identity: the report travels as a plain form and may be read by anyone
// who reads the server's logs.
std::string WithoutSecrets(const std::string& url) {
    const std::size_t question = url.find('?');
    if (question == std::string::npos) {
        return url;
    }
    std::string out = url.substr(0, question + 1);
    const std::string query = url.substr(question + 1);
    std::size_t start = 0;
    bool first = true;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        std::string pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        if (key == WWWManager::FIELD_UHASH || key == WWWManager::FIELD_HASH) {
            pair = key + "=";
        }
        if (!first) {
            out += '&';
        }
        out += pair;
        first = false;
        start = end + 1;
    }
    return out;
}

// One plain transfer outside the request manager, kept until it ends; its
// result is not read.
engine::Routine PlainTransfer(std::string url, std::optional<engine::HttpForm> form) {
    engine::HttpRequestOptions options;
    options.timeoutSeconds = WWWRequestManager::responseMaxWaitTime;
    auto request = form ? engine::HttpClient::Post(url, *form, options) : engine::HttpClient::Get(url, options);
    while (request && !request->IsDone()) {
        co_await engine::EndOfFrame();
    }
}

// The player id asked again after the resend queue's pause: an empty or
// unreadable id answer is a lost answer, never a reason to stop the start.
engine::Routine AskForPlayerIdAgain(WWWManager::Action callback, std::string gpgsUid,
                                    std::optional<engine::JSONNode> installReferer) {
    co_await engine::WaitForSecondsRealtime(WWWRepeatRequestManager::waitForSendNextGroup);
    WWWManager::Singleton().LoadUID(std::move(callback), gpgsUid, installReferer);
}

}  // namespace

// --- player id, registration, account ----------------------------------------------------------

void WWWManager::LoadUID(Action callback, const std::string& gpgs_uid,
                         const std::optional<engine::JSONNode>& installReferer) {
    const std::string storedUid = engine::StoredSettings::GetString(KEY_UID);
    const std::string storedUHash = engine::StoredSettings::GetString(KEY_UHASH);
    if (!storedUid.empty() && !storedUHash.empty()) {
        WWWRequestManager::SetMyUID(storedUid);
        WWWRequestManager::SetMyUHash(storedUHash);
        if (callback) {
            callback();
        }
        return;
    }
    std::string url = ServerFileUrl("uid.php");
    url += "?did=";
    url += engine::Url::Encode(engine::DeviceInfo::UniqueId());
    if (!gpgs_uid.empty()) {
        url += "&gpgsuid=";
        url += engine::Url::Encode(gpgs_uid);
    }
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = url;
    data->fullUrl = url;
    data->postData = FormFromReferer(installReferer);
    // Nothing loads without an id: an answer that cannot be used is asked for
    // again under the retry rule (the resend queue's for error statuses and
    // cut bodies, below for empty ones); a server out of reach, as long as
    // the connectivity check waits.
    data->maxSentCount = -1;
    data->callbackApiSuccess = [callback, gpgs_uid, installReferer](const engine::JSONNode& answer) {
        if (!answer.IsObject()) {
            // Asked again under the retry rule, as the other chain answers
            // are; past it the error window asks for a restart.
            if (++state.unreadablePlayerIdAnswers > WWWRepeatRequestManager::RetryRuleTimes()) {
                engine::Log::Warning("WWWManager: the player id answer was empty or unreadable ",
                                     state.unreadablePlayerIdAnswers, " times; the error window takes over");
                state.unreadablePlayerIdAnswers = 0;
                WWWRequestManager::Singleton().StartSynchronize(std::string("uid.php"), std::nullopt);
                return;
            }
            engine::Log::Warning("WWWManager: the player id answer is empty or unreadable; asking again");
            engine::RoutineScheduler::Start(AskForPlayerIdAgain(callback, gpgs_uid, installReferer));
            return;
        }
        state.unreadablePlayerIdAnswers = 0;
        const std::string uid = answer["uid"].Value();
        const std::string uhash = answer["uhash"].Value();
        if (uid.empty() || uhash.empty()) {
            // Without an id nothing else can load: the player sees the error
            // window (whose re-synchronisation asks again) instead of a start
            // that waits for ever. The answer itself may hold half of the
            // pair, so it is not handed on.
            engine::Log::Warning("WWWManager: the player id answer lacks an id or a hash; nothing stored");
            if (UIManager* ui = UIManager::Singleton()) {
                ui->ShowErroUI(UIManager::ErrorCode::Server_False, std::string("uid.php"), std::nullopt,
                               std::string("no player id in the answer"), UIManager::SyncType::Default);
            }
            return;
        }
        SaveUID(uid, uhash);
        WWWRequestManager::SetMyUID(uid);
        WWWRequestManager::SetMyUHash(uhash);
        if (callback) {
            callback();
        }
    };
    auto send = WWWRequestManager::Singleton().CreateRequestAPIByData(data, false, true);
    static_cast<void>(send);
}

void WWWManager::SaveUID(const std::string& uid, const std::string& uhash) {
    engine::Log::MarkSecret(uid);
    engine::Log::MarkSecret(uhash);
    engine::StoredSettings::SetString(KEY_UID, uid);
    engine::StoredSettings::SetString(KEY_UHASH, uhash);
    if (!engine::StoredSettings::Save()) {
        engine::Log::Error("WWWManager: the player id could not be written to the stored settings");
    }
}

void WWWManager::CheckUser(const std::string& uid, Callback callback) {
    CoroutineReloadable(std::move(callback),
                        Values{FIELD_UID, uid, "did", engine::Url::Encode(engine::DeviceInfo::UniqueId()), "start", "1"});
}

void WWWManager::RegisterUser(const std::string& uid, Callback callback,
                              const std::optional<engine::JSONNode>& installReferer) {
    Values values{FIELD_UID, uid, "register", "1"};
    const std::string language = DeviceValue(engine::DeviceInfo::SystemLanguage());
    const std::string model = DeviceValue(engine::DeviceInfo::Model());
    const std::string name = DeviceValue(engine::DeviceInfo::DeviceName());
    const std::string os = DeviceValue(engine::DeviceInfo::OperatingSystem());
    values.insert(values.end(), {"device_model", model, "device_name", name, "os_version", os, "language", language});
    Coroutine(std::move(callback), {.form = FormFromReferer(installReferer)}, std::move(values));
}

std::string WWWManager::GetMacAddress() {
    for (const std::string& address : engine::DeviceInfo::MacAddresses()) {
        if (!address.empty()) {
            return address;
        }
    }
    return {};
}

void WWWManager::SaveErrorLog(const std::vector<std::string>& values) {
    std::string url = ServerFileUrl("save_log.php");
    url += "?uid=";
    url += engine::Url::Encode(WWWRequestManager::myUID);
    engine::HttpForm form;
    form.AddField(FIELD_UID, WWWRequestManager::myUID);
    form.AddField("platform", "android");
    form.AddField("lang", LocalizationManager::m_LangSname);
    form.AddField("version", std::to_string(MainManager::VERSION_CODE));
    form.AddField("errorCode", values.empty() ? std::string() : values[0]);
    form.AddField("lastUrl", values.size() < 2 ? std::string() : WithoutSecrets(values[1]));
    for (std::size_t i = 2; i + 1 < values.size(); i += 2) {
        form.AddField(values[i], values[i + 1]);
    }
    CoroutineLog(url, std::move(form), false);
}

void WWWManager::CoroutineLog(const std::string& url, Form form, bool /*ignoreError*/) {
    engine::RoutineScheduler::Start(PlainTransfer(url, std::move(form)));
}

void WWWManager::SendUser() {
    const auto& info = MainManager::myUserInfo;
    if (!info || !info->isInited) {
        engine::Log::Info("WWWManager: the user record is not read yet; not sent");
        return;
    }
    std::string text = info->ToJsonText();
    if (!state.userRecordSaves) {
        state.userRecordSaves = std::make_shared<UserRecordSaves>();
    }
    UserRecordSaves& saves = *state.userRecordSaves;
    if (saves.sending) {
        saves.waiting = std::move(text);
        return;
    }
    saves.sending = true;
    engine::RoutineScheduler::Start(SendUserRecords(state.userRecordSaves, std::move(text)));
}

namespace {

// Marks the user record's saves, resent copies included.
constexpr const char* kUserRecordTag = "save_settings";

}  // namespace

engine::Routine WWWManager::SendUserRecords(std::weak_ptr<UserRecordSaves> saves, std::string text) {
    for (;;) {
        engine::HttpForm form;
        form.AddField("settings", text);
        Singleton().Coroutine(nullptr, {.form = std::move(form), .tag = kUserRecordTag},
                              WithUid({"save_settings", "1"}));
        // Answered, refused, given up or dropped: whichever way it ends, it is
        // no longer on its way (in flight, held or in the resend queue).
        do {
            co_await engine::EndOfFrame();
            if (saves.expired()) {
                co_return;  // the client was reset: nothing of before is sent
            }
        } while (WWWRequestManager::Singleton().CountOfActiveResponseByTag(kUserRecordTag, 0) > 0);
        const std::shared_ptr<UserRecordSaves> live = saves.lock();
        if (!live->waiting) {
            live->sending = false;
            co_return;
        }
        text = std::move(*live->waiting);
        live->waiting.reset();
    }
}

void WWWManager::SendNotifySettings(const std::string& value) {
    Coroutine(nullptr, WithUid({"save_notify_settings", "1", "notify_settings", value}));
}

void WWWManager::LinkFB(const std::string& fb_uid, Callback callback) {
    Coroutine(std::move(callback), WithUid({"save_facebook_uid", "1", "fbuid", engine::Url::Encode(fb_uid)}));
}

void WWWManager::LinkGS(const std::string& gs_uid, Callback callback) {
    Coroutine(std::move(callback), WithUid({"save_gpgs_uid", "1", "gpgsuid", engine::Url::Encode(gs_uid)}));
}

void WWWManager::LinkPN(const std::string& token) {
    Coroutine(nullptr, WithUid({"save_firebase_token", "1", "token", engine::Url::Encode(token)}));
}

void WWWManager::ApplyDeepLink(const std::string& deep_link, Callback callback) {
    Coroutine(std::move(callback),
              WithUid({"apply_deep_link", "1", "deep_link", engine::Url::Encode(deep_link)}));
}

void WWWManager::GetProfile(Callback callback) {
    Coroutine(callback ? std::move(callback) : Callback(&WWWManager::CallbackBase),
              WithUid({"get_user_box", "1"}));
}

void WWWManager::Collect_UpdateReward(Callback callback) {
    Coroutine(callback ? std::move(callback) : Callback(&WWWManager::CallbackBase),
              WithUid({FIELD_URL_PATH, "Updatereward/collect", "version",
                       std::to_string(MainManager::VERSION_CODE)}));
}

void WWWManager::Collect_ComebackReward() {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Comebackreward/collect", "version",
                                                  std::to_string(MainManager::VERSION_CODE)}));
}

void WWWManager::Save_RateUsRating(int rating) {
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Rating/save", "rating", std::to_string(rating)}));
}

void WWWManager::Save_GPGSConnectState(int state) {
    if (WWWRequestManager::myUID.empty()) {
        engine::Log::Info("WWWManager: sign-in state not sent before the player id is known");
        return;
    }
    Coroutine(&WWWManager::CallbackBase,
              WithUid({FIELD_URL_PATH, "Gpgs/connect", "state", state == 1 ? "1" : "0"}));
}

void WWWManager::Save_GPGSConnectLogout() {
    Coroutine(&WWWManager::CallbackBase, WithUid({FIELD_URL_PATH, "Gpgs/logout"}));
}

void WWWManager::Complete_Tutorial(Callback callback, int xp, int coins, Callback failure) {
    // A refused report (the server had it already, or finds the figures
    // wrong) answers the caller too: the first run waits for this answer
    // with the controls locked, and a refusal is an answer all the same.
    if (!failure) {
        failure = callback;
    }
    CoroutineReloadable(
        std::move(callback), {.failure = std::move(failure), .ignoreBatching = true},
        WithUid({FIELD_URL_PATH, "Tutorial/complete", "xp", std::to_string(xp), "coins", std::to_string(coins)}));
}

void WWWManager::TutorialAnalyticsSendData(int step) {
    WWWRequestManager::Singleton().CreateRequestAPIWithoutReact(
        WWWRequestManager::URL_FOR_API, WithUid({FIELD_URL_PATH, "Tutorial/step", "step", std::to_string(step)}));
}

void WWWManager::GameAnalyticsSendData(const std::string& /*adventure_id*/, const std::string& /*action*/,
                                       const std::string& /*value*/) {
    // The server keeps no adventure analytics; the wrapper's call ends here.
}
