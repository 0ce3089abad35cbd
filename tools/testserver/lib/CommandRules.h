#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/testserver/lib/CompetitionBook.h"
#include "tools/testserver/lib/CoopBook.h"
#include "tools/testserver/lib/EventBook.h"
#include "tools/testserver/lib/PlayerState.h"
#include "tools/testserver/lib/TestServer.h"
#include "tools/testserver/lib/WorldFarm.h"

namespace testserver {

struct QuestEvent;

// The uid of the virtual neighbour every player has. No player state stands
// behind it: its visit, its gifts and its stand are answered apart.
inline constexpr const char* kVirtualNeighbour = "Vov";

// What a rule sees of one request.
struct RuleContext {
    const RecordedRequest& request;
    PlayerState& player;
    const WorldFarm& world;
    long long now = 0;  // server seconds
    // The same clock in milliseconds: the time the answer's counts are taken
    // at ("start_ms"), finer than a second as the client's snapshot rule needs.
    long long nowMs = 0;
    // nowMs, or the seconds' clock where a caller gave no milliseconds.
    long long NowMs() const { return nowMs > 0 ? nowMs : now * 1000; }

    // Another player's state by uid (made from the world when first met),
    // for commands that act on a visited farm; null outside the server.
    std::function<PlayerState&(const std::string&)> playerOf = {};
    // Sends a text over the web socket to the clients in a co-op's chat
    // room; does nothing outside the server.
    std::function<void(const std::string& coopId, const std::string& text)> toCoopRoom = {};
    // Sends a market stand's live text: `ownerText` to the owner's clients,
    // `spyText` to every client watching the owner's stand; nothing outside the server.
    std::function<void(const std::string& owner, const std::string& ownerText, const std::string& spyText)> toMarket = {};
    // The uids of every player the server has met so far; none outside the server.
    std::function<std::vector<std::string>()> playerIds = {};
    // The co-ops every player shares; a book of this request's own outside the server.
    std::shared_ptr<CoopBook> coopBook = {};
    // The co-ops, seeded from the world on first use.
    CoopBook& Coops();
    // The weekly co-op event every player shares; a book of this request's own outside the server.
    std::shared_ptr<EventBook> eventBook = {};
    // The event, seeded from the world on first use.
    EventBook& Events();
    // The farm's timed competitions every player shares; a book of this request's own outside the server.
    std::shared_ptr<CompetitionBook> competitionBook = {};
    // The competitions, seeded from the world on first use.
    CompetitionBook& Competitions();
    // A co-op's whole record, each member's stance marked with its event.
    nlohmann::json CoopRecord(const CoopBook::Coop& coop);

    // A request parameter as a number; nullopt when absent or not a number.
    std::optional<long long> Number(const std::string& name) const;
    std::string Text(const std::string& name) const { return request.Param(name).value_or(""); }
    // The request names `value` under `name`, among all its values of it.
    bool Names(const std::string& name, const std::string& value) const;
    // A farm action that says it uses a friend's help ("use_friend_help") takes
    // that help when it is still pending for the player: true once, and the
    // help is gone from the player's data from then on.
    bool TakeFriendHelp();
};

// The player's whole profile as the farm answer shows it: a partial one
// would read as the player holding nothing.
nlohmann::json Profile(const RuleContext& context);

// Whether the player's settings record (the last one the client saved, else
// the world's own) marks `mark` true: the lessons the client finished.
bool SettingsMarked(const RuleContext& context, const char* mark);

// The taken sanctuary animals' current orders by card name, as
// "WildSanctuary/get" lists them under "animals".
nlohmann::json SanctuaryAnimalOrders(RuleContext& context);

// A rule's verdict: an answer, or a refusal (the request changes nothing).
struct RuleResult {
    bool refused = false;
    std::string reason;
    nlohmann::json answer = nlohmann::json::object();

    // A refusal the server words itself ({"status": false, "error": error}
    // when set): the client tells these apart (some are worth sending once more).
    std::string error = {};

    static RuleResult Refuse(std::string why) { return RuleResult{true, std::move(why), {}, {}}; }
    static RuleResult RefuseWith(std::string error) { return RuleResult{true, error, {}, error}; }
    // A refusal that shows the state it left, as a board's refused edit
    // does: `body`'s keys beside "status" false and "error" (the server's
    // word, "refused" when none), with the player's profile and "current_ts".
    static RuleResult RefuseShowing(std::string why, std::string error, nlohmann::json body) {
        return RuleResult{true, std::move(why), std::move(body), std::move(error)};
    }
    static RuleResult Accept(nlohmann::json body = nlohmann::json::object()) { return RuleResult{false, {}, std::move(body), {}}; }

