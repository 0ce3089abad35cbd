#include "tools/testserver/lib/TestServer.h"

#include <cmath>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/testserver/lib/AdventureSaveCheck.h"
#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/PlayerState.h"
#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/ServerClock.h"
#include "tools/testserver/lib/WorldFarm.h"
#include "tools/testserver/lib/Md5.h"
#include "tools/testserver/lib/Answer.h"
#include "tools/testserver/lib/FormCodec.h"
#include "tools/testserver/lib/HttpFront.h"
#include "tools/testserver/lib/RequestLog.h"
#include "tools/testserver/lib/Router.h"
#include "tools/testserver/lib/ScriptBook.h"
#include "tools/testserver/lib/SocketServer.h"
#include "tools/testserver/lib/TextCase.h"
#include "tools/testserver/lib/World.h"

namespace testserver {

namespace {

using Json = nlohmann::json;

constexpr const char* kUnknownCommand = R"({"status":false,"error":"unknown command"})";
constexpr const char* kNotFound = R"({"status":false,"error":"not found"})";
constexpr const char* kRefused = R"({"status":false,"error":"path refused"})";
// A body cut off in the middle: not JSON, and not a bare word either.
constexpr const char* kMalformed = "{\"status\":true,\"profile\":{\"coins\":";
constexpr long long kMaxBytes = 64LL * 1024 * 1024;
// Every key the loading chain reads, each with a type it does not expect.
constexpr const char* kWrongTypes =
    R"({"check_file":1,"registered":"yes","profile":"none","settings":[1,2],"partition":7,)"
    R"("wildanimal_zebra":false,"locale":3,"uid":{"x":1},"result":[]})";

// Far deeper than any answer: a reader without a depth bound would recurse
// itself off the stack.
std::string TooDeepBody() {
    constexpr int kDepth = 100000;
    return std::string(kDepth, '[') + std::string(kDepth, ']');
}

// The normal body with bytes in its middle changed, so its size stays and
// every checksum over it fails.
void Corrupt(std::string& body) {
    if (body.empty()) {
        body = "corrupt";
        return;
    }
    for (std::size_t i = body.size() / 2; i < body.size() && i < body.size() / 2 + 16; ++i) {
        body[i] = static_cast<char>(body[i] ^ 0x5A);
    }
}

std::string ScriptedStatusBody(int status) {
    return Json{{"status", false}, {"error", "scripted status " + std::to_string(status)}}.dump();
}

std::string MaintenanceFile(bool inMaintenance) {
    if (!inMaintenance) return R"({"status":"success"})";
    Json message = {{"header", "Maintenance"},
                    {"description", "The farm is being tended. Please come back a little later."},
                    {"try_again_button", "Try again"}};
    return Json{{"status", "failure"}, {"message", {{"ENGLISH", message}}}}.dump();
}

// Splits a member URL of a batch ("http://host/201/over_http.php?uid=1&...").
void DescribeMember(const std::string& value, RecordedRequest& member) {
    // The client percent-encodes each member URL before the form encodes it
    // again; a value without "?" but with escapes is decoded once more.
    const std::string url = value.find('?') == std::string::npos && value.find('%') != std::string::npos
                                ? FormCodec::Decode(value)
                                : value;
    const std::size_t question = url.find('?');
    std::string location = url.substr(0, question);
    member.query = question == std::string::npos ? std::string() : url.substr(question + 1);
    const std::size_t scheme = location.find("://");
    if (scheme != std::string::npos) {
        const std::size_t slash = location.find('/', scheme + 3);
        location = slash == std::string::npos ? "/" : location.substr(slash);
    }
    member.method = "GET";
    member.fullPath = FormCodec::Decode(location);
    member.params = FormCodec::Parse(member.query);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// "${NOW_MS}" and "${NOW_S}" (quotes included) become the time as a number;
// "${NOW_S+600}" or "${NOW_MS-5000}" shift it, so an answer can name a time
// that is due later or passed already.
void ReplaceTimes(std::string& text, long long nowMs) {
    static constexpr std::string_view kOpen = "\"${";
    for (std::size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, at + 1)) {
        std::size_t i = at + kOpen.size();
        // "DATE_S..." stands for the civil date (UTC) of that time, as text.
        const bool date = text.compare(i, 5, "DATE_") == 0;
        if (date) {
            i += 5;
        } else if (text.compare(i, 4, "NOW_") == 0) {
            i += 4;
        } else {
            continue;
        }
        long long value = 0;
        if (!date && text.compare(i, 2, "MS") == 0) {
            value = nowMs;
            i += 2;
        } else if (text.compare(i, 1, "S") == 0) {
            value = nowMs / 1000;
            i += 1;
        } else {
            continue;
        }
        long long offset = 0;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            const bool minus = text[i] == '-';
            std::size_t digits = i + 1;
            while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) && digits - i <= 15) {
                offset = offset * 10 + (text[digits] - '0');
                ++digits;
            }
            if (digits == i + 1) continue;
            offset = minus ? -offset : offset;
            i = digits;
        }
        if (text.compare(i, 2, "}\"") != 0) continue;
        const std::string replacement =
            date ? "\"" + ServerClock::CivilDate(value + offset) + "\"" : std::to_string(value + offset);
        text.replace(at, i + 2 - at, replacement);
    }
}

// Fills a world file's time placeholders as the server sends it at `nowMs`.
std::function<std::string(std::string)> TimesAt(long long nowMs) {
    return [nowMs](std::string text) {
        ReplaceTimes(text, nowMs);
        return text;
    };
}

// "${PARAM:name}" becomes the request's first value of that parameter, kept
// to letters, digits, ".", "_" and "-" so it stays inside its JSON string.
void ReplaceParams(std::string& text, const RecordedRequest& request) {
    static constexpr std::string_view kOpen = "${PARAM:";
    for (std::size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, at)) {
        const std::size_t close = text.find('}', at + kOpen.size());
        if (close == std::string::npos) return;
        const std::string name = text.substr(at + kOpen.size(), close - at - kOpen.size());
        std::string value;
        for (const char c : request.Param(name).value_or("")) {
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-') value += c;
        }
        text.replace(at, close + 1 - at, value);
        at += value.size();
    }
}

// One byte per UTF-8 code point, "?" for every code point above 127, as the
// client hashes its query.
std::string AsciiBytes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        bool whole = i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        out += '?';
        i += whole ? length : 1;
    }
    return out;
}

// The raw query as signed: everything before the last "&hash=", and the hash.
bool SignatureMatches(const std::string& query, const std::string& prefix) {
    const std::size_t at = query.rfind("&hash=");
    if (at == std::string::npos) return false;
    const std::string hash = query.substr(at + 6);
    return hash == Md5Hex(prefix + AsciiBytes(query.substr(0, at)));
}

// A batch answer that is no answer: the connection is dropped.
constexpr int kDropBatch = -1;

constexpr const char* kBadHash = R"({"status":false,"error":"bad hash"})";
constexpr const char* kRepeated = R"({"request_repeated":1})";

// A scripted answer that turns the request down: {"status": false, ...}.
bool Refused(const std::string& body) {
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    return answer.is_object() && answer.contains("status") && answer["status"].is_boolean() &&
           !answer["status"].get<bool>();
}

}  // namespace

std::optional<std::string> RecordedRequest::Param(const std::string& name) const {
    if (const std::string* value = FormCodec::Find(params, name)) return *value;
    return std::nullopt;
}

std::vector<std::string> RecordedRequest::Params(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : params) {
        if (key == name) values.push_back(value);
    }
    return values;
}

class ServerImpl {
public:
    explicit ServerImpl(std::filesystem::path worldDir)
        : world_(std::move(worldDir)),
          http_([this](const httplib::Request& request, httplib::Response& response) { Dispatch(request, response); }) {
        // The chat room of a co-op is for its members, as the world has them.
        sockets_.SetRoomCheck([this](const std::string& uid, const std::string& coopId) {
            SeedCoops();
            std::lock_guard lock(playersMutex_);
            return coops_->CoopIdOf(uid) == coopId;
        });
    }

    void Dispatch(const httplib::Request& request, httplib::Response& response);
    // World files cannot know the ports, the time or what the request sent:
    // they name them by placeholder.
    void Substitute(Answer& answer, const RecordedRequest* request = nullptr) const;

