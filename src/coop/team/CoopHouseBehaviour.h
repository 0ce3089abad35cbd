#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The co-op house on the farm and the cached co-op model (co-op team). The
// model and its commands come with the co-op subsystem; today the membership
// is the player's current co-op with its id, members, invited players and
// join requests, the players' records of role and co-op, and the co-op
// commands that arrive over the socket are recorded on that co-op.
class QuestEntity;

class CoopHouseBehaviour : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static bool m_IsUnlocked();
    // Stores the unlock and refreshes the house.
    static void isUnlocked(bool value);
    static bool isInfoInited();
    static void OnUpdateInfo();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();

    // A member's rank: a smaller number is a higher rank.
    enum class UserRoles { None = 0, Owner = 1, Deputy = 2, Elder = 3, Member = 4, Waiting = 5, Undefined = 6, Visitor = 7 };
    // What the player's co-op may do about another player.
    enum class CoopUserInviteType { NotReady = 0, BelongsToOtherCoop = 1, Invited = 2, Requested = 3, ReadyToInvite = 4 };
    enum class InboxType { None = 0, RequestJoinToCoop = 1, InviteToCoop = 2, CoopEventAnnounce = 3, CoopEventRewards = 4 };

    // A co-op player's record: his role and his co-op as the last record
    // or profile told them.
    class User {
    public:
        User() = default;
        // A member known by his uid alone (member lists are written so).
        User(std::string id) : uid(std::move(id)) {}  // NOLINT(google-explicit-constructor)

        std::string uid;
        std::string roleRaw;
        int coopId = 0;
        int requestedCoopId = 0;

        // The role named by its short name ("owner" is Owner); an unknown
        // or too short name is Undefined.
        static UserRoles GetRoleType(const std::string& sname);
        UserRoles role() const { return roleRaw.empty() ? UserRoles::None : GetRoleType(roleRaw); }
        // Owners, deputies and elders invite players and accept requests.
        bool CanInviteUsers() const;
        // A waiting player's co-op is the one he asked to join.
        void SetCoopId(int id);
        // Applies the "coop" section of the player's profile; a missing
        // section changes nothing.
        void UpdateFromFriendProfile(const engine::JSONNode& coop);

        // The registry's record of the uid, made on first use; null for an
        // empty uid.
        static std::shared_ptr<User> GetUser(const std::string& uid);
        static void UpdateFromPlayerProfile(const std::string& uid, const engine::JSONNode& coop);
        // The co-op user registry gets an entry for the uid; a positive level
        // is written into the cached record of that uid.
        static void SetUserLevel(const std::string& uid, int level);
    };

    // One entry of a co-op's inbox.
    class InboxItem {
    public:
        InboxType type = InboxType::None;
        std::string requestFromUid;
        int inviteFromCoopId = 0;
    };

    class CoopData : public std::enable_shared_from_this<CoopData> {
    public:
        std::string id;
        std::vector<User> memberList;
        // The players asked to join, and those who asked.
        std::vector<std::string> invitedList;
        std::vector<std::string> joinList;
        int minLevel = 0;
        // The members a summary record counts; the list's size otherwise.
        int m_MemberCount = 0;
        bool isWaitLoadData = false;
        // Run once when the record asked for has come.
        std::vector<std::function<void()>> OnMemberDataReceived;

        // The id as a number; 0 when it is none.
        int coopId() const;
        int memberCount() const;
        // Where the player's co-op stands with another player, after his
        // profile's "coop" section is applied to his record.
        CoopUserInviteType CanInviteUser(const std::string& uid, const engine::JSONNode& coop);
        // The inbox entry of that player's request; the inbox keeps none.
        std::shared_ptr<InboxItem> GetInboxItem_RequestToJoin(const std::string& uid) const;
        void AddUserToInvitedList(const std::string& uid);
        // A join request's player leaves the request and invitation lists;
        // any other entry changes nothing.
        void RemoveInboxItem(const std::shared_ptr<InboxItem>& item);
        // With reset, asks for the co-op's record again ("Coop/get_info",
        // one request at a time) and runs the callback when it has come;
        // without, runs it at once.
        void CheckToLoadDataAndCallback(std::function<void()> callback, bool reset, bool ignoreCache);
        // Adds the player to the co-op of that id, when it is the player's
        // current one and he is not in it yet.
        static void AddUserToCoop(int coopId, const std::string& uid, UserRoles role);
        // The chat objects read as co-op commands, in arrival order.
        std::vector<engine::JSONNode> receivedCommands;

        bool HasMember(std::string_view uid) const;
        // Replaces the record's values from a "coop" object.
        void UpdateParams(const engine::JSONNode& coop);

        // Reads the chat objects of a JSON object or array as co-op commands
        // of the player's current co-op; nothing when the player is in none.
        static void OnGetChatMessage(const engine::JSONNode& json);
        // The same for each held text that begins with "[" or "{".
        static void OnGetDeferredSocketMessage(const std::vector<std::string>& texts);
    };

    // The co-op configuration.
    class Info {
    public:
        // Help given on a visited farm advances the co-op help task.
        static void SetTaskHelpCoopMember(int count);
        // A visit to a co-op member advances the co-op quest's visit task.
        static void SetTaskVisitCoopMember();
        // The co-op house's quest while the player may do it; none until
        // the co-op quests are built.
        static std::shared_ptr<QuestEntity> GetQuest();
        // The members a co-op holds at most.
        static int maxMemberCount();
    };

    // A co-op language of the configuration.
    class Language {
    public:
        std::string sname;
        std::string title;
    };

    // The player's part in the co-op event, from the member record.
    class UserEventParticipation {
    public:
        bool declineByUser = false;
        int declineByUserTime = 0;
    };
    // The player's own member record.
    class CoopUser : public User {
    public:
        UserEventParticipation participation;
    };

    // The player's membership.
    class Data {
    public:
        bool HasCoop = false;
        // The player's member record, or null.
        std::shared_ptr<CoopUser> CurrentCoopUser;
        // The player's current co-op, or null when the player is in none.
        std::shared_ptr<CoopData> CurrentCoop;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Data> data;
        std::vector<Language> languages;
        std::map<std::string, std::shared_ptr<User>, std::less<>> users;
        int maxMemberCount = 30;
    };
    static State state;

public:
    // Delimits the parts of a co-op system message in the chat.
    static constexpr const char* MESSAGE_SEPARATOR = "|";
    // The parts of a message between separators, empty ones kept.
    static std::vector<std::string> SplitMessage(const std::string& text, const std::string& separator);
    // Null until the player's co-op state is known.
    static inline std::shared_ptr<Data>& data = state.data;
    // The configuration's languages, in its order.
    static inline std::vector<Language>& languages = state.languages;

    // The player's current co-op: null without membership data, without a
    // co-op or without a current one.
    static std::shared_ptr<CoopData> CurrentCoop();
    // Makes `coop` the player's current co-op (null: the player leaves it).
    static void SetCurrentCoop(std::shared_ptr<CoopData> coop);
    // Applies "profile"."coop" to the membership, then the co-op quest data.
    static void UpdateProfileData(const engine::JSONNode& answer);

    static void ResetStaticParams() { state = State{}; }

    // The house's answer to a tap: the team window on the own farm, the
    // neighbour's team info on a visited one.
    void HandleClick();
};