    // No verdict: the command is answered as if it had no row (from the
    // world's files), for rows that serve only worlds that configure them.
    bool passed = false;
    static RuleResult Pass() {
        RuleResult result;
        result.passed = true;
        return result;
    }
};

// The server's own rules, one row per command ("Controller/action", without
// the object a longer command names behind it; "flag:<name>" for a request
// named by its flag pair). A rule checks the request
// against the player's state and changes it only when it accepts; an
// accepted answer carries "status" true and "current_ts". Each feature adds
// its rows in a file of its own (AddMapRows, AddMineRows, ...).
class CommandRules {
public:
    using Rule = std::function<RuleResult(RuleContext&)>;

    // The table with every feature's rows.
    static CommandRules Default();

    void Add(const std::string& command, Rule rule);
    // A row for one "object_type" of a command that several kinds share
    // ("Map/speedup"): a type without a row is answered as if the command
    // had none.
    void AddForObjectType(const std::string& command, const std::string& objectType, Rule rule);
    // Some row, plain or by object type, may answer the command.
    bool Knows(const std::string& command) const;
    // The row for a command ("Fishing/catch/" and "Fishing/catch/3" find
    // "Fishing/catch"), or null.
    const Rule* Find(const std::string& command) const;
    // The answer body of a command that has a row: the refusal as the
    // server words it, or the accepted answer with "status", "current_ts"
    // and the player's wallet in "profile". `refused`, when given, tells
    // which of the two an answer is.
    std::optional<std::string> Answer(const std::string& command, RuleContext& context,
                                      bool* refused = nullptr) const;