    World world_;
    ScriptBook scripts_;
    RequestLog log_;
    // The body each game request was answered with, in answering order.
    mutable std::mutex answersMutex_;
    std::vector<std::pair<RecordedRequest, std::string>> answers_;
    HttpFront http_;
    SocketServer sockets_;

    // Held from a request's recording to the end of its rules, so requests
    // are carried out in the order the log shows them arriving, as one server
    // would: a client that sends a second request once the first is seen here
    // never has the second carried out first. A scripted step lets go at once,
    // so a held or delayed request holds no other back.
    std::mutex orderMutex_;
    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    // Per scripted route, under mutex_: answers let go so far, requests
    // that ever arrived held, and those held now. The n-th held request
    // goes once n releases were granted, so held requests go in the order
    // they arrived: a test releasing one at a time sees them answered as
    // the client sent them.
    std::map<std::string, std::size_t> granted_;
    std::map<std::string, std::size_t> tickets_;
    std::map<std::string, std::size_t> held_;
    // Held requests of the route that have taken their turn at the rules:
    // one released with the one before it waits until that one holds the
    // order, so two released together are carried out as they arrived.
    std::map<std::string, std::size_t> turns_;
    // Waits for a release of the route and for the held requests before it
    // to take their turns; false when the server stops first.
    bool Hold(const std::string& route);
    // The held request now holds the order: the next may follow.
    void TakeTurn(const std::string& route);
    std::map<std::string, TestServer::Handler> handlers_;
    std::optional<bool> maintenance_;
    bool checkSignature_ = false;
    std::string hashPrefix_ = TestServer::kDefaultHashPrefix;
    bool rememberIds_ = false;
    std::optional<std::string> adventureSaveKey_;
    // Keys of the game settings' "settings" switched by a test; under mutex_.
    Json settingSwitches_ = Json::object();
    // Sections of the game settings beside "settings" ("outmap_market_stand")
    // switched by a test; under mutex_.
    Json sectionSwitches_ = Json::object();
    void ApplySectionSwitches(Json& body) const {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : sectionSwitches_.items()) body[key] = value;
    }
    void ApplySettingSwitches(Json& settings) const {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : settingSwitches_.items()) settings[key] = value;
    }
    // The game settings as the asking player reads them.
    void ShowPlayerSettings(const RecordedRequest& recorded, Answer& answer) const;
    std::set<std::pair<std::string, std::string>> executedIds_;
    std::vector<RecordedRequest> executed_;

    // The players' state, on the server's clock.
    ServerClock clock_;
    const CommandRules rules_ = CommandRules::Default();
    mutable std::mutex playersMutex_;
    mutable std::map<std::string, PlayerState> players_;
    // When each player's farm was first answered: the timed offer pack is
    // shown from then, also to a player the rules have not met yet.
    mutable std::map<std::string, long long> offerPackShownFrom_;
    // The co-ops every player shares, seeded from the world when first
    // needed; under playersMutex_.
    std::shared_ptr<CoopBook> coops_ = std::make_shared<CoopBook>();
    // The weekly co-op event, seeded like the co-ops; under playersMutex_.
    std::shared_ptr<EventBook> events_ = std::make_shared<EventBook>();
    // The farm's timed competitions, seeded by the first rule that needs
    // them; under playersMutex_.
    std::shared_ptr<CompetitionBook> competitions_ = std::make_shared<CompetitionBook>();
    // Both books seeded from the world as it reads now; under playersMutex_.
    void SeedBooksLocked() const {
        // Seeded once: the test hooks call this on every use.
        if (coops_->Seeded() && events_->Seeded()) return;
        const long long nowMs = clock_.NowMs();
        const WorldFarm world = WorldFarm::Read(world_.Dir(), TimesAt(nowMs));
        coops_->SeedFrom(world.rules, nowMs / 1000);
        events_->SeedFrom(world.rules, nowMs / 1000);
    }
    EventBook::Push PushToRooms() {
        return [this](const std::string& coopId, const std::string& text) { sockets_.PushToRoom(coopId, text); };
    }
    // The player's state, read from the world when first needed; under playersMutex_.
    PlayerState& PlayerLocked(const std::string& uid) const;
    // New players handed out by "uid.php" while the switch is on; under playersMutex_.
    bool newPlayers_ = false;
    std::vector<std::string> newPlayerIds_;
    // A fresh player begun from the world's new-player template, and the
    // answer of "uid.php" that names it.
    Answer NewPlayer();
    // The template folder the player began from (empty: the world's own).
    std::filesystem::path TemplateDirOf(const std::string& uid) const;
    // The template the world's player list ("players.json") begins this
    // world player from, or "" for one who plays the world's own files.
    std::string ListedTemplateOf(const std::string& uid) const;
    // The world's files as that player reads them.
    World WorldOf(const std::string& uid) const;
    WorldFarm FarmOf(const std::filesystem::path& templateDir) const;
    std::shared_ptr<const WorldFarm> SharedFarmOf(const std::filesystem::path& templateDir) const;
    // Seeds the co-op book from the world's rules the first time it is needed.
    void SeedCoops() const;
    // The answer of the command's rule, if it has one; `refused` tells
    // whether the rule turned the request down.
    std::optional<std::string> RuleAnswer(const RecordedRequest& recorded, bool& refused);
    // A member the co-ops alone know, without a record file of his own: his
    // public record as the co-ops give it, not the world's one file, which
    // is the signed-in player's.
    std::optional<Answer> CoopMemberRecord(const std::string& uid) const {
        if (uid.empty() || world_.HasOwnUserRecord(uid)) return std::nullopt;
        std::lock_guard lock(playersMutex_);
        SeedBooksLocked();
        const CoopBook::Coop* coop = coops_->CoopOf(uid);
        const CoopBook::Member* member = coop != nullptr ? coop->FindMember(uid) : nullptr;
        if (member == nullptr || member->name.empty()) return std::nullopt;
        return Answer{200, Json{{"uid", uid}, {"farm_name", member->name}, {"level", member->level}}.dump(),
                      "application/json"};
    }
    // The players' file (empty: none) and its write, the co-op books with
    // the players once seeded; under playersMutex_.
    std::filesystem::path stateFile_;
    void SavePlayersLocked() const;
    // The books as the file keeps them, those seeded so far; under playersMutex_.
    Json BooksLocked() const {
        Json books = Json::object();
        if (coops_->Seeded()) books["coops"] = coops_->State();
        if (events_->Seeded()) books["coop_event"] = events_->State();
        if (competitions_->Seeded()) books["competitions"] = competitions_->State();
        return books;
    }
    // The books of a state file in place of the world's seeding, all or
    // none; false when one of them cannot be read.
    bool RestoreBooksLocked(const Json& state);
    void ShowState(const RecordedRequest& recorded, Answer& answer) const;

    bool SignatureRefused(const RecordedRequest& recorded) const {
        std::lock_guard lock(mutex_);
        return checkSignature_ && !SignatureMatches(recorded.query, hashPrefix_);
    }

    bool AdventureSaveRefused(const RecordedRequest& recorded) const {
        std::optional<std::string> key;
        {
            std::lock_guard lock(mutex_);
            key = adventureSaveKey_;
        }
        if (!key && AdventureSaveCheck::IsSaveCommand(recorded.command)) {
            // The key the player was handed with his adventure meta, once he has one.
            std::lock_guard lock(playersMutex_);
            if (const auto player = players_.find(recorded.Param("uid").value_or("")); player != players_.end()) {
                if (std::string own = CommandRules::AdventureKeyOf(player->second); !own.empty()) key = std::move(own);
            }
        }
        // No key handed out yet: the value is judged with the empty key.
        return AdventureSaveCheck::IsSaveCommand(recorded.command) &&
               !AdventureSaveCheck::Matches(FormCodec::Parse(recorded.body), key.value_or(""));
    }

private:
    RecordedRequest Record(const httplib::Request& request, Route& route);
    void Describe(RecordedRequest& recorded, const Route& route);
    Answer Normal(const RecordedRequest& recorded, const Route& route, const httplib::Request& request);
    Answer ApiAnswer(const RecordedRequest& recorded);
    Answer BatchAnswer(const RecordedRequest& recorded);
    std::vector<std::string> RoutesOf(const RecordedRequest& recorded) const;
    // False when the server stops during the wait.
    bool Wait(long long ms);
    std::vector<std::string> HandlerPaths() const;
};

