#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"

// A member's stance toward the co-op event, from his member record.
class CoopHouseBehaviour::UserEventParticipation {
public:
    UserEventParticipation() = default;
    explicit UserEventParticipation(std::string id) : uid(std::move(id)) {}

    // "regatta" "0" declines; "regatta_ban" non-zero bars; "eid" names the event.
    void UpdateParams(const engine::JSONNode& record);
    bool isParticipate() const { return !declineByUser; }

    std::string uid;
    std::string eventId;
    bool declineByCoop = false;
    bool declineByUser = false;
    int declineByUserTime = 0;
};

// The co-op side of one player, cached by uid: his co-op and role, the
// co-ops that invited him, his stance toward the co-op event.
class CoopHouseBehaviour::User {
public:
    User() = default;
    explicit User(std::string id) : uid(std::move(id)) {}

    // The cached record of a uid (made on first use; updated from `record`
    // when one is given); null for an empty uid.
    static UserPtr GetUser(const std::string& uid, const engine::JSONNode& record = engine::JSONNode());
    // The cached record, or null when the uid was never seen.
    static UserPtr FindUser(const std::string& uid);

    // Applies a member record: role, public level, mailbox, public record, stance.
    void UpdateParams(const engine::JSONNode& record);
    // The signed-in player's invitations, from his profile's mailbox.
    void ParseMailbox(const engine::JSONNode& mailbox);
    // Applies another player's profile "coop" section; a missing one changes nothing.
    void UpdateFromFriendProfile(const engine::JSONNode& coop);
    static void UpdateFromPlayerProfile(const std::string& uid, const engine::JSONNode& coop);

    // The role table's entry of `roleRaw`; null when none.
    UserRole::Ptr role() const;
    // The role's enumeration member; None without a table entry.
    UserRoles roleType() const;
    // The player's public record (name, level, avatar).
    std::shared_ptr<MainManager::UserData> userData() const;
    // The player's co-op record; null without a co-op.
    CoopDataPtr coop() const;
    int requestedCoopId() const { return m_RequetseCoopId; }
    // Stores the co-op asked for and, for a real one, starts loading it.
    void requestedCoopId(int value);
    // A waiting player's co-op is the one he asked to join.
    void SetCoopId(int id);

    bool CanInviteUsers() const;
    bool CanRemoveTask() const;
    bool CanKickMember() const;
    // An invitation entry's co-op leaves the inbox.
    void RemoveInboxItem(const std::shared_ptr<InboxItem>& item);
    bool IsParticipateInEventId(const std::string& eventId) const;
    // Whether he takes part in `event` (a CoopEventBehaviour::Data, which is
    // declared after this header): while it runs, as the event itself knows
    // it for a member of the player's co-op; otherwise by his participation.
    template <class EventRecord>
    bool IsParticipateInEvent(const std::shared_ptr<EventRecord>& event) const;

    // A positive level is written into the player's public record.
    static void SetUserLevel(const std::string& uid, int level);

    std::string uid;
    int coopId = 0;
    std::string roleRaw;
    int joinCoopTime = 0;
    std::vector<CoopDataPtr> inboxList;
    std::shared_ptr<UserEventParticipation> participation;
    int m_RequetseCoopId = 0;
    CoopDataPtr requestedCoopData;

private:
    struct State {
        std::map<std::string, UserPtr, std::less<>> userDictionary;
    };
    static State state;

public:
    static inline std::map<std::string, UserPtr, std::less<>>& userDictionary = state.userDictionary;
    // A player's mailbox and asked co-ops hold co-op records that may list
    // him again: those links go first, or the records would keep each other.
    static void ResetStaticParams() {
        for (auto& [uid, user] : state.userDictionary) {
            if (user) {
                user->inboxList.clear();
                user->requestedCoopData.reset();
            }
        }
        state = State{};
    }
};

// A member's open resource request in his co-op. Donated items wait in it
// until the requester collects them.
class CoopHouseBehaviour::Request {
public:
    Request() = default;
    explicit Request(UserPtr owner) : user(std::move(owner)) {}

    void UpdateParams(const engine::JSONNode& record);
    // No request any more; the time of the last one stays.
    void ResetParams();
    // A new request for the item, made now.
    void StartNewRequest(const MainManager::Item& item);
    // Seconds until the member may ask for free again: the co-op's request
    // period from the last request's time; 0 when he may now or never asked.
    double FreeRequestLeft() const;

    UserPtr user;
    // Empty when there is no request.
    std::string sname;
    int requestedCount = 0;
    int collectedCount = 0;
    int donatedCount = 0;
    int ts = 0;
    int bonusXP = 0;
};

// One entry of the co-op inbox: a player's join request or a co-op's invitation.
class CoopHouseBehaviour::InboxItem {
public:
    InboxItem() = default;
    explicit InboxItem(InboxType kind) : type(kind) {}

    // The entry of these values, made once and then reused.
    static std::shared_ptr<InboxItem> CreateInboxItem(const std::string& fromUid, int fromCoop, InboxType type);
    UserPtr user() const;
    CoopDataPtr coop() const;

    InboxType type = InboxType::None;
    std::string requestFromUid;
    int inviteFromCoopId = 0;
    // An accept or decline of this entry is on its way: further taps send
    // nothing until its answer or its refusal is in. The entry outlives the
    // rows every rebuild of the inbox fills anew.
    bool isWaitingServer = false;

private:
    struct State {
        std::vector<std::shared_ptr<InboxItem>> allInboxItems;
    };
    static State state;

public:
    static inline std::vector<std::shared_ptr<InboxItem>>& allInboxItems = state.allInboxItems;
    static void ResetStaticParams() { state = State{}; }
};
