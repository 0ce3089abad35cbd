#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

// One request exactly as the client sent it, so tests can assert on the wire.
struct RecordedRequest {
    std::string method;                    // "GET" / "POST"
    std::string path;                      // "/over_http.php" (any prefix before the endpoint removed)
    std::string fullPath;                  // the path as received, prefix included
    std::string query;                     // raw query text as received, without '?'
    std::string body;                      // raw body as received
    std::vector<std::pair<std::string, std::string>> params;  // query then form pairs, decoded, in order
    std::map<std::string, std::string> headers;  // names in lower case ("content-type")
    std::string command;                   // over_http.php: the decoded "url_path" value, else ""
    std::string flag;                      // over_http.php without "url_path": the flag pair ("start", "register"), "data" for uid alone
    std::vector<RecordedRequest> batchMembers;  // over_http_batch.php: each "list[i]" member, decoded like a request of its own

    // First decoded value of a parameter, or nullopt.
    std::optional<std::string> Param(const std::string& name) const;
    // Every value of a parameter, in order: a harvest batch names two events'
    // ids under the one key "eid".
    std::vector<std::string> Params(const std::string& name) const;
};

// How a route misbehaves. A route is an endpoint path without prefix
// ("/uid.php", "/status/500"), an over_http.php command ("Orderdesk/list",
// a trailing "/" does not matter) or "flag:<name>" for a flag request
// ("flag:start"). A command's own script wins over one on "/over_http.php".
// A script or answer on "Controller/action" also covers the longer commands
// that name an object behind the action ("Map/update/<key>"); one on the
// longer command wins over it.
struct Behaviour {
    int delayMs = 0;                       // wait before answering
    int status = 0;                        // 0 = normal answer; else answer this HTTP status
    bool drop = false;                     // close the connection without any answer
    bool dropAfterExecuting = false;       // execute the request, then close the connection before its answer
    bool malformed = false;                // answer a body cut off in the middle (not JSON)
    bool tooDeep = false;                  // answer a JSON document nested far deeper than any answer
    bool wrongTypes = false;               // answer a JSON object whose known keys carry the wrong types
    bool corrupt = false;                  // answer the normal body with bytes changed (a bundle fails its checksum)
    bool refused = false;                  // answer HTTP 200 {"status":false,"error":"refused"}: the server turns the request down
    int failuresBeforeSuccess = 0;         // apply status/drop/malformed this many times, then answer normally
    std::optional<std::string> body{};     // override the answer body
    int times = -1;                        // -1 = for every request; else for this many requests, then normal
    bool hold = false;                     // keep the answer back until the test lets it go (TestServer::Release)
};

class ServerImpl;

// A loopback stand-in for the game server: HTTP endpoints answered from a
// world folder (see tools/testserver/worlds/README.md), scripted faults per
// route, a record of every request, and a web-socket endpoint on its own port.
// Everything runs on background threads and binds 127.0.0.1 only.
class TestServer {
public:
    explicit TestServer(std::filesystem::path worldDir = {});   // empty: built-in minimal answers
    ~TestServer();                                              // stops, joins threads
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool Start(int port = 0, int webSocketPort = 0);            // 0 = pick a free port
    void Stop();
    // Listens again on the ports of the last Start, as a server that was
    // killed and came back: scripts, records and remembered ids are kept.
    bool Restart();
    // Appends every request as received to `file`, one JSON line each
    // (method, path, command, flag, request id, batch members' commands).
    bool RecordTo(const std::filesystem::path& file);
    bool IsRunning() const;
    int Port() const;
    int WebSocketPort() const;
    std::string BaseUrl() const;            // "http://127.0.0.1:<port>"
    std::string WebSocketUrl() const;       // "ws://127.0.0.1:<wsport>/"
    const std::filesystem::path& WorldDir() const;

    // route: an endpoint path ("/uid.php", "/echo") or, for over_http.php, its command ("Controller/action")
    void Script(const std::string& route, Behaviour behaviour);
    void SetAnswer(const std::string& route, std::string body);
    void ClearScripts();
    // Lets `count` held answers of a route (a script with `hold`) go: those
    // waiting now, then those that arrive later. A stop lets every held
    // request go without an answer.
    void Release(const std::string& route, int count = 1);
    // Waits (bounded) until `count` requests of the route are held.
    bool WaitForHeld(const std::string& route, std::size_t count, int timeoutMs) const;

    // Makes the maintenance status file report maintenance (true) or normal
    // operation (false); nullopt returns to the world folder's own file.
    // In maintenance the game API (over_http.php) answers the bare word
    // "maintenance", as the real server does. ClearScripts also clears it.
    void SetMaintenance(std::optional<bool> inMaintenance);