std::vector<std::string> ServerImpl::HandlerPaths() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const auto& [path, handler] : handlers_) paths.push_back(path);
    return paths;
}

bool ServerImpl::Hold(const std::string& route) {
    std::unique_lock lock(mutex_);
    const std::size_t ticket = tickets_[route]++;
    ++held_[route];
    stopCv_.notify_all();
    stopCv_.wait(lock, [&] { return stopping_ || (granted_[route] > ticket && turns_[route] == ticket); });
    --held_[route];
    return !stopping_;
}

void ServerImpl::TakeTurn(const std::string& route) {
    {
        std::lock_guard lock(mutex_);
        ++turns_[route];
    }
    stopCv_.notify_all();
}

bool ServerImpl::Wait(long long ms) {
    if (ms <= 0) return true;
    std::unique_lock lock(mutex_);
    return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void ServerImpl::Describe(RecordedRequest& recorded, const Route& route) {
    recorded.path = route.path;
    if (route.kind == Route::Kind::Api) {
        const ApiCommand command = Router::CommandOf(recorded.params);
        recorded.command = command.command;
        recorded.flag = command.command.empty() ? command.flag : std::string();
    }
}

RecordedRequest ServerImpl::Record(const httplib::Request& request, Route& route) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.fullPath = request.path;
    const std::size_t question = request.target.find('?');
    if (question != std::string::npos) recorded.query = request.target.substr(question + 1);
    recorded.body = request.body;
    recorded.params = FormCodec::Parse(recorded.query);
    for (const auto& [name, value] : request.headers) {
        const std::string key = Lower(name);
        // cpp-httplib adds the peer's address as headers; the client sent none of them.
        if (key == "remote_addr" || key == "remote_port" || key == "local_addr" || key == "local_port") continue;
        recorded.headers.emplace(key, value);
    }
    const std::string contentType = Lower(request.get_header_value("Content-Type"));
    if (contentType.find("application/x-www-form-urlencoded") != std::string::npos) {
        for (auto& pair : FormCodec::Parse(request.body)) recorded.params.push_back(std::move(pair));
    } else if (request.is_multipart_form_data()) {
        for (const auto& [name, file] : request.files) recorded.params.emplace_back(name, file.content);
    }

    route = Router::Resolve(request.path, HandlerPaths());
    Describe(recorded, route);
    if (route.kind == Route::Kind::File) {
        std::string tail;
        if (world_.File(route.segments, &tail)) recorded.path = "/" + tail;
    } else if (route.kind == Route::Kind::Batch) {
        for (const auto& [name, value] : recorded.params) {
            if (name.rfind("list[", 0) != 0) continue;
            RecordedRequest member;
            DescribeMember(value, member);
            Describe(member, Router::Resolve(member.fullPath, {}));
            recorded.batchMembers.push_back(std::move(member));
        }
    }
    return recorded;
}

std::vector<std::string> ServerImpl::RoutesOf(const RecordedRequest& recorded) const {
    std::vector<std::string> routes = Router::CommandRoutes(recorded.command);
    if (!recorded.flag.empty()) routes.push_back("flag:" + recorded.flag);
    routes.push_back(recorded.path);
    return routes;
}

Answer ServerImpl::ApiAnswer(const RecordedRequest& recorded) {
    {
        std::lock_guard lock(mutex_);
        // The game API in maintenance answers this one word.
        if (maintenance_.value_or(false)) return Answer{200, "maintenance", "text/plain"};
    }
    if (SignatureRefused(recorded)) return Answer{200, kBadHash, "application/json"};
    if (AdventureSaveRefused(recorded)) return Answer{200, R"({"status":false,"error":"bad hs"})", "application/json"};
    const std::optional<std::string> requestId = recorded.Param("request_id");
    const std::pair<std::string, std::string> idKey{recorded.Param("uid").value_or(""), requestId.value_or("")};
    const bool save = AdventureSaveCheck::IsSaveCommand(recorded.command);
    bool reserved = false;
    {
        std::lock_guard lock(mutex_);
        // A request sent with check_repeat=0 asks the server not to check it.
        // An island's save is always checked: a resend after a timeout must
        // not hand out its farm changes twice.
        const bool remember = rememberIds_ || save;
        if (remember && requestId && recorded.Param("check_repeat").value_or("1") != "0") {
            if (executedIds_.count(idKey)) return Answer{200, kRepeated, "application/json"};
        }
        reserved = executedIds_.insert(idKey).second;
        executed_.push_back(recorded);
    }
    // A save turned down (scripted, or by its rule) applied nothing: its id
    // is forgotten, so that the same save sent again is judged anew rather
    // than answered as a repeat. A rule says so itself; a scripted body is read.
    const auto judged = [&](std::string body, bool refused) {
        if (save && reserved && refused) {
            std::lock_guard lock(mutex_);
            executedIds_.erase(idKey);
        }
        return Answer{200, std::move(body), "application/json"};
    };
    std::vector<std::string> specific = Router::CommandRoutes(recorded.command);
    if (!recorded.flag.empty()) specific.push_back("flag:" + recorded.flag);
    if (auto body = scripts_.AnswerFor(specific)) return judged(*body, Refused(*body));
    bool refused = false;
    if (auto body = RuleAnswer(recorded, refused)) return judged(*body, refused);
    const World world = WorldOf(recorded.Param("uid").value_or(""));
    std::optional<Answer> found = recorded.command.empty() ? world.Flag(recorded.flag) : world.Command(recorded.command);
    if (found) {
        ShowState(recorded, *found);
        return *found;
    }
    return Answer{200, kUnknownCommand, "application/json"};
}

std::filesystem::path ServerImpl::TemplateDirOf(const std::string& uid) const { return WorldOf(uid).TemplateDir(); }

World ServerImpl::WorldOf(const std::string& uid) const {
    std::lock_guard lock(playersMutex_);
    const auto it = players_.find(uid);
    if (it == players_.end() || it->second.startTemplate.empty()) {
        // A listed player reads his own files before the rules first met him.
        const std::string listed = it == players_.end() ? ListedTemplateOf(uid) : std::string();
        return listed.empty() ? world_ : world_.WithTemplate(listed);
    }
    return world_.WithTemplate(it->second.startTemplate);
}

std::string ServerImpl::ListedTemplateOf(const std::string& uid) const {
    if (uid.empty() || world_.Dir().empty()) return {};
    std::ifstream in(world_.Dir() / "players.json");
    if (!in) return {};
    const Json list = Json::parse(in, nullptr, false);
    const Json players = list.is_object() ? list.value("players", Json::array()) : Json::array();
    if (!players.is_array()) return {};
    for (const Json& player : players) {
        if (!player.is_object() || player.value("uid", std::string()) != uid) continue;
        const std::string name = player.value("template", std::string());
        return world_.HasTemplate(name) ? name : std::string();
    }
    return {};
}

void ServerImpl::SeedCoops() const {
    {
        std::lock_guard lock(playersMutex_);
        if (coops_->Seeded()) return;
    }
    // Read once: the world's co-ops seed the book, which holds them from then on.
    const WorldFarm world = FarmOf({});
    std::lock_guard lock(playersMutex_);
    coops_->SeedFrom(world.rules, clock_.NowMs() / 1000);
}

std::shared_ptr<const WorldFarm> ServerImpl::SharedFarmOf(const std::filesystem::path& templateDir) const {
    // Filled at the second's start, so that one farm serves the whole second;
    // the rules that answer a world file's "start_ms" write the request's own.
    return WorldFarm::Shared(world_.Dir(), TimesAt(clock_.NowMs() / 1000 * 1000), templateDir);
}

WorldFarm ServerImpl::FarmOf(const std::filesystem::path& templateDir) const {
    return WorldFarm::Read(world_.Dir(), TimesAt(clock_.NowMs()), templateDir);
}

