#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The co-op house on the farm and the cached co-op model (co-op team). The
// model and its commands come with the co-op subsystem; today the membership
// is the player's current co-op with its id and member list, and the co-op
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

    // A member of a co-op.
    class User {
    public:
        std::string uid;

        // The co-op user registry gets an entry for the uid; a positive level
        // is written into the cached record of that uid.
        static void SetUserLevel(const std::string& uid, int level);
    };

    class CoopData {
    public:
        std::string id;
        std::vector<User> memberList;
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
    class CoopUser {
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