    // Switches one key of the game settings' "settings" (its value as JSON
    // text) for every player from now on, as the server's operators would
    // ("release_version", "comeback_reward"); the rules read the switched
    // value too. nullopt returns the key to the world's own value.
    void SwitchGameSetting(const std::string& key, std::optional<std::string> jsonValue);
    // The same for a whole section of the game settings beside "settings"
    // ("outmap_market_stand"), as the farm reads it; the rules keep theirs,
    // but for the holiday gifts ("holiday_gift_config"), the fortune
    // wheel ("outmap_fortune_wheel") and the mine ("outmap_mine"), dealt and
    // paid as switched.
    void SwitchGameSettingsSection(const std::string& key, std::optional<std::string> jsonValue);

    // Signature check of every game request (over_http.php, the batch and
    // each batch member) exactly as the client signs it: MD5 of the prefix
    // followed by the query up to "&hash=", characters above 127 counted as
    // "?". A wrong hash is answered {"status":false,"error":"bad hash"} and
    // nothing is executed. Off until switched on; the prefix defaults to the
    // client's built-in one.
    static constexpr const char* kDefaultHashPrefix = "k3v9q2m7x4t8b1n6p5r0";
    void SetSignatureCheck(bool on);
    void SetHashPrefix(std::string prefix);
    // Remembers the request ids executed per player ("uid"): a request whose
    // id was executed before is answered {"request_repeated":1} and not
    // executed again. Off until switched on.
    void SetRememberRequestIds(bool on);
    // The adventure save's check value ("hs", see AdventureSaveCheck): with a
    // key set, a save ("Adventures/save", "AdventuresCompetitions/save") whose
    // check does not match is answered {"status":false,"error":"bad hs"} and
    // not executed. nullopt (the default) switches the check off.
    void SetAdventureSaveKey(std::optional<std::string> key);
    // Game requests executed (answered normally), single or as batch members.
    std::vector<RecordedRequest> Executed() const;

    std::vector<RecordedRequest> Requests() const;
    // Matches the path, or the command: "Map/update" also matches "Map/update/<key>".
    std::vector<RecordedRequest> RequestsTo(const std::string& route) const;
    // Their count alone: cheap enough to ask every frame.
    std::size_t CountOfRequestsTo(const std::string& route) const;
    // The body the last game request matching the route was answered with
    // (its command sent alone, not as a batch member), or nullopt.
    std::optional<std::string> LastAnswerTo(const std::string& route) const;
    // How many game requests were answered so far, and the bodies of those
    // answered after the first `count`, in answering order.
    std::size_t AnsweredCount() const;
    std::vector<std::string> AnswersSince(std::size_t count) const;
    void ClearRequests();
    bool WaitForRequests(std::size_t count, int timeoutMs) const; // for tests that need the server side to catch up

    // Extension point for endpoints later subsystems add. The path is the
    // endpoint without any prefix ("/my_endpoint.php"); a handler replaces the
    // world-folder answer for it, and scripts still apply on top.
    using Handler = std::function<void(const RecordedRequest&, int& status, std::string& body, std::string& contentType)>;
    void Handle(const std::string& path, Handler handler);

    // Socket side: called on the socket thread for every text a client sends;
    // a returned text is sent back to that client.
    using SocketHook = std::function<std::optional<std::string>(const std::string& text)>;
    void OnSocketText(SocketHook hook);

    // Web socket side
    void PushSocketText(const std::string& text);    // to every connected client
    void DropSocketClients();                        // server closes every client connection (TCP, no closing frame)
    void CloseSocketClients(int code = 1000, const std::string& reason = {});  // closing handshake from the server
    std::vector<std::string> SocketTextsReceived() const;
    // The closing frames clients sent, as "<code> <reason>", in order.
    std::vector<std::string> SocketClosesReceived() const;
    // Player ids the clients greeted with ("uid=<id>&hello=1"), in order;
    // ClearSocketTexts clears them too.
    std::vector<std::string> SocketGreetings() const;
    void ClearSocketTexts();
    std::size_t SocketClientCount() const;
    bool WaitForSocketTexts(std::size_t count, int timeoutMs) const;
    bool WaitForSocketClients(std::size_t count, int timeoutMs) const;

