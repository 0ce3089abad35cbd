#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

// Friends' help on the player's objects (social and visiting); only the
// configuration the requests read exists until built.
class HelpUIBehaviour {
public:
    // Configuration section "help".
    class Info {
    public:
        bool getThankTree = false;  // "get_envelope_tree"
        bool sendThankTree = false;  // "send_envelope_tree"
        bool getThankShip = false;  // "get_envelope_ship"

        static void InitConfig(const engine::JSONNode& help);
    };

    // One pending help on the player's object: which object (server id and
    // client map id), the help's key, whose help, and whether it chops a tree.
    class Data {
    public:
        std::string server_id;
        std::string key;
        std::uint64_t map_id = 0;
        bool isChopTree = false;
        std::string uid;

        // From an object of "friend_help" ("object_id", "key", "uid") or a
        // tree of the map ("id", "help" the helping player).
        Data(const engine::JSONNode& node, bool isTree);
        // The records of the array's objects with a non-empty "object_id".
        static std::vector<Data> ParseArray(const engine::JSONNode& node);
        // The trees of the map objects ("sname" beginning with "tree_") whose
        // "help" is set and not "1".
        static std::vector<Data> ParseToFindTreeHelp(const engine::JSONNode& node);
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Info> info;
    };
    static State state;

public:
    // Null until the configuration is loaded.
    static inline std::shared_ptr<Info>& info = state.info;

    static void ResetStaticParams() { state = State{}; }
};
inline HelpUIBehaviour::State HelpUIBehaviour::state;
