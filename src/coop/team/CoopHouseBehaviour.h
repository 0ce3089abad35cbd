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
// The house's own parts.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class BaseMapObjectBehaviour;

// The co-op house on the farm and the holder of the co-op feature's
// class-level state: the configuration with its vocabularies, the leagues,
// the caches of co-ops and of players' co-op records, and the signed-in
// player's membership. The nested types live in headers of their own
// (CoopInfo.h, CoopLeague.h, CoopData.h, CoopUser.h, CoopMembership.h),
// included at the end of this one.
class QuestEntity;

class CoopHouseBehaviour : public engine::Component {
public:
    // A member's rank: a smaller number is a higher rank, and member lists
    // are sorted by it.
    enum class UserRoles { None = 0, Owner = 1, Deputy = 2, Elder = 3, Member = 4, Waiting = 5, Undefined = 6, Visitor = 7 };
    // A co-op's admission type.
    enum class InviteTypes { Open = 0, Locked = 1, Private = 2 };
    // What the player's co-op may do about another player.
    enum class CoopUserInviteType { NotReady = 0, BelongsToOtherCoop = 1, Invited = 2, Requested = 3, ReadyToInvite = 4 };
    enum class InboxType { None = 0, RequestJoinToCoop = 1, InviteToCoop = 2, CoopEventAnnounce = 3, CoopEventRewards = 4 };
    enum class CoopLeagueChangeType { None = 0, Up = 1, Down = 2, New = 3 };

    // The configuration and its vocabularies (CoopInfo.h).
    class Info;
    class UserRole;
    class Language;
    class InviteType;
    class CoopIcon;
    // The small co-op quest the configuration holds (CoopQuest.h).
    class CoopQuest;
    // Leagues and a co-op's cups (CoopLeague.h).
    class CoopLeague;
    class CoopTrophyItem;
    class CoopTrophy;
    // A co-op (CoopData.h); a player's co-op side, a member's resource
    // request, his stance toward the co-op event, an inbox entry (CoopUser.h);
    // the signed-in player's membership (CoopMembership.h).
    class CoopData;
    class User;
    class Request;
    class UserEventParticipation;
    class InboxItem;
    class Data;

    using InfoPtr = std::shared_ptr<Info>;
    using CoopDataPtr = std::shared_ptr<CoopData>;
    using UserPtr = std::shared_ptr<User>;

    // The co-op configuration in force; a cold start installs the built-in one.
    static const InfoPtr& info();
    // Installs a configuration (the catalogue's, built from "outmap_coop"):
    // the current record's unlock requirement stays when the new one has
    // none; then the player's co-op settings are asked for.
    static void info(InfoPtr value);

    // The order of member lists: by rank, then by level (higher first), then
    // by uid; negative when user1 comes first.
    static int CompareMembers(const UserPtr& user1, const UserPtr& user2);

    // Empties every co-op cache and table and installs a fresh configuration
    // and membership (the cold start).
    static void ResetStaticParams();

    // --- the house (c2) ---
    // The farm's house, or null while the farm has none (between two scenes).
    static CoopHouseBehaviour* House();
    // The house of the farm on display is unlocked: the house's own mark, or
    // the farm's record of the feature while no house stands.
    static bool m_IsUnlocked();
    // The answer to "Coop/get" has been handled.
    static bool isInfoInited();
    // After the settings answer and on the way back from an adventure: the
    // house shows the membership.
    static void OnUpdateInfo();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // Asks for the player's co-op settings ("Coop/get").
    static void LoadStaticData();
    static void OnLoadStaticData(const engine::JSONNode& answer);
    // Applies "profile"."coop" to the membership.
    static void UpdateProfileData(const engine::JSONNode& answer);
    // What waits for the player on his own farm: invitations without a
    // co-op; in one, the applicants he may take in and his donated goods.
    static int ShieldCount();

    bool isUnlocked() const { return m_IsUnlockedValue; }
    // Stores the unlock and refreshes the house.
    void isUnlocked(bool value);
    void InitializeContent();
    // The logo sign and the shield as the membership (or the visited owner's
    // co-op) says.
    void UpdateHouseState();
    void UpdateCoopIcon();
    void UpdateShieldState();
    void CreateCoopIcon();
    void RemoveCoopIcon();
    void CreateShield();
    void RemoveShield();
    void UpdateAnimationOnUpdateSkeletonAnimator();
    // The house's answer to a tap: the co-op window on the own farm (after a
    // refresh of the co-op for those who take in members), the neighbour's
    // co-op information on a visited one.
    void HandleClick();
    engine::Transform* cachedTransform() const { return m_Transform.Get(); }

    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The templates of the shield and the logo sign (from the house's own
    // template), and where under the house they go.
    engine::JSONNode shieldPrefab;
    engine::JSONNode coopIconPrefab;
    engine::Vector3 shieldPosition{};
    engine::Vector3 coopIconPosition{};
    float coopIconScale = 1.0f;
    engine::Ref<engine::GameObject> messageShield;
    engine::Ref<engine::GameObject> coopIconObject;
    engine::Ref<engine::SpriteRenderer> coopIcon;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine EndRefreshWait();
    bool m_IsUnlockedValue = false;
    // A tap's co-op refresh runs: further taps do nothing.
    bool m_IsRefreshingCoop = false;
    engine::Ref<engine::Transform> m_Transform;
    engine::Subscription m_SkeletonUpdate;

public:

    // --- command lines (c3) ---
    // Opens a co-op command line, stands before each of its fields and
    // closes it. The same ten letters in every client and on the server;
    // no letter repeats, so no two copies overlap and no field runs into the
    // separator after it.
    static constexpr const char* MESSAGE_SEPARATOR = "zqxjvkwpmb";
    static constexpr const char* MESSAGE_SEPARATOR_ARRAY[] = {MESSAGE_SEPARATOR};
    // One pushed chat message read as a possible command line (MessageData.h).
    class MessageData;
    // The parts of a message between separators, empty ones kept.
    static std::vector<std::string> SplitMessage(const std::string& text, const std::string& separator);
    // The line of a command and its fields, in order. A field that happens
    // to spell the separator has its first letter percent-encoded (names
    // are read percent-decoded), so no field splits the line anew.
    static std::string CommandLine(std::string_view command, const std::vector<std::string>& fields);
    // Posts the command's line to the co-op chat ("Coop/chat_send"), as a
    // system line where the command is one. A command the co-op does not
    // know, or the wrong number of fields, is not sent (false).
    // `sent`, when given, runs once the server has answered the line.
    static bool SendCommand(std::string_view command, const std::vector<std::string>& fields,
                            std::function<void()> sent = {});
    // Whether a chat text is the line of a command that goes as a system
    // line: the server relays those as the co-op's own, never as words.
    static bool IsSystemLine(const std::string& text);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams
    // replaces it whole (the nested types keep their own in the same way).
    struct State {
        InfoPtr info;
        std::shared_ptr<Data> data;
        bool isInfoInited = false;
    };
    // A state with the built-in configuration and an empty membership.
    static State FreshState();
    static State state;

public:
    // The player's membership; never null (a cold start installs a record
    // without a co-op).
    static inline std::shared_ptr<Data>& data = state.data;
};

#include "src/coop/team/CoopInfo.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopQuest.h"
#include "src/coop/team/CoopUser.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopMembership.h"