Answer ServerImpl::NewPlayer() {
    const World layered = world_.WithTemplate(TestServer::kNewPlayerTemplate);
    if (layered.TemplateDir().empty()) {
        std::cerr << "testserver: the world has no new-player template (" << TestServer::kNewPlayerTemplate
                  << "); uid.php names the world's own player" << std::endl;
        if (auto answer = world_.Endpoint("uid.php")) return *answer;
        return Answer{404, kNotFound, "application/json"};
    }
    const WorldFarm farm = FarmOf(layered.TemplateDir());
    std::lock_guard lock(playersMutex_);
    // Ids no player holds yet, a state file's included.
    long long number = 200001;
    while (players_.count(std::to_string(number))) ++number;
    const std::string uid = std::to_string(number);
    PlayerState player = PlayerState::FromWorld(farm);
    player.startTemplate = TestServer::kNewPlayerTemplate;
    players_.emplace(uid, std::move(player));
    newPlayerIds_.push_back(uid);
    if (!stateFile_.empty()) SavePlayersLocked();
    return Answer{200, Json{{"uid", uid}, {"uhash", "np" + Md5Hex(uid).substr(0, 18)}}.dump(), "application/json"};
}

PlayerState& ServerImpl::PlayerLocked(const std::string& uid) const {
    auto it = players_.find(uid);
    if (it == players_.end()) {
        const std::string listed = ListedTemplateOf(uid);
        const WorldFarm world =
            FarmOf(listed.empty() ? std::filesystem::path() : world_.WithTemplate(listed).TemplateDir());
        PlayerState player = PlayerState::FromWorld(world);
        player.captainsClub = ClubState::FromRules(world.rules, uid);
        if (!listed.empty()) {
            // A listed player is past the first run: his farm is his template's.
            player.startTemplate = listed;
            player.tutorialCompleted = true;
        }
        it = players_.emplace(uid, std::move(player)).first;
        CommandRules::SeedMarketStand(world.rules, uid, it->second);
    }
    return it->second;
}

std::optional<std::string> ServerImpl::RuleAnswer(const RecordedRequest& recorded, bool& refused) {
    // A flag request without a command has its row under "flag:<name>".
    const std::string route =
        !recorded.command.empty() ? recorded.command : recorded.flag.empty() ? std::string() : "flag:" + recorded.flag;
    if (route.empty() || !rules_.Knows(route)) return std::nullopt;
    const long long nowMs = clock_.NowMs();
    const std::string uid = recorded.Param("uid").value_or("");
    // The rules read the world as it stands now (through the template the
    // player began from); the player's state as it grew.
    // One farm serves every request of the same second; a test's switches
    // go into a copy of it.
    const std::shared_ptr<const WorldFarm> shared = SharedFarmOf(TemplateDirOf(uid));
    std::optional<WorldFarm> switched;
    Json settings = Json::object();
    ApplySettingSwitches(settings);
    // The gifts a test switched are the ones paid.
    Json sections = Json::object();
    ApplySectionSwitches(sections);
    if (!settings.empty() || sections.contains("holiday_gift_config") || sections.contains("outmap_fortune_wheel") ||
        sections.contains("outmap_mine")) {
        switched.emplace(*shared);
        for (const auto& [key, value] : settings.items()) switched->gameSettings[key] = value;
        if (sections.contains("holiday_gift_config")) switched->holidayGiftConfig = sections["holiday_gift_config"];
        if (sections.contains("outmap_fortune_wheel")) switched->fortuneWheel = sections["outmap_fortune_wheel"];
        if (sections.contains("outmap_mine")) switched->mine = sections["outmap_mine"];
    }
    const WorldFarm& world = switched ? *switched : *shared;
    std::lock_guard lock(playersMutex_);
    const bool known = players_.count(uid) != 0;
    PlayerState& player = PlayerLocked(uid);
    // Only a request that changed the player or the co-op books rewrites the players' file.
    const Json before = stateFile_.empty() || !known ? Json() : Json(player);
    const Json booksBefore = stateFile_.empty() ? Json() : BooksLocked();
    RuleContext context{recorded, player, world, nowMs / 1000, nowMs};
    context.playerOf = [this](const std::string& other) -> PlayerState& { return PlayerLocked(other); };
    context.coopBook = coops_;
    context.eventBook = events_;
    context.competitionBook = competitions_;
    context.toCoopRoom = [this](const std::string& coopId, const std::string& text) { sockets_.PushToRoom(coopId, text); };
    context.toMarket = [this](const std::string& owner, const std::string& ownerText, const std::string& spyText) {
        sockets_.PushMarket(owner, ownerText, spyText);
    };
    context.playerIds = [this] {
        std::vector<std::string> ids;
        for (const auto& [id, state] : players_) ids.push_back(id);
        return ids;
    };
    std::optional<std::string> answer = rules_.Answer(route, context, &refused);
    // A row that passed leaves no player behind: the world's files answer as before.
    if (!answer && !known) players_.erase(uid);
    if (answer && !stateFile_.empty() && (!known || Json(player) != before || BooksLocked() != booksBefore)) {
        SavePlayersLocked();
    }
    return answer;
}

bool ServerImpl::RestoreBooksLocked(const Json& state) {
    // A book the file does not hold (one of the players alone) is left to the world.
    auto coops = std::make_shared<CoopBook>();
    auto events = std::make_shared<EventBook>();
    const auto coopsPart = state.find("coops");
    auto competitions = std::make_shared<CompetitionBook>();
    const auto eventPart = state.find("coop_event");
    const auto competitionsPart = state.find("competitions");
    const bool read = (coopsPart == state.end() || coops->Restore(*coopsPart)) &&
                      (eventPart == state.end() || events->Restore(*eventPart)) &&
                      (competitionsPart == state.end() || competitions->Restore(*competitionsPart));
    // The event's boards stand on the co-ops' members: a half read is no book.
    coops_ = read ? std::move(coops) : std::make_shared<CoopBook>();
    events_ = read ? std::move(events) : std::make_shared<EventBook>();
    competitions_ = read ? std::move(competitions) : std::make_shared<CompetitionBook>();
    return read;
}

void ServerImpl::SavePlayersLocked() const {
    Json players = Json::object();
    for (const auto& [uid, player] : players_) players[uid] = player;
    Json state = BooksLocked();
    state["players"] = std::move(players);
    const std::filesystem::path temporary = stateFile_.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << state.dump() << '\n';
        out.flush();
        if (!out) {
            std::cerr << "testserver: cannot write " << temporary.string() << std::endl;
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, stateFile_, ec);
    if (ec) std::cerr << "testserver: cannot write " << stateFile_.string() << ": " << ec.message() << std::endl;
}

void ServerImpl::ShowState(const RecordedRequest& recorded, Answer& answer) const {
    const bool farm = recorded.command.empty() && recorded.flag == "data";
    const bool inventory = Router::CommandRoutes(recorded.command) == std::vector<std::string>{"Sklad/get_sklad"};
    const bool sync = Router::CommandRoutes(recorded.command) == std::vector<std::string>{"Sync/start"};
    if (!farm && !inventory && !sync) return;
    const std::string uid = recorded.Param("uid").value_or("");
    if (farm) SeedCoops();
    std::lock_guard lock(playersMutex_);
    Json body = Json::parse(answer.body, nullptr, false);
    if (!body.is_object()) return;
    // The world's rules, read once for this answer: the club's start and the
    // bank's offers both come from them.
    const std::shared_ptr<const Json> rulesDocument =
        farm ? WorldFarm::WrittenRules(world_.Dir()) : std::make_shared<const Json>(Json::object());
    const Json& rules = *rulesDocument;
    bool changed = false;
    // The farm answer tells the membership as the server's co-ops hold it (in
    // a world that has co-ops at all).
    if (farm && body["profile"].is_object() && !uid.empty() && coops_->WorldHasCoops()) {
        body["profile"]["coop"] = coops_->ProfileCoop(uid);
        // With the player's side of the weekly event, as every other answer
        // tells it: a profile without it says he takes part in none.
        SeedBooksLocked();
        events_->ShowInProfile(*coops_, uid, clock_.NowMs() / 1000, body["profile"]["coop"]);
        // The club's points and decorations: the player's, or the start every player has.
        const auto met = players_.find(uid);
        if (met != players_.end()) {
            met->second.captainsClub.ApplyToProfile(body["profile"]);
        } else {
            ClubState::FromRules(rules, uid).ApplyToProfile(body["profile"]);
        }
        changed = true;
    }
    // A player the rules never met still has the world's farm as it is written.
    const auto it = players_.find(uid);
    if (farm && rules.is_object()) {
        CommandRules::ShowBankInFarmAnswer(rules, it != players_.end() ? &it->second : nullptr,
                                           clock_.NowMs() / 1000, body, uid);
        const long long shownFrom = offerPackShownFrom_.emplace(uid, clock_.NowMs() / 1000).first->second;
        CommandRules::ShowOfferPackInFarmAnswer(rules, it != players_.end() ? &it->second : nullptr, uid, shownFrom,
                                                body);
        changed = true;
    }
    if (it == players_.end()) {
        if (changed) answer.body = body.dump();
        return;
    }
    if (farm) it->second.ApplyToFarmAnswer(body);
    // The farm tells the player's competition sections as the server holds
    // them, once he met the events: a restarted client reads its points there.
    if (farm && body["profile"].is_object()) {
        const PlayerState& player = it->second;
        competitions_->ShowInProfile(
            uid, [&player](const std::string& item) { return player.Count(item); }, body["profile"]);
    }
    if (inventory) it->second.ApplyToInventoryAnswer(body);
    if (sync) it->second.ApplyToSyncAnswer(body);
    answer.body = body.dump();
}

