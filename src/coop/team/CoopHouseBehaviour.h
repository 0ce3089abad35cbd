#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"

// The co-op house on the farm and the cached co-op model (co-op team). The
// model and its commands come with the co-op subsystem; today the membership
// is the player's current co-op with its id and member list, and the co-op
// commands that arrive over the socket are recorded on that co-op.
class CoopHouseBehaviour : public engine::Component {
public:
    // A member of a co-op.
    class User {
    public:
        std::string uid;
    };

    class CoopData {
    public:
        std::string id;
        std::vector<User> memberList;
        // The chat objects read as co-op commands, in arrival order.
        std::vector<engine::JSONNode> receivedCommands;

        bool HasMember(std::string_view uid) const;

        // Reads the chat objects of a JSON object or array as co-op commands
        // of the player's current co-op; nothing when the player is in none.
        static void OnGetChatMessage(const engine::JSONNode& json);
        // The same for each held text that begins with "[" or "{".
        static void OnGetDeferredSocketMessage(const std::vector<std::string>& texts);
    };

    // The player's membership.
    class Data {
    public:
        bool HasCoop = false;
        // The player's current co-op, or null when the player is in none.
        std::shared_ptr<CoopData> CurrentCoop;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Data> data;
    };
    static State state;

public:
    // Null until the player's co-op state is known.
    static inline std::shared_ptr<Data>& data = state.data;

    // The player's current co-op: null without membership data, without a
    // co-op or without a current one.
    static std::shared_ptr<CoopData> CurrentCoop();
    // Makes `coop` the player's current co-op (null: the player leaves it).
    static void SetCurrentCoop(std::shared_ptr<CoopData> coop);

    static void ResetStaticParams() { state = State{}; }
};