    // The server's own state and clock. Each player (by "uid") has holdings
    // and a farm, read from the world folder when first needed; the command
    // rules (Map/clear_hurdles, Map/open_chest, the mine, fishing, ...)
    // check requests against it and change it, and the farm and inventory
    // answers show it. The clock follows the machine until a test sets it;
    // "current_ts" and the "${NOW_S}" placeholders follow it.
    void SetTime(long long seconds);
    // Moves the end of a farm competition the world runs ("marius_compete",
    // "archi") to `endSeconds` on the server clock; false when it runs none.
    bool SetCompetitionEnd(const std::string& key, long long endSeconds);
    // Puts `uid` among the players the world races in every group of a farm
    // competition ("marius_compete", "archi"), with `points` reached
    // `secondsAgo` before the server clock now; one the world put there
    // already takes the new points. False when the world runs no such event.
    bool SetCompetitionRival(const std::string& key, const std::string& uid, long long points, long long secondsAgo);
    // Makes milestone `order` (from 0) of a farm competition ("marius",
    // "marius_compete", "archi") pay the prize at `poolIndex` of its pool:
    // the players' sections name it as the winner and the claim pays it from
    // now on; an index outside the pool pays nothing. False when the world
    // runs no such event or milestone.
    bool SetCompetitionWinner(const std::string& key, std::size_t order, long long poolIndex);
    void AdvanceTime(long long seconds);
    long long Now() const;  // server seconds
    // The clock from now on moves with `seconds` (a test's own clock) rather
    // than the machine's, from `fromSeconds` when given; an empty function
    // follows the machine again.
    void FollowClock(std::function<double()> seconds, std::optional<double> fromSeconds = std::nullopt);
    // Whether the clock still follows the machine's: neither set nor following a test's clock.
    bool ClockFollowsTheMachine() const;
    struct Holdings {
        long long coins = 0;
        long long ruby = 0;
        long long exp = 0;
        std::map<std::string, long long> items;
        long long level = 1;
        long long Count(const std::string& name) const {
            if (name == "coins") return coins;
            if (name == "ruby") return ruby;
            if (name == "exp") return exp;
            const auto it = items.find(name);
            return it != items.end() ? it->second : 0;
        }
    };
    Holdings PlayerHoldings(const std::string& uid) const;
    void SetPlayerItem(const std::string& uid, const std::string& name, long long count);
    // The two season materials the player holds in the running type-1
    // season event ("drop1" from board orders, "drop2" from trees), once
    // the season rules met him ("Seasonevents/get" or any command).
    void SetPlayerSeasonDrops(const std::string& uid, long long drop1, long long drop2);
    // The player's farm as the server keeps it: the placed items' server keys
    // and each building's bought slots.
    struct Farm {
        std::vector<std::string> placed;
        std::map<std::string, std::vector<std::string>> unlockSlots;
        bool Has(const std::string& key) const;
    };
    Farm PlayerFarm(const std::string& uid) const;
    void SetPlayerLevel(const std::string& uid, long long level);
    // The player completed an adventure island at `ts` (0: not completed),
    // as "Adventures/get" and "AdventuresEvents/get" then show it.
    void SetPlayerAdventureCompleted(const std::string& uid, const std::string& islandId, long long ts);
    // The island's progress the server keeps for the player (JSON text, as
    // the next configuration hands it back), "null" before the first save;
    // and the same set for a test to start from ("null" forgets it).
    std::string PlayerAdventureProgress(const std::string& uid, const std::string& islandId) const;
    void SetPlayerAdventureProgress(const std::string& uid, const std::string& islandId, const std::string& json);
    // What the player's competition saves reported spent ("resources_spent"
    // added up), as JSON text; "{}" before any.
    std::string PlayerAdventureSpent(const std::string& uid) const;
    // What the island's saves credited the player so far from their
    // "resources_upd" ({"coins", "exp", "ruby"}, and the competition event
    // "eid" they belong to), as JSON text; "{}" before any.
    std::string PlayerAdventurePaid(const std::string& uid, const std::string& islandId) const;
    // The player's cards of a sanctuary animal ("wildsanctuary"."cards").
    void SetPlayerSanctuaryCards(const std::string& uid, const std::string& card, long long count);
    // A sanctuary animal the player has taken (its card name), with its first order.
    void SetPlayerSanctuaryAnimalTaken(const std::string& uid, const std::string& card);
    // Envelopes a friend sent that wait for the player to accept them
    // ("parcel_points_wait" and "parcel_points_from" of the farm answer).
    void SetPlayerEnvelopesWaiting(const std::string& uid, long long count, const std::string& from);
    // A placed object of the player's farm as the server keeps it (JSON
    // text), "null" when there is none.
    std::string PlayerMapItem(const std::string& uid, const std::string& key) const;
    // A farm the player could have reached, for a test to start from: a
    // placed object set (JSON text) or taken off the farm, a land zone
    // opened (zone n is map id 300 + n), the order of a board slot (from 1)
    // delivered so that its truck waits with the bonus, and the settings
    // record replaced (JSON text, as the client would have saved it).
    void SetPlayerMapItem(const std::string& uid, const std::string& key, const std::string& item);
    void RemovePlayerMapItem(const std::string& uid, const std::string& key);
    void OpenPlayerTerritory(const std::string& uid, long long zone);
    void SetPlayerOrderDelivered(const std::string& uid, long long slot);
    void SetPlayerSettings(const std::string& uid, const std::string& settings);
    // The player's settings record as the client last saved it (JSON text),
    // empty before the first save; the ratings the player gave, in order.
    std::string PlayerSettings(const std::string& uid) const;
    std::vector<long long> PlayerRatings(const std::string& uid) const;
    // Every player back to the world's start.
    void ResetPlayers();
    // New players: while on, each ask of "uid.php" names a fresh player
    // ("200001", "200002", ...) whose state begins from the world's
    // new-player template (the folder "new_player" of the world, laid out
    // like the world; its files answer that player first). Off (the
    // default), "uid.php" names the world's own player. The ids handed out
    // so far, in order.
    static constexpr const char* kNewPlayerTemplate = "new_player";
    void SetNewPlayers(bool on);
    std::vector<std::string> NewPlayers() const;
    // The first-run tutorial's steps the player reported ("Tutorial/step"),
    // in order, and whether its completion ("Tutorial/complete") was credited.
    std::vector<long long> PlayerTutorialSteps(const std::string& uid) const;
    bool PlayerTutorialCompleted(const std::string& uid) const;
    // The invitations the player sent ("Community/request"), in order.
    std::vector<std::string> PlayerSocialRequests(const std::string& uid) const;
    // Keeps the players, the co-ops (the co-op book and the co-op event's)
    // and the farm's competitions in `file` across runs of the server: what it holds is read
    // now (replacing what the server has; co-ops the file does not hold are
    // seeded from the world as without it), and the file is written again
    // (whole, under a temporary name, then renamed) after each request that
    // changed a player or a co-op. A file that cannot be read as players is
    // moved aside to "<file>.bad" and the server starts fresh; one whose
    // co-ops cannot be read keeps its players, is copied to "<file>.bad" and
    // the co-ops are seeded from the world. The returned line says so
    // (nullopt when all went well or there was no file).
    std::optional<std::string> KeepPlayersIn(const std::filesystem::path& file);
    // The player's unlocked production slots and bought building-type
    // upgrades (JSON text: {"unlock_slot": ..., "helicopter_upgrades": ...}).
    std::string PlayerProductionProfile(const std::string& uid) const;
    // The player's order desk as the server keeps it (JSON text: {"list":
    // slot key -> order, "pool": [order]}).
    std::string PlayerOrderDesk(const std::string& uid) const;

