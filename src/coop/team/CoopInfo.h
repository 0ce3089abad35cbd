#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

namespace engine {
class Sprite;
}

// The settings that tune co-ops: built from the game settings' "outmap_coop"
// and completed by the "config" of the player's "Coop/get" answer. Every
// value has a built-in default, so the feature works whatever is missing.
class CoopHouseBehaviour::Info {
public:
    // The built-in settings.
    Info() = default;
    // The game settings' "outmap_coop" section (a missing node keeps every
    // default); fills the role, language, type and league tables too.
    explicit Info(const engine::JSONNode& section);

    // Applies answer["config"] of "Coop/get"; the caller has checked it exists.
    void AddInfo(const engine::JSONNode& answer);
    // How many of the item a member asks for in a resource request: its
    // category's configured amount; 0 for an unknown item or category.
    int GetMaxRequestCount(const std::string& nameId) const;

    // The co-op quest while the player may do it; none otherwise.
    static std::shared_ptr<QuestEntity> GetQuest();
    // Advance the co-op quest: the player joined a co-op, visited a
    // member's farm, helped on a member's farm `count` times.
    static void SetTaskJoinCoop();
    static void SetTaskVisitCoopMember();
    static void SetTaskHelpCoopMember(int count);

    int lvl = 11;
    int lvl_limit = 100;
    int coop_unlock_cost = 100;
    int createCost = 10000;
    int donation_limit = 20;
    // Seconds once a "config" was applied; the built-in value is in hours.
    int request_period = 6;
    int chat_messages_limit = 50;
    int chat_scroll_diff = 25;
    int maxMemberCount = 30;
    int maxDonateCount = 20;
    bool sendMessageAfterLeaveCoop = true;
    float requestLeaveCoopPause = 1.0F;
    std::vector<int> speedupRequestPriceList;
    std::map<CoopUnlockedAddRequestUIBehaviour::AddRequestElementItemType, int> requestLimitDictionary;
    // The house's unlock requirement; none until a "config" was applied.
    std::optional<UnlockUIBehaviour::Info> unlock;
    bool m_CoopDataRecieved = false;
    std::shared_ptr<CoopQuest> questData;
    std::vector<int> coopDataUpdateTimeAfterRegattaList{10, 40, 70};
};

// A member role of the configuration and the rights it gives.
class CoopHouseBehaviour::UserRole {
public:
    using Ptr = std::shared_ptr<const UserRole>;

    UserRoles role = UserRoles::Undefined;
    std::string sname;
    // Empty when the configuration gave no title.
    std::string localeTitle;

    // Appends the roles of a JSON array; an empty or known short name is skipped.
    static void Initialize(const engine::JSONNode& array);
    // The enumeration member named by a short name ("owner" is Owner);
    // Undefined for a name shorter than 2 letters or one that names none.
    static UserRoles GetRoleType(const std::string& sname);
    // The table entry of a short name; null for none.
    static Ptr GetBySname(const std::string& sname);
    // The short name of a role: the first configured one; empty when none is.
    static std::string SnameOf(UserRoles role);

    std::string title() const;
    // The localised title a chat line gives a role the server names
    // ("owner" … "member"); empty for any other name.
    static std::string DefaultTitle(std::string_view sname);
    bool isCoopUser() const;
    bool canInvite() const;
    bool canRemoveTasks() const;
    bool canKickMember() const;
    bool canKickAll() const;
    bool isCoopNoTopUser() const;

    // Owners, deputies, elders and members belong to a co-op.
    static bool IsCoopUser(UserRoles role);

private:
    struct State {
        std::map<std::string, Ptr, std::less<>> roleDictionary;
        std::map<UserRoles, std::string> roleToSnameDictionary;
        std::vector<Ptr> roleList;
    };
    static State state;

public:
    static inline std::map<std::string, Ptr, std::less<>>& roleDictionary = state.roleDictionary;
    static inline std::map<UserRoles, std::string>& roleToSnameDictionary = state.roleToSnameDictionary;
    static inline std::vector<Ptr>& roleList = state.roleList;
    static void ResetStaticParams() { state = State{}; }
};

// A co-op chat language of the configuration.
class CoopHouseBehaviour::Language {
public:
    using Ptr = std::shared_ptr<const Language>;

    std::string sname;
    std::string localeTitle;

    // Appends the languages of a JSON array; the first entry per short name wins.
    static void Initialize(const engine::JSONNode& array);
    // Position in the list; -1 for an empty or unknown name.
    static int GetIndexBySname(const std::string& sname);
    static Ptr GetBySname(const std::string& sname);
    static int GetIndexByLocalTitle(const std::string& key);
    int localTitleIndex() const { return GetIndexByLocalTitle(localeTitle); }
    // Every entry's title key, in list order.
    static std::vector<std::string> allLocalTitles();
    std::string title() const;

private:
    struct State {
        std::vector<Ptr> languageList;
    };
    static State state;

public:
    static inline std::vector<Ptr>& languageList = state.languageList;
    static void ResetStaticParams() { state = State{}; }
};

// A co-op admission type of the configuration.
class CoopHouseBehaviour::InviteType {
public:
    using Ptr = std::shared_ptr<const InviteType>;

    InviteTypes type = InviteTypes::Open;
    std::string sname;
    std::string localeTitle;

    static void Initialize(const engine::JSONNode& array);
    static int GetIndexBySname(const std::string& sname);
    static Ptr GetBySname(const std::string& sname);
    static int GetIndexByLocalTitle(const std::string& key);
    int localTitleIndex() const { return GetIndexByLocalTitle(localeTitle); }
    static std::vector<std::string> allLocalTitles();
    std::string title() const;
    // The short title the search rows show ("<key>_SHORT").
    std::string titleShort() const;

private:
    struct State {
        std::vector<Ptr> typeList;
    };
    static State state;

public:
    static inline std::vector<Ptr>& typeList = state.typeList;
    static void ResetStaticParams() { state = State{}; }
};

// A co-op logo, named "clan_<n>"; "clan_0" stands for a co-op not yet loaded.
class CoopHouseBehaviour::CoopIcon {
public:
    static constexpr const char* PREFIX = "clan_";
    static constexpr int kCount = 30;

    CoopIcon() = default;
    explicit CoopIcon(std::string name) : localeTitle(std::move(name)) {}
    static CoopIcon GetByLocalTitle(const std::string& name) { return CoopIcon(name); }
    // The logo "clan_<n>", n counting from 1.
    static CoopIcon GetByIndex(int n);
    // n - 1 for "clan_<n>"; 0 for a name that is not one.
    static int GetIndexByLocalTitle(const std::string& name);
    int localTitleIndex() const { return GetIndexByLocalTitle(localeTitle); }
    // "clan_1" ... "clan_30".
    static const std::vector<std::string>& allLocalTitles();
    std::shared_ptr<const engine::Sprite> sprite() const;

    bool operator==(const CoopIcon&) const = default;

    std::string localeTitle;
};