Answer ServerImpl::BatchAnswer(const RecordedRequest& recorded) {
    if (SignatureRefused(recorded)) return Answer{200, kBadHash, "application/json"};
    Json results = Json::array();
    for (const auto& member : recorded.batchMembers) {
        std::vector<std::string> routes = Router::CommandRoutes(member.command);
        if (!member.flag.empty()) routes.push_back("flag:" + member.flag);
        const auto step = scripts_.Take(routes);
        if (step && step->fault == ScriptStep::Fault::Malformed) {
            results.push_back(kMalformed);
        } else if (step && step->fault == ScriptStep::Fault::TooDeep) {
            results.push_back(TooDeepBody());
        } else if (step && step->fault == ScriptStep::Fault::WrongTypes) {
            results.push_back(kWrongTypes);
        } else if (step && step->fault == ScriptStep::Fault::Drop) {
            // A member the server dies on takes the whole batch with it.
            return Answer{kDropBatch, "", "text/plain"};
        } else if (step && step->fault == ScriptStep::Fault::DropAfterExecuting) {
            // Executed (with the members before it), then the connection goes.
            static_cast<void>(ApiAnswer(member));
            return Answer{kDropBatch, "", "text/plain"};
        } else if (step && step->fault == ScriptStep::Fault::Status) {
            // An HTTP failure is the transfer's, not one member's answer.
            return Answer{step->status, step->body.value_or(ScriptedStatusBody(step->status)), "application/json"};
        } else if (step && step->body) {
            results.push_back(*step->body);
        } else {
            Answer answer = ApiAnswer(member);
            Substitute(answer, &member);
            results.push_back(answer.body);
        }
    }
    return Answer{200, Json{{"results", results}}.dump(), "application/json"};
}

Answer ServerImpl::Normal(const RecordedRequest& recorded, const Route& route, const httplib::Request& request) {
    switch (route.kind) {
        case Route::Kind::Api:
            return ApiAnswer(recorded);
        case Route::Kind::Batch:
            return BatchAnswer(recorded);
        case Route::Kind::Handler: {
            TestServer::Handler handler;
            {
                std::lock_guard lock(mutex_);
                const auto it = handlers_.find(route.path);
                if (it != handlers_.end()) handler = it->second;
            }
            Answer answer;
            if (handler) handler(recorded, answer.status, answer.body, answer.contentType);
            return answer;
        }
        case Route::Kind::Endpoint: {
            if (route.name == "maintenance.txt") {
                std::lock_guard lock(mutex_);
                if (maintenance_) return Answer{200, MaintenanceFile(*maintenance_), "text/plain"};
            }
            if (route.name == "uid.php") {
                bool fresh = false;
                {
                    std::lock_guard lock(playersMutex_);
                    fresh = newPlayers_;
                }
                if (fresh) return NewPlayer();
            }
            if (route.name == "get_user.php") {
                const std::string uid = recorded.Param("uid").value_or("");
                if (auto record = CoopMemberRecord(uid)) return *record;
                if (auto answer = WorldOf(uid).UserRecord(uid)) return *answer;
                return Answer{404, kNotFound, "application/json"};
            }
            if (auto answer = world_.Endpoint(route.name)) {
                if (route.name == "game_settings.php") ShowPlayerSettings(recorded, *answer);
                return *answer;
            }
            return Answer{404, kNotFound, "application/json"};
        }
        case Route::Kind::Echo: {
            Json params = Json::array();
            for (const auto& [key, value] : recorded.params) params.push_back(Json::array({key, value}));
            Json echo = {{"method", recorded.method}, {"path", recorded.path},   {"fullPath", recorded.fullPath},
                         {"query", recorded.query},   {"body", recorded.body},   {"params", params},
                         {"command", recorded.command}};
            return Answer{200, echo.dump(), "application/json"};
        }
        case Route::Kind::Status: {
            const int status = route.number >= 100 && route.number <= 599 ? static_cast<int>(route.number) : 400;
            return Answer{status, Json{{"status", status < 400}, {"code", status}}.dump(), "application/json"};
        }
        case Route::Kind::Bytes: {
            const long long count = std::min(route.number, kMaxBytes);
            std::string bytes(static_cast<std::size_t>(count), '\0');
            for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
            return Answer{200, std::move(bytes), "application/octet-stream"};
        }
        case Route::Kind::Slow:
            if (!Wait(route.number)) {
                // Stopping: the client sees the connection end, as with a scripted delay.
                HttpFront::DropConnection(request);
                return Answer{503, kNotFound, "application/json"};
            }
            return Answer{200, Json{{"slow", route.number}}.dump(), "application/json"};
        case Route::Kind::File:
            // The base URL itself: the client's host probe at start-up.
            if (route.segments.empty()) return Answer{200, "ok", "text/plain"};
            if (auto answer = world_.File(route.segments)) return *answer;
            return Answer{404, kNotFound, "application/json"};
        case Route::Kind::Refused:
            break;
    }
    return Answer{400, kRefused, "application/json"};
}

void ServerImpl::ShowPlayerSettings(const RecordedRequest& recorded, Answer& answer) const {
    Json body = Json::parse(answer.body, nullptr, false);
    if (!body.is_object() || !body["settings"].is_object()) return;
    ApplySettingSwitches(body["settings"]);
    ApplySectionSwitches(body);
    {
        std::lock_guard lock(playersMutex_);
        const auto it = players_.find(recorded.Param("uid").value_or(""));
        if (it != players_.end()) CommandRules::ShowRewardsInSettings(it->second, body["settings"]);
    }
    answer.body = body.dump();
}

void ServerImpl::Substitute(Answer& answer, const RecordedRequest* request) const {
    const bool text = answer.contentType.find("json") != std::string::npos ||
                      answer.contentType.rfind("text/", 0) == 0;
    if (!text || answer.body.find("${") == std::string::npos) return;
    ReplaceTimes(answer.body, clock_.NowMs());
    if (request) ReplaceParams(answer.body, *request);
    ReplaceAll(answer.body, "${BASE_URL}", "http://127.0.0.1:" + std::to_string(http_.Port()));
    // The connectivity probe's address: this server's own port answers the
    // probe's connect, so "online" means this machine's stand-in is up.
    ReplaceAll(answer.body, "${PROBE_ADDRESS}", "127.0.0.1:" + std::to_string(http_.Port()));
    ReplaceAll(answer.body, "${WS_URL}", "ws://127.0.0.1:" + std::to_string(sockets_.Port()) + "/");
}