    static void AddMapRows(CommandRules& rules);
    // The bank's store: its catalogue ("Store/catalogue") and purchases
    // confirmed once per purchase id ("Store/purchase").
    static void AddBankRows(CommandRules& rules);
    // The timed offer pack (rules.json "offer_packs") of the players it
    // names: "Main/startOfferTimer", the farm answer's "timerOffers" and the
    // profile's "offers" and "collected" (`firstSeen`: the player's first
    // farm load; a null player is one the rules never met), what a sub-pack
    // sells while its pack is offered (null for any other product), and a
    // sub-pack's purchase: marked bought, the last one paying the bonus once
    // (named in `answer`'s "bonus").
    static void AddOfferPackRows(CommandRules& rules);
    static void ShowOfferPackInFarmAnswer(const nlohmann::json& worldRules, PlayerState* player,
                                          const std::string& uid, long long firstSeen, nlohmann::json& answer);
    static nlohmann::json OfferPackProductItems(const nlohmann::json& worldRules, const PlayerState& player,
                                                const std::string& uid, const std::string& product);
    static void OnOfferPackPurchase(const nlohmann::json& worldRules, PlayerState& player, const std::string& uid,
                                    const std::string& product, nlohmann::json& answer);
    // The farm answer's "Bank" from the world's "bank" rules and the
    // player's purchases on the server clock (a player not met yet: none).
    static nlohmann::json BankSection(const nlohmann::json& bankRules, const PlayerState* player, long long now);
    // Writes it, and the profile's "PromoTimer", into a farm answer. A player
    // who started no timed offer of his own starts with the world's
    // "promo_timers" of his uid (template -> seconds since it started).
    static void ShowBankInFarmAnswer(const nlohmann::json& worldRules, const PlayerState* player, long long now,
                                     nlohmann::json& answer, const std::string& uid = {});
    // The timed bank offers' countdowns ("flag:save_PromoTimer").
    static void AddOfferTimerRows(CommandRules& rules);
    // Land zones opened by their quest, with the items or bought for rubies.
    static void AddTasksRows(CommandRules& rules);
    // The player's quests: the task list with the player's progress
    // ("Tasks/get_data"), the reward paid once ("Tasks/get_bonus") and a
    // task bought for rubies ("Tasks/buy_task"). Every accepted command's
    // answer carries the progress it made ("Events").
    static void AddQuestRows(CommandRules& rules);
    // The fishing pier and its spots ("Fishing/*"): the configuration the
    // client reads, the pier and spots opened at their prices, catches drawn
    // by the world's seed, rests and their speed-ups on the server's clock.
    static void AddFishingRows(CommandRules& rules);
    // The mine ("Crafting/mine", "Crafting/mine_speedup"): a tool of the
    // settings' "outmap_mine" mines once its interval has passed, its yield
    // paid and answered as "Drop"; the cool-down ended for rubies; the mine
    // built at its unlock. After the buildings' rows: it wraps their build.
    static void AddMineRows(CommandRules& rules);
    // The trade islands ("Islands/*"): the islands and the player's progress
    // ("Islands/get"), market trades and their speed-ups, key exchanges, the
    // treasure's dig with seeded pieces, its speed-up, the collection's
    // decoration paid once, and the islands opened by level and goods or rubies.
    static void AddIslandRows(CommandRules& rules);
    static void AddChefRows(CommandRules& rules);
    static void AddTreeRows(CommandRules& rules);
    static void AddHousesRows(CommandRules& rules);
    static void AddFieldRows(CommandRules& rules);
    static void AddProductionRows(CommandRules& rules);
    static void AddBuildingRows(CommandRules& rules);
    static void AddAnimalsRows(CommandRules& rules);
    static void AddStorageRows(CommandRules& rules);
    // Wraps the building shop's and the production rows: they come after them.
    static void AddBuildingShopRows(CommandRules& rules);
    static void AddOrderdeskRows(CommandRules& rules);
    // The airship: slots of orders, deliveries that bring one bonus each
    // ("Drop", "new_order"), cancels that cool the slot, speed-ups for rubies.
    static void AddDirigibleRows(CommandRules& rules);
    static void AddVisitorRows(CommandRules& rules);
    // After the other rows: wraps "Map/remove" (its answer tells the inventory's count).
    static void AddInventoryRows(CommandRules& rules);
    // Materials bought for rubies at the world's instant prices.
    static void AddMaterialRows(CommandRules& rules);
    // Pet tokens bought for rubies at the world's token prices.
    static void AddBuyTokenRows(CommandRules& rules);
    // The player's settings record ("flag:save_settings", kept and shown in
    // the farm answer's profile) and the rating ("Rating/save").
    static void AddSettingsRows(CommandRules& rules);
    // The first-run tutorial: its steps kept as reported ("Tutorial/step")
    // and its completion ("Tutorial/complete") credited once per player, at
    // most what the world's first run can yield.
    static void AddTutorialRows(CommandRules& rules);
    // The daily bonus paid once a server day ("flag:getDailyBonus").
    static void AddProgressRows(CommandRules& rules);
    // The update reward ("Updatereward/collect", the rubies the settings
    // name, for the release they announce) and the come-back reward
    // ("Comebackreward/collect", the settings' "comeback_reward" "bonus"),
    // each paid once per player.
    static void AddRewardsRows(CommandRules& rules);
    // The holiday gifts ("Gift/collect"): a gift of the game settings'
    // "holiday_gift_config" paid once, within its dates and levels; the
    // profile's "holiday" keeps the gifts taken.
    static void AddHolidayGiftRows(CommandRules& rules);
    // The fortune wheel ("Fortune/get", "Fortune/spin", "Fortune/bonus"):
    // a cycle of spins per player on the server's clock, each spin's wheel
    // dealt from the world's pool with the prize the server chose, paid
    // once; the bonus once a cycle after its last spin.
    static void AddFortuneWheelRows(CommandRules& rules);
    // The captains club ("Regatta/captainclub_purchase", and the club's
    // prices in "Regatta/get"): an item's cost taken from the player's co-op
    // points, in the list's order, once an item.
    static void AddCaptainsClubRows(CommandRules& rules);
    // The profile's "coop"."wheels" and "coop"."captainclub" as the player holds them.
    static void ShowCaptainsClubInProfile(RuleContext& context, nlohmann::json& profile);
    static void AddStorybookRows(CommandRules& rules);
    // The game settings as the player reads them: a reward taken is offered no more.
    static void ShowRewardsInSettings(const PlayerState& player, nlohmann::json& settings);
    // The ship orders ("Boat/*"): one trip per player on its clock, filled by
    // the owner or, on slots marked for help, by a neighbour or co-op member;
    // the visit shows the visited farm's trip.
    static void AddBoatRows(CommandRules& rules);
    // The sanctuary ("WildSanctuary/unlock", "WildSanctuary/get"): the ship
    // at its outer map level and price, the animals' costs and the player's cards.
    static void AddSanctuaryRows(CommandRules& rules);
    // The sanctuary keeper's order slots ("WildSanctuary/complete_leo",
    // "WildSanctuary/cancel", "WildSanctuary/speedup"), per player on its
    // clock; the slots as "WildSanctuary/get" shows them ("leo").
    static void AddSanctuaryLeoRows(CommandRules& rules);
    static nlohmann::json SanctuaryLeoSlots(RuleContext& context);
    // The animal book ("WildSanctuary/unlock_animal"): an animal taken once
    // the player's cards of it reach its cost.
    static void AddSanctuaryCollectionRows(CommandRules& rules);
    // The taken animals' orders ("WildSanctuary/get_animal", "complete_animal",
    // "cancel_animal", "speedup_animal").
    static void AddSanctuaryAnimalRows(CommandRules& rules);
    // The co-op chat ("Coop/chat_send"): a member's line goes to the clients
    // in the co-op's room, under the sender's own id; the co-ops and their
    // members are the world's ("coop"."coops" of rules.json).
    static void AddCoopChatRows(CommandRules& rules);
    // Visits of other farms and the help given there, after the ship's
    // rows: it wraps the visit the ship rows answer.
    static void AddGuestRows(CommandRules& rules);
    // The neighbours' records, the proposed players, the invitations and the
    // search by code ("social" of rules.json).
    static void AddSocialRows(CommandRules& rules);
    // The co-op the player belongs to ("" for none), as the server's co-ops hold it.
    static std::string CoopOf(RuleContext& context, const std::string& uid);
    // The co-ops' records ("Coop/get", "Coop/get_info", "Coop/list_by_ids")
    // from the server's co-ops; every rule's answer tells the player's
    // membership ("profile"."coop").
    static void AddCoopRecordRows(CommandRules& rules);
    // The membership a rule's answer tells ("profile"."coop").
    static void ShowCoopInProfile(RuleContext& context, nlohmann::json& profile);
    // Joining and leaving co-ops ("Coop/join", "Coop/leave") and a member's
    // co-op event stance ("Regatta/optout"), on the server's co-ops.
    static void AddCoopMembershipRows(CommandRules& rules);
    // The verdict on a membership change (a join, a leave, an invitation or
    // join request answered): the full co-op's "limit reached" is the one
    // refusal worded as the server words it, the client reads it by its words.
    static RuleResult MembershipVerdict(const CoopBook::Outcome& outcome);
    // Suggested and searched co-ops ("Coop/list", "Coop/search"), a co-op
    // founded for its price in coins ("Coop/create") and edited by its owner
    // ("Coop/update"), on the server's co-ops.
    static void AddCoopCreateRows(CommandRules& rules);
    // After an accepted command that changed the experience: the level rises
    // past its cap (paying its bonus) and the profile tells the level.
    static void RaiseLevel(RuleContext& context, long long expBefore, nlohmann::json& profile);
    // The farm actions the client answers locally first: plots bought under
    // the ids the client gave them, an animal's next product as the client
    // drew it, and the refusals worded as the server words them. Added last:
    // it wraps the animals' rows.
    static void AddFarmAnswerRows(CommandRules& rules);
    // "Map/remove" of a placed object that is no automatic building: into
    // the inventory ("sell_item" "0") or sold for a fifth of its price.
    // False when the key names nothing placed.
    static bool RemoveIntoInventoryOrSell(RuleContext& context, const std::string& key);
    // The player's achievements ("Achievement/get") and a tier paid once its
    // total is reached ("Achievement/get_bonus").
    static void AddAchievementRows(CommandRules& rules);
    // The market stand ("Market/*"): slots of goods per player, sales by
    // other players pushed live to the owner and the stand's watchers.
    static void AddMarketRows(CommandRules& rules);
    // A world player met for the first time gets the stand the world gives
    // it ("market"."stands"."<uid>" of rules.json). The server calls it where
    // it first makes a player, so every rule sees the stand already there.
    static void SeedMarketStand(const nlohmann::json& worldRules, const std::string& uid, PlayerState& player);
    // Friends' gifts sent and taken, and their pending help declined.
    static void AddGiftsRows(CommandRules& rules);
    // The newspaper ("Newspaper/*"): an edition of the players' promoted
    // offers per player, printed anew when its refresh is due, for rubies
    // or once per video interval.
    static void AddNewspaperRows(CommandRules& rules);
    // Envelopes: the waiting ones accepted once ("Parcel/accept_points"),
    // an opening for "envelopes_to_open" of them, the missing ones bought
    // for rubies with "by_ruby", for a bonus drawn from the world's list by
    // its seed ("Parcel/get_bonus").
    static void AddParcelRows(CommandRules& rules);
    // A co-op's ranks: one rank up or down ("Coop/promote") and a member
    // removed ("Coop/discard") by those who rank above him.
    static void AddCoopRanksRows(CommandRules& rules);
    // A co-op member's resource requests and the donations to them
    // ("Coop/request_donate", "Coop/request_collect").
    static void AddCoopRequestRows(CommandRules& rules);
    // Whether the player's silo or barn, whichever keeps the item, has room
    // for `count` more of it; items no capped storage keeps always fit.
    static bool StorageTakes(const RuleContext& context, const std::string& item, long long count);
    // A co-op inbox's answers: invitations taken up or turned down
    // ("Coop/invite_accept", "Coop/invite_discard") and join requests turned
    // away ("Coop/join_discard").
    static void AddCoopInboxRows(CommandRules& rules);
    // A member's new resource request ("Coop/request_create"): the period,
    // its ruby prices, the join restriction and the count by category.
    static void AddCoopReqRows(CommandRules& rules);
    // After an accepted command: its events raise the achievements that
    // count them; the first that reaches its tier is answered as
    // "Achievement_bonus".
    static void CountAchievements(const std::vector<QuestEvent>& events, RuleContext& context,
                                  nlohmann::json& answer);

