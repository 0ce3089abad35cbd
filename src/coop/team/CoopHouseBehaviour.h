#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"

// The co-op house on the farm and the cached co-op model (co-op team). The
// model and its commands come with the co-op subsystem; today the membership
// is a record with its id, and the co-op commands that arrive over the socket
// are recorded on the player's current co-op.
class CoopHouseBehaviour : public engine::Component {
public:
    class CoopData {
    public:
        std::string id;
        // The chat objects read as co-op commands, in arrival order.
        std::vector<engine::JSONNode> receivedCommands;

        // Reads the chat objects of a JSON object or array as co-op commands
        // of the player's current co-op; nothing when the player is in none.
        static void OnGetChatMessage(const engine::JSONNode& json);
        // The same for each held text that begins with "[" or "{".
        static void OnGetDeferredSocketMessage(const std::vector<std::string>& texts);
    };

    class Data {
    public:
        // The player's current co-op, or null when the player is in none.
        static inline std::shared_ptr<CoopData> CurrentCoop;
    };

    static void ResetStaticParams() { Data::CurrentCoop.reset(); }
};
