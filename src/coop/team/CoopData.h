#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"

// One co-op, cached by id. A record starts as a placeholder knowing its id
// and fills itself from the server: the whole record ("Coop/get_info") or a
// summary ("Coop/list_by_ids"). Callers that need the members pass a
// callback; while a load is in flight later callers wait on it, so one
// co-op is never asked for twice at a time.
class CoopHouseBehaviour::CoopData : public std::enable_shared_from_this<CoopHouseBehaviour::CoopData> {
public:
    using Callback = std::function<void()>;

    // A placeholder; `Create` enters it into the cache.
    explicit CoopData(int id = 0);

    // --- the cache ---
    // None for an id below 1; otherwise the cached record or a new
    // placeholder, with `record` applied when given.
    static CoopDataPtr GetCoopData(int id, const engine::JSONNode& record = engine::JSONNode());
    static bool IsCoopCached(int id);
    static std::vector<CoopDataPtr> GetAllCoopData();
    // The missing co-ops (every one with `force`) become new placeholders,
    // asked for together in one "Coop/list_by_ids".
    static void PrepareCoopData(const std::vector<int>& ids, bool force);
    static void PrepareCoopData(int id, bool force);
    static void UpdateLoadListHandler(const engine::JSONNode& answer);
    // The records of a list of co-op records; null where an id is below 1.
    static std::vector<CoopDataPtr> ParserArray(const engine::JSONNode& list);
    // A new placeholder replacing any cached record of the id; with
    // `needLoadData` its whole record is asked for.
    static CoopDataPtr Create(int id, bool needLoadData);
    static CoopDataPtr Create(const engine::JSONNode& record);
    static void ResetStaticParams();

    // --- loading ---
    // Runs `callback` once the whole record with members is here: at once
    // (true) when it is and `reset` is false, else after the reply.
    bool CheckToLoadDataAndCallback(Callback callback, bool reset, bool ignoreCache);
    // The same for the name and the logo.
    bool CheckToLoadBaseDataAndCallback(Callback callback);
    // Applies a co-op record.
    void UpdateParams(const engine::JSONNode& record);

    // --- members and donations ---
    int memberCount() const;
    void memberCount(int value) { m_MemberCount = value; }
    bool HasMember(std::string_view uid) const;
    // The members by rank, then level (CompareMembers); the list is sorted
    // in place, so every view of the co-op shows one order. Empty before
    // the members are known.
    std::vector<UserPtr> SortedMembers();
    // The member's request record, made on first lookup.
    std::shared_ptr<Request> GetRequest(const UserPtr& user);
    // Today's donations of a member; 0 outside the member list or the day.
    int GetUserDonatedCount(const std::string& uid);
    void UpdateUserDonateCount(const std::string& uid, int count);
    void AddUserToInvitedList(const std::string& uid);
    void RemoveUserFromInvitedList(const std::string& uid);
    void RemoveUserFromJoinList(const std::string& uid);
    void RemoveInboxItem(const std::shared_ptr<InboxItem>& item);
    // Where this co-op stands with another player, after his profile's
    // "coop" section is applied to his record.
    CoopUserInviteType CanInviteUser(const std::string& uid, const engine::JSONNode& coop);
    std::shared_ptr<InboxItem> GetInboxItem_RequestToJoin(const std::string& uid) const;
    int GetParticipantCount(const std::string& eventId) const;
    bool CheckToUpdateMembersAfterStartRegatta(const std::string& eventId) const;
    static void AddUserToCoop(int coopId, const std::string& uid, UserRoles role);
    static void AddUserToCoop(int coopId, const std::string& uid, const std::string& role);
    static void RemoveUserFromCoop(int coopId, const std::string& uid);
    static void RemoveUsersFromCoop(int coopId);

    // The day key donations are counted under ("2026-03-05"), renewed once
    // a day from its first use.
    static std::string currentDonateHistoryDay();

    int coopId = 0;
    std::string title;
    std::string description;
    int minLevel = 0;
    CoopIcon logo{"clan_0"};
    Language::Ptr language;
    InviteType::Ptr inviteType;
    // None until a record with "members" was applied.
    std::optional<std::vector<UserPtr>> memberList;
    int m_MemberCount = 0;
    CoopLeague::Ptr league;
    CoopLeagueChangeType leagueChangeType = CoopLeagueChangeType::None;
    bool isInited = false;
    bool isWaitLoadData = false;
    bool isMembersInited = false;
    bool isLogoAndTitleInited = false;
    bool isRemoved = false;
    double lastUpdateSendTime = 0;
    // When the server last turned a load of this co-op down; loads wait a
    // while after it instead of following every answer that mentions it.
    std::optional<double> loadRefusedTime;
    static constexpr double LOAD_RETRY_AFTER_REFUSAL = 10.0;
    double lastLeagueChanged = 0;
    // The league the server last named. After a race the event writes its
    // own guess into `league`; an answer that still names the old league
    // is no change of the server's, and must not pass for one.
    std::optional<int> serverLeagueIndex;
    // One-shot listeners of the next whole record.
    std::vector<Callback> onCoopDataRecieved;
    // The callbacks waiting on the load in flight, in the order they came.
    std::vector<Callback> OnMemberDataReceived;
    int memberDataReceivedTime = 0;
    // By the member's uid (the member cache holds one record per uid).
    std::map<std::string, std::shared_ptr<Request>, std::less<>> requestDictionary;
    std::map<std::string, int, std::less<>> donatedDictionary;
    std::string donateHistoryDay;
    std::vector<UserPtr> joinList;
    std::vector<UserPtr> invitedList;
    std::shared_ptr<CoopTrophy> trophies;

    // --- command lines (c3) ---
    // Live: the messages of a socket text (an object or an array of them),
    // each applied in turn to the player's current co-op; once a line ended
    // the membership the rest are dropped. Nothing without a current co-op.
    static void OnGetChatMessage(const engine::JSONNode& json);
    static void OnGetChatMessages(const std::vector<MessageData>& messages);
    // The replay of the texts held while the farm loaded, in arrival order:
    // texts that are not JSON, or do not parse, are skipped. However many
    // held lines asked for the co-op's reload, it is loaded once.
    static void OnGetDeferredSocketMessage(const std::vector<std::string>& messageList);
    static void OnGetDeferredSocketMessages(const std::vector<MessageData>& messages);
    static void HandleDeferredSocketMessage(const MessageData& message);
    // The replay's reload has come: the HUD's co-op event refusal follows it.
    static void OnGetCoopData();
    // One live line applied to this co-op.
    void OnGetChatMessage(const MessageData& message);

private:
    // Sends "Coop/get_info" for this co-op, its reply applied by OnLoadData.
    void SendLoad(bool ignoreCache, bool needConfig);
    bool RecentlyRefused() const;
    void OnLoadData(const engine::JSONNode& answer, bool needConfig);

    struct State {
        std::map<int, CoopDataPtr> coopDictionary;
        std::string currentDonateHistoryDay;
        double currentDonateHistoryDayTime = 0;
    };
    static State state;

public:
    static inline std::map<int, CoopDataPtr>& coopDictionary = state.coopDictionary;
};