void ServerImpl::Dispatch(const httplib::Request& request, httplib::Response& response) {
    Route route;
    std::unique_lock order(orderMutex_);
    RecordedRequest recorded = Record(request, route);
    const std::vector<std::string> routes = RoutesOf(recorded);
    log_.Add(recorded);

    if (route.kind == Route::Kind::Refused) {
        response.status = 400;
        response.set_content(kRefused, "application/json");
        return;
    }

    const std::optional<ScriptStep> step = scripts_.Take(routes);
    // A test's own handler may wait on the test, and a slow route waits by
    // design: they hold nobody back either.
    if (step || route.kind == Route::Kind::Handler || route.kind == Route::Kind::Slow) order.unlock();
    if (step && step->hold && !Hold(step->route)) {
        HttpFront::DropConnection(request);
        return;
    }
    if (step && !Wait(step->delayMs)) {
        if (step->hold) TakeTurn(step->route);
        HttpFront::DropConnection(request);
        return;
    }
    if (step && step->hold) {
        // Carried out under the order, as an unscripted request is, once
        // the held ones before it have been.
        order.lock();
        TakeTurn(step->route);
    }
    if (step && step->fault == ScriptStep::Fault::Drop) {
        HttpFront::DropConnection(request);
        response.status = 500;
        return;
    }
    if (step && step->fault == ScriptStep::Fault::Malformed) {
        response.status = 200;
        response.set_content(kMalformed, "text/html");
        return;
    }
    if (step && step->fault == ScriptStep::Fault::TooDeep) {
        response.status = 200;
        response.set_content(TooDeepBody(), "application/json");
        return;
    }
    if (step && step->fault == ScriptStep::Fault::WrongTypes) {
        response.status = 200;
        response.set_content(kWrongTypes, "application/json");
        return;
    }
    if (step && step->fault == ScriptStep::Fault::Status) {
        response.status = step->status;
        response.set_content(step->body.value_or(ScriptedStatusBody(step->status)), "application/json");
        return;
    }

    Answer answer;
    if (step && step->body) {
        answer = Answer{200, *step->body, route.kind == Route::Kind::Api ? "application/json" : "text/plain"};
    } else if (auto body = route.kind == Route::Kind::Api ? std::nullopt : scripts_.AnswerFor({route.path})) {
        answer = Answer{200, *body, World::ContentTypeFor(route.path)};
    } else {
        answer = Normal(recorded, route, request);
    }
    if (order.owns_lock()) order.unlock();
    // Executed and remembered, but the client never hears the answer.
    if (answer.status == kDropBatch || (step && step->fault == ScriptStep::Fault::DropAfterExecuting)) {
        HttpFront::DropConnection(request);
        response.status = 500;
        return;
    }
    Substitute(answer, &recorded);
    if (step && step->fault == ScriptStep::Fault::Corrupt) Corrupt(answer.body);
    if (!recorded.command.empty()) {
        std::lock_guard lock(answersMutex_);
        answers_.emplace_back(recorded, answer.body);
    }
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType);
}

TestServer::TestServer(std::filesystem::path worldDir) : impl_(std::make_unique<ServerImpl>(std::move(worldDir))) {}

TestServer::~TestServer() { Stop(); }

bool TestServer::Start(int port, int webSocketPort) {
    // A world folder that is not there would answer every request 404: say
    // so at the start instead.
    if (const std::filesystem::path& world = WorldDir(); !world.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(world, error)) return false;
    }
    {
        std::lock_guard lock(impl_->mutex_);
        impl_->stopping_ = false;
        // Requests a stop let go used their turns: the next held one waits
        // for the next release, not for theirs.
        for (auto& [route, tickets] : impl_->tickets_) {
            impl_->granted_[route] = std::max(impl_->granted_[route], tickets);
            impl_->turns_[route] = tickets;
        }
    }
    if (!impl_->http_.Start(port) || !impl_->sockets_.Start(webSocketPort)) {
        Stop();
        return false;
    }
    return true;
}

bool TestServer::Restart() {
    const int port = Port();
    const int webSocketPort = WebSocketPort();
    if (port <= 0) return false;
    Stop();
    // The old socket may linger a moment after the stop; try for a while.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (Start(port, webSocketPort)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool TestServer::RecordTo(const std::filesystem::path& file) { return impl_->log_.RecordTo(file); }

void TestServer::Stop() {
    {
        std::lock_guard lock(impl_->mutex_);
        impl_->stopping_ = true;
    }
    impl_->stopCv_.notify_all();
    impl_->http_.Stop();
    impl_->sockets_.Stop();
}

bool TestServer::IsRunning() const { return impl_->http_.IsRunning(); }
int TestServer::Port() const { return impl_->http_.Port(); }
int TestServer::WebSocketPort() const { return impl_->sockets_.Port(); }
std::string TestServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()); }
std::string TestServer::WebSocketUrl() const { return "ws://127.0.0.1:" + std::to_string(WebSocketPort()) + "/"; }
const std::filesystem::path& TestServer::WorldDir() const { return impl_->world_.Dir(); }

void TestServer::Script(const std::string& route, Behaviour behaviour) { impl_->scripts_.Script(route, std::move(behaviour)); }
void TestServer::SetAnswer(const std::string& route, std::string body) { impl_->scripts_.SetAnswer(route, std::move(body)); }
void TestServer::ClearScripts() {
    impl_->scripts_.Clear();
    std::lock_guard lock(impl_->mutex_);
    impl_->maintenance_.reset();
}

void TestServer::Release(const std::string& route, int count) {
    {
        std::lock_guard lock(impl_->mutex_);
        impl_->granted_[ScriptBook::Normalize(route)] += static_cast<std::size_t>(std::max(count, 0));
    }
    impl_->stopCv_.notify_all();
}

bool TestServer::WaitForHeld(const std::string& route, std::size_t count, int timeoutMs) const {
    std::unique_lock lock(impl_->mutex_);
    const std::string key = ScriptBook::Normalize(route);
    return impl_->stopCv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return impl_->held_[key] >= count; });
}

void TestServer::SetMaintenance(std::optional<bool> inMaintenance) {
    std::lock_guard lock(impl_->mutex_);
    impl_->maintenance_ = inMaintenance;
}

void TestServer::SwitchGameSetting(const std::string& key, std::optional<std::string> jsonValue) {
    std::lock_guard lock(impl_->mutex_);
    if (!jsonValue) {
        impl_->settingSwitches_.erase(key);
        return;
    }
    impl_->settingSwitches_[key] = Json::parse(*jsonValue, nullptr, false);
}

void TestServer::SwitchGameSettingsSection(const std::string& key, std::optional<std::string> jsonValue) {
    std::lock_guard lock(impl_->mutex_);
    if (!jsonValue) {
        impl_->sectionSwitches_.erase(key);
        return;
    }
    impl_->sectionSwitches_[key] = Json::parse(*jsonValue, nullptr, false);
}

void TestServer::SetAdventureSaveKey(std::optional<std::string> key) {
    std::lock_guard lock(impl_->mutex_);
    impl_->adventureSaveKey_ = std::move(key);
}
void TestServer::SetSignatureCheck(bool on) {
    std::lock_guard lock(impl_->mutex_);
    impl_->checkSignature_ = on;
}
void TestServer::SetHashPrefix(std::string prefix) {
    std::lock_guard lock(impl_->mutex_);
    impl_->hashPrefix_ = std::move(prefix);
}
void TestServer::SetRememberRequestIds(bool on) {
    std::lock_guard lock(impl_->mutex_);
    impl_->rememberIds_ = on;
}
std::vector<RecordedRequest> TestServer::Executed() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->executed_;
}

std::vector<RecordedRequest> TestServer::Requests() const { return impl_->log_.All(); }
std::vector<RecordedRequest> TestServer::RequestsTo(const std::string& route) const { return impl_->log_.To(route); }

std::size_t TestServer::CountOfRequestsTo(const std::string& route) const { return impl_->log_.CountTo(route); }

std::size_t TestServer::AnsweredCount() const {
    std::lock_guard lock(impl_->answersMutex_);
    return impl_->answers_.size();
}

std::vector<std::string> TestServer::AnswersSince(std::size_t count) const {
    std::lock_guard lock(impl_->answersMutex_);
    std::vector<std::string> bodies;
    for (std::size_t i = count; i < impl_->answers_.size(); ++i) bodies.push_back(impl_->answers_[i].second);
    return bodies;
}