    // The weekly co-op event ("Regatta/*"), on the server's event.
    static void AddCoopEventRows(CommandRules& rules);
    static void AddCoopEventMilesRows(CommandRules& rules);
    // A top-league co-op's last four weeks of results ("Regatta/leaderboard_stats").
    static void AddCoopEventResultsRows(CommandRules& rules);
    static void AddCoopEventLeagueRows(CommandRules& rules);
    // The season exchange events ("Seasonevents/get", "Seasonevents/exchange")
    // per player on the server's clock. After the board's and the trees'
    // rows: it wraps the bonus and the harvest that earn the materials.
    static void AddSeasonEventRows(CommandRules& rules);
    // The player's progress in the season events ("season1_event",
    // "season2_event"), which every answer's profile tells.
    static void ShowSeasonInProfile(RuleContext& context, nlohmann::json& profile);
    // The balloon seller's and the postman's competitions ("MariusCompetition/*",
    // "Competitionevents/*"), on the server's competitions. Added last: it
    // wraps the production collects and the harvests that count for them.
    static void AddCompetitionRows(CommandRules& rules);
    static void AddAdventureConfigRows(CommandRules& rules);
    // The adventure metas ("Adventures/get", "AdventuresEvents/get"): the
    // world's islands with the player's completions, on the server's clock.
    static void AddAdventureListRows(CommandRules& rules);
    // The islands' saves: the kept progress, the farm holdings and the
    // adventure wallet they change, each within bounds.
    static void AddAdventureSaveRows(CommandRules& rules);
    // The close of a played island: once, its kept backpack paid in coins.
    static void AddAdventureCloseRows(CommandRules& rules);
    // The world's islands every player has played to its end, seeded into
    // the player's adventure record and kept progress once.
    static void PlayedIslandsOf(RuleContext& context);
    // The save check's key the player was handed with his adventure meta
    // ("_tkn" then "_bzn"); empty before he asked for one.
    static std::string AdventureKeyOf(const PlayerState& player);
    // After an accepted farm command: what it brought counts on the player's
    // running co-op event task ("coop_events" of the answer).
    static void CountCoopEvent(const std::string& command, RuleContext& context,
                               const std::map<std::string, long long>& itemsBefore, const nlohmann::json& mapBefore,
                               nlohmann::json& answer);

private:
    const Rule* FindForObjectType(const std::string& command, const std::string& objectType) const;
    // The answer's "current_ts": the second of `now`, later within it for each answer before.
    nlohmann::json Stamp(long long now) const;

    std::map<std::string, Rule> rows_;
    std::map<std::string, std::map<std::string, Rule>> typedRows_;
    // The answers already given in the clock's current second: the server's
    // time reads finer than whole seconds, so answers of one second keep
    // their order. Answer runs under the players' lock, one at a time.
    mutable long long answeredSecond_ = 0;
    mutable int answeredInSecond_ = 0;
};

}  // namespace testserver