    // The weekly co-op event ("coop_event" of rules.json), its calendar
    // anchored at the clock when first needed. Each co-op runs on its own
    // clock: a shift moves every event of its calendar by `seconds`.
    void ShiftCoopEventClock(long long coopId, long long seconds);
    // The shift counted from the clock now, so that seconds the client's
    // frames took since the calendar was anchored do not count.
    void ShiftCoopEventClockFromNow(long long coopId, long long seconds);
    // A lagging server: while held, farm commands are only acknowledged
    // ("coop_events" [{"result": {"completed": false}}]) and their count on
    // the running task waits; letting go counts it all then.
    void HoldCoopEventCount(bool hold);
    // The co-op leaves the race: pushed as "removed" to its race group.
    void RemoveCoopFromRace(long long coopId);
    // A co-op's points in the race of its current event, nullopt outside any.
    std::optional<long long> CoopEventRacePoints(long long coopId) const;
    // Moves a co-op to another league (1 the top one), as the weekly results would.
    void SetCoopLeague(long long coopId, long long league);
    // Whether the event reply moves a co-op into the league its place in the
    // race that just ended earns (on by default).
    void MoveCoopLeagues(bool on);
    // A co-op's league as the server holds it, 0 for an unknown co-op.
    long long CoopLeague(long long coopId) const;
    // The race points a board's removal costs its co-op, in place of the
    // world's ("remove_task_points"); nullopt returns to the world's.
    void SetCoopEventRemovalCost(std::optional<long long> points);
    // The member's running task done, as if his farm work had reached every
    // goal: its points go to the co-op's race, pushed to the group. False
    // when he runs none.
    bool CompleteCoopEventTask(const std::string& uid);

private:
    std::unique_ptr<ServerImpl> impl_;
};

}  // namespace testserver