std::optional<std::string> TestServer::LastAnswerTo(const std::string& route) const {
    std::lock_guard lock(impl_->answersMutex_);
    for (auto it = impl_->answers_.rbegin(); it != impl_->answers_.rend(); ++it) {
        if (RequestLog::Matches(it->first, route)) return it->second;
    }
    return std::nullopt;
}
void TestServer::ClearRequests() { impl_->log_.Clear(); }
bool TestServer::WaitForRequests(std::size_t count, int timeoutMs) const { return impl_->log_.WaitFor(count, timeoutMs); }

void TestServer::Handle(const std::string& path, Handler handler) {
    std::string key = path.empty() || path.front() != '/' ? "/" + path : path;
    std::lock_guard lock(impl_->mutex_);
    impl_->handlers_[key] = std::move(handler);
}

void TestServer::OnSocketText(SocketHook hook) { impl_->sockets_.SetHook(std::move(hook)); }
void TestServer::PushSocketText(const std::string& text) { impl_->sockets_.Push(text); }
void TestServer::DropSocketClients() { impl_->sockets_.DropAll(); }
void TestServer::CloseSocketClients(int code, const std::string& reason) { impl_->sockets_.CloseAll(code, reason); }
std::vector<std::string> TestServer::SocketTextsReceived() const { return impl_->sockets_.Received(); }
std::vector<std::string> TestServer::SocketClosesReceived() const { return impl_->sockets_.ClosesReceived(); }
std::vector<std::string> TestServer::SocketGreetings() const { return impl_->sockets_.Greetings(); }
void TestServer::ClearSocketTexts() { impl_->sockets_.ClearReceived(); }
std::size_t TestServer::SocketClientCount() const { return impl_->sockets_.ClientCount(); }
bool TestServer::WaitForSocketTexts(std::size_t count, int timeoutMs) const {
    return impl_->sockets_.WaitForTexts(count, timeoutMs);
}
bool TestServer::WaitForSocketClients(std::size_t count, int timeoutMs) const {
    return impl_->sockets_.WaitForClients(count, timeoutMs);
}

void TestServer::SetTime(long long seconds) { impl_->clock_.Set(seconds); }
bool TestServer::SetCompetitionEnd(const std::string& key, long long endSeconds) {
    std::lock_guard lock(impl_->playersMutex_);
    CompetitionBook::Event* event = impl_->competitions_->Find(key);
    if (event == nullptr) return false;
    event->end = endSeconds;
    return true;
}
bool TestServer::SetCompetitionRival(const std::string& key, const std::string& uid, long long points,
                                     long long secondsAgo) {
    std::lock_guard lock(impl_->playersMutex_);
    CompetitionBook::Event* event = impl_->competitions_->Find(key);
    if (event == nullptr) return false;
    event->rivals[uid] = CompetitionBook::Rival{points, impl_->clock_.NowS() - secondsAgo};
    return true;
}

bool TestServer::SetCompetitionWinner(const std::string& key, std::size_t order, long long poolIndex) {
    std::lock_guard lock(impl_->playersMutex_);
    return impl_->competitions_->NameWinner(key, order, poolIndex);
}
void TestServer::AdvanceTime(long long seconds) { impl_->clock_.Advance(seconds); }
long long TestServer::Now() const { return impl_->clock_.NowS(); }
bool TestServer::ClockFollowsTheMachine() const { return impl_->clock_.FollowsTheMachine(); }
void TestServer::FollowClock(std::function<double()> seconds, std::optional<double> fromSeconds) {
    std::optional<long long> fromMs;
    if (fromSeconds) {
        fromMs = std::llround(*fromSeconds * 1000.0);
    }
    impl_->clock_.Follow(std::move(seconds), fromMs);
}

TestServer::Holdings TestServer::PlayerHoldings(const std::string& uid) const {
    std::lock_guard lock(impl_->playersMutex_);
    const PlayerState& player = impl_->PlayerLocked(uid);
    return Holdings{player.coins, player.ruby, player.exp, player.items, player.level};
}

void TestServer::SetPlayerItem(const std::string& uid, const std::string& name, long long count) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->PlayerLocked(uid).SetCount(name, count);
}

void TestServer::SetPlayerSeasonDrops(const std::string& uid, long long drop1, long long drop2) {
    std::lock_guard lock(impl_->playersMutex_);
    SeasonState& season = impl_->PlayerLocked(uid).season;
    season.drop1 = drop1;
    season.drop2 = drop2;
}

bool TestServer::Farm::Has(const std::string& key) const {
    return std::find(placed.begin(), placed.end(), key) != placed.end();
}

TestServer::Farm TestServer::PlayerFarm(const std::string& uid) const {
    std::lock_guard lock(impl_->playersMutex_);
    const PlayerState& player = impl_->PlayerLocked(uid);
    Farm farm;
    if (player.map.is_object()) {
        for (const auto& [key, item] : player.map.items()) farm.placed.push_back(key);
    }
    for (const auto& [building, bought] : player.unlockSlots) {
        farm.unlockSlots[building] = std::vector<std::string>(bought.begin(), bought.end());
    }
    return farm;
}

void TestServer::SetPlayerLevel(const std::string& uid, long long level) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->PlayerLocked(uid).level = level;
}

void TestServer::SetPlayerAdventureCompleted(const std::string& uid, const std::string& islandId, long long ts) {
    std::lock_guard lock(impl_->playersMutex_);
    nlohmann::json& record = impl_->PlayerLocked(uid).adventureMeta;
    if (!record.is_object()) record = nlohmann::json::object();
    record["completed"][islandId] = ts;
    // The island's completion is this, not the world's played-to-its-end.
    if (record.contains("played") && record["played"].is_object()) record["played"].erase(islandId);
}

std::string TestServer::PlayerAdventureSpent(const std::string& uid) const {
    std::lock_guard lock(impl_->playersMutex_);
    const auto player = impl_->players_.find(uid);
    if (player == impl_->players_.end()) return "{}";
    const nlohmann::json& record = player->second.adventureMeta;
    return record.is_object() && record.contains("resources_spent") ? record["resources_spent"].dump() : "{}";
}

std::string TestServer::PlayerAdventurePaid(const std::string& uid, const std::string& islandId) const {
    std::lock_guard lock(impl_->playersMutex_);
    const auto player = impl_->players_.find(uid);
    if (player == impl_->players_.end()) return "{}";
    const nlohmann::json& paid = rulejson::Member(rulejson::Member(player->second.adventureMeta, "paid"), islandId);
    return paid.is_object() ? paid.dump() : "{}";
}

std::string TestServer::PlayerAdventureProgress(const std::string& uid, const std::string& islandId) const {
    std::lock_guard lock(impl_->playersMutex_);
    const auto player = impl_->players_.find(uid);
    if (player == impl_->players_.end()) return "null";
    const nlohmann::json& kept = player->second.adventureProgress;
    return kept.is_object() && kept.contains(islandId) ? kept[islandId].dump() : "null";
}

void TestServer::SetPlayerAdventureProgress(const std::string& uid, const std::string& islandId,
                                            const std::string& json) {
    std::lock_guard lock(impl_->playersMutex_);
    nlohmann::json& kept = impl_->PlayerLocked(uid).adventureProgress;
    const nlohmann::json progress = nlohmann::json::parse(json, nullptr, false);
    if (progress.is_null() || progress.is_discarded()) {
        kept.erase(islandId);
    } else {
        kept[islandId] = progress;
    }
}

void TestServer::SetPlayerSanctuaryCards(const std::string& uid, const std::string& card, long long count) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->PlayerLocked(uid).sanctuary["cards"][card] = count;
}

void TestServer::SetPlayerSanctuaryAnimalTaken(const std::string& uid, const std::string& card) {
    std::lock_guard lock(impl_->playersMutex_);
    PlayerState& player = impl_->PlayerLocked(uid);
    player.sanctuaryUnlocked = true;
    player.sanctuary["unlocked"][card] = 1;
}

void TestServer::SetPlayerEnvelopesWaiting(const std::string& uid, long long count, const std::string& from) {
    std::lock_guard lock(impl_->playersMutex_);
    ParcelState& parcel = impl_->PlayerLocked(uid).parcel;
    parcel.waiting = count;
    parcel.from = from;
    parcel.accepted = false;
}

std::string TestServer::PlayerMapItem(const std::string& uid, const std::string& key) const {
    std::lock_guard lock(impl_->playersMutex_);
    const nlohmann::json& map = impl_->PlayerLocked(uid).map;
    return map.is_object() && map.contains(key) ? map[key].dump() : std::string("null");
}

void TestServer::SetPlayerMapItem(const std::string& uid, const std::string& key, const std::string& item) {
    const Json parsed = Json::parse(item, nullptr, false);
    if (!parsed.is_object()) return;
    std::lock_guard lock(impl_->playersMutex_);
    Json& map = impl_->PlayerLocked(uid).map;
    if (!map.is_object()) map = Json::object();
    map[key] = parsed;
}

void TestServer::RemovePlayerMapItem(const std::string& uid, const std::string& key) {
    std::lock_guard lock(impl_->playersMutex_);
    Json& map = impl_->PlayerLocked(uid).map;
    if (map.is_object()) map.erase(key);
}

void TestServer::OpenPlayerTerritory(const std::string& uid, long long zone) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->PlayerLocked(uid).territories.insert(zone);
}

void TestServer::SetPlayerOrderDelivered(const std::string& uid, long long slot) {
    std::lock_guard lock(impl_->playersMutex_);
    Json& desk = impl_->PlayerLocked(uid).orderDesk;
    if (!desk.is_object()) desk = Json::object();
    Json& order = desk["list"]["slot_" + std::to_string(slot)];
    if (!order.is_object()) order = Json{{"ts", 0}, {"hero", 0}, {"bonus", {{"coins", 0}, {"exp", 0}}}, {"list", Json::array()}};
    order["complete"] = true;
    if (!desk["pool"].is_array()) desk["pool"] = Json::array();
}

void TestServer::SetPlayerSettings(const std::string& uid, const std::string& settings) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->PlayerLocked(uid).settings = settings;
}

std::string TestServer::PlayerSettings(const std::string& uid) const {
    std::lock_guard lock(impl_->playersMutex_);
    const auto it = impl_->players_.find(uid);
    return it != impl_->players_.end() ? it->second.settings : std::string();
}

std::vector<long long> TestServer::PlayerRatings(const std::string& uid) const {
    std::lock_guard lock(impl_->playersMutex_);
    const auto it = impl_->players_.find(uid);
    return it != impl_->players_.end() ? it->second.ratings : std::vector<long long>{};
}

void TestServer::ResetPlayers() {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->players_.clear();
    impl_->coops_ = std::make_shared<CoopBook>();
    impl_->events_ = std::make_shared<EventBook>();
    impl_->competitions_ = std::make_shared<CompetitionBook>();
    impl_->newPlayerIds_.clear();
}

void TestServer::SetNewPlayers(bool on) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->newPlayers_ = on;
}

std::vector<std::string> TestServer::NewPlayers() const {
    std::lock_guard lock(impl_->playersMutex_);
    return impl_->newPlayerIds_;
}

std::vector<long long> TestServer::PlayerTutorialSteps(const std::string& uid) const {
    std::lock_guard lock(impl_->playersMutex_);
    const auto it = impl_->players_.find(uid);
    return it != impl_->players_.end() ? it->second.tutorialSteps : std::vector<long long>{};
}

bool TestServer::PlayerTutorialCompleted(const std::string& uid) const {
    std::lock_guard lock(impl_->playersMutex_);
    const auto it = impl_->players_.find(uid);
    return it != impl_->players_.end() && it->second.tutorialCompleted;
}

std::vector<std::string> TestServer::PlayerSocialRequests(const std::string& uid) const {
    std::lock_guard lock(impl_->playersMutex_);
    const auto it = impl_->players_.find(uid);
    return it != impl_->players_.end() ? it->second.social.requested : std::vector<std::string>{};
}

std::optional<std::string> TestServer::KeepPlayersIn(const std::filesystem::path& file) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->stateFile_ = file;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return std::nullopt;
    std::map<std::string, PlayerState> players;
    bool read = false;
    Json text;
    {
        std::ifstream in(file);
        text = in ? Json::parse(in, nullptr, false) : Json();
        const auto list = text.is_object() ? text.find("players") : text.end();
        if (text.is_object() && list != text.end() && list->is_object()) {
            try {
                for (const auto& [uid, player] : list->items()) players[uid] = player.get<PlayerState>();
                read = true;
            } catch (const Json::exception&) {
                // A field of the wrong type: the file as a whole is not ours.
            }
        }
    }
    if (read) {
        impl_->players_ = std::move(players);
        if (impl_->RestoreBooksLocked(text)) return std::nullopt;
        // The players stand; the books seed from the world, and a copy keeps the damaged ones.
        const std::filesystem::path copy = file.string() + ".bad";
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
        const std::string kept = ec ? std::string() : " (the file copied to " + copy.string() + ")";
        return "testserver: cannot read the co-ops in " + file.string() + kept +
               "; kept its players and seeding the co-ops from the world";
    }
    const std::filesystem::path aside = file.string() + ".bad";
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        // Left where it is, and not written over either.
        impl_->stateFile_.clear();
        return "testserver: cannot read the players in " + file.string() + " nor move it aside (" + ec.message() +
               "); starting fresh without keeping players";
    }
    return "testserver: cannot read the players in " + file.string() + "; kept it as " + aside.string() +
           " and starting fresh";
}

std::string TestServer::PlayerProductionProfile(const std::string& uid) const {
    std::lock_guard lock(impl_->playersMutex_);
    const PlayerState& player = impl_->PlayerLocked(uid);
    nlohmann::json slots = nlohmann::json::object();
    for (const auto& [building, bought] : player.unlockSlots) {
        for (const std::string& slot : bought) slots[building][slot] = 1;
    }
    return nlohmann::json{{"unlock_slot", slots}, {"helicopter_upgrades", player.helicopterUpgrades}}.dump();
}

std::string TestServer::PlayerOrderDesk(const std::string& uid) const {
    std::lock_guard lock(impl_->playersMutex_);
    return impl_->PlayerLocked(uid).orderDesk.dump();
}

// --- the weekly co-op event -------------------------------------------------------------------

void TestServer::ShiftCoopEventClock(long long coopId, long long seconds) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->SeedBooksLocked();
    impl_->events_->ShiftClock(coopId, seconds);
}

void TestServer::ShiftCoopEventClockFromNow(long long coopId, long long seconds) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->SeedBooksLocked();
    impl_->events_->ShiftClockFromNow(coopId, seconds, impl_->clock_.NowMs() / 1000);
}

void TestServer::HoldCoopEventCount(bool hold) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->SeedBooksLocked();
    impl_->events_->HoldCount(hold, *impl_->coops_, impl_->clock_.NowMs() / 1000, impl_->PushToRooms());
}

void TestServer::RemoveCoopFromRace(long long coopId) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->SeedBooksLocked();
    impl_->events_->RemoveFromRace(coopId, impl_->PushToRooms(), impl_->clock_.NowMs() / 1000);
}

void TestServer::SetCoopLeague(long long coopId, long long league) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->SeedBooksLocked();
    if (CoopBook::Coop* coop = impl_->coops_->Find(coopId)) coop->league = league;
}

void TestServer::MoveCoopLeagues(bool on) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->SeedBooksLocked();
    impl_->events_->MoveLeagues(on);
}

long long TestServer::CoopLeague(long long coopId) const {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->SeedBooksLocked();
    const CoopBook::Coop* coop = impl_->coops_->Find(coopId);
    return coop != nullptr ? coop->league : 0;
}

void TestServer::SetCoopEventRemovalCost(std::optional<long long> points) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->SeedBooksLocked();
    impl_->events_->SetRemovalCost(points);
}

bool TestServer::CompleteCoopEventTask(const std::string& uid) {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->SeedBooksLocked();
    return impl_->events_->CompleteRunning(*impl_->coops_, uid, impl_->clock_.NowMs() / 1000, impl_->PushToRooms());
}

std::optional<long long> TestServer::CoopEventRacePoints(long long coopId) const {
    std::lock_guard lock(impl_->playersMutex_);
    impl_->SeedBooksLocked();
    return impl_->events_->RacePoints(coopId, impl_->clock_.NowMs() / 1000);
}

}  // namespace testserver
