#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"

#include "src/net/local/LocalOrderDesk.h"
#include "src/net/local/LocalPlayerInventory.h"
#include "src/net/local/LocalPlayerMap.h"
#include "src/net/local/LocalPlayerProfile.h"
#include "src/net/local/LocalQuests.h"
#include "src/net/local/LocalRecipes.h"
#include "src/net/local/LocalShop.h"

// The local answer server: a copy of the player's state that frequent farm
// actions are answered from first, in the server's own answer shape. It owns
// the parts of the copy, the change operations every handler uses, and the
// router from a signed request URL to the handler of its command. The
// component on the farm scene carries no state of its own.
class LocalServer : public engine::Component {
public:
    using Params = std::map<std::string, std::string>;
    // A local answer handler: request parameters to the server's answer shape.
    using Handler = engine::JSONNode (*)(const Params&);
    // The handler of a request's command and the parameters it is given.
    struct Routed {
        Handler handler = nullptr;
        Params params;
    };

    // Creates the parts of the local copy that do not exist yet; idempotent.
    static void init();
    // The scene's component; forgotten when the active scene changes.
    static LocalServer* Singleton();
    // The local copy of the player's state from a re-synchronisation's main answer.
    static void UpdateDataFromSync(const engine::JSONNode& answer);
    static bool inited() { return player != nullptr; }
    // The storage mirror has taken a full snapshot: storage reads may be answered locally.
    static bool inventoryInited() { return inventory && inventory->inited; }

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int orderDeskSpeedUpCost = 3;
        int updateReward = 20;
        std::shared_ptr<LocalPlayerProfile> player;
        std::shared_ptr<LocalPlayerMap> map;
        std::shared_ptr<LocalPlayerInventory> inventory;
        std::shared_ptr<LocalRecipes> recipes;
        std::shared_ptr<LocalOrderDesk> orders;
        std::shared_ptr<LocalQuests> questEngine;
        std::shared_ptr<LocalShop> shop;
        std::optional<std::map<std::string, int>> locations_unlock_conf;
    };
    static State state;
    // Kept across cold starts: the scene-change handler is registered once per run.
    struct SingletonState {
        bool isSingletonSet = false;
        engine::Ref<LocalServer> m_Singleton;
        engine::Subscription sceneChanged;
    };
    static SingletonState singletonState;

public:
    static inline bool& isSingletonSet = singletonState.isSingletonSet;
    static inline engine::Ref<LocalServer>& m_Singleton = singletonState.m_Singleton;
    static inline int& orderDeskSpeedUpCost = state.orderDeskSpeedUpCost;
    static inline int& updateReward = state.updateReward;
    // The parts of the local copy; null until init or the first routing.
    static inline std::shared_ptr<LocalPlayerProfile>& player = state.player;
    static inline std::shared_ptr<LocalPlayerMap>& map = state.map;
    static inline std::shared_ptr<LocalPlayerInventory>& inventory = state.inventory;
    static inline std::shared_ptr<LocalRecipes>& recipes = state.recipes;
    static inline std::shared_ptr<LocalOrderDesk>& orders = state.orders;
    static inline std::shared_ptr<LocalQuests>& questEngine = state.questEngine;
    static inline std::shared_ptr<LocalShop>& shop = state.shop;
    // Unlock costs; "mine_cost" from the first routing on.
    static inline std::optional<std::map<std::string, int>>& locations_unlock_conf = state.locations_unlock_conf;

    // The local answer to a signed request URL: the handler's answer of its
    // command completed by the sections every answer carries. None when the
    // command's handler is not in the client: the request then has no local
    // answer and is answered by the server alone.
    static std::optional<engine::JSONNode> Router(const std::string& url);
    // The request parameters of a signed URL's query: the first value of a
    // key wins, nothing is unescaped.
    static Params ParseQuery(const std::string& url);
    // The handler of a signed URL's command, none for a command answered by
    // the common sections alone; the "Animals" commands get their object's "id".
    static Routed Route(const std::string& url);
    static engine::JSONNode getProfile();

    // Change operations on the copy only (never the profile or the storages);
    // each gives the new value.
    static int changePlayerCoins(int coins);
    static int changePlayerRubies(int ruby);
    static int changePlayerPetTokens(int pet_token);
    // Experience; reaching the level's cap raises the level by one and keeps
    // the excess. A cap of 0 or less never levels up.
    static int changePlayerXP(int xp);
    static int changePlayerLevel(int level);
    // "coins", "ruby", "exp" and "pet_token" to the wallet, any other name to the storage.
    static int changeResources(const std::string& name, int count);
    static void changePlayerAbilities(const std::string& ability, int value);
    // Points of a running event: the balloon seller's competition and task
    // event, the postman's competition, or the season event's counter
    // dropFieldName; any other event name changes nothing.
    static void changeEventPointsChange(const std::string& eventName, const std::string& dropFieldName, int count);

    static int getPlayerLevel();
    static int getPlayerXP();
    static int getPlayerCoins();
    static int getPlayerRubies();
    // The server clock in whole seconds.
    static int getCurrentTimestamp();
    // Rubies to buy one unit outright: the ruby entry among the first three
    // of its instant price, 0 without one.
    static int getInstantPrice(const std::string& sname);
    static int getEventPointsPerOrder(const std::string& /*eventName*/) { return 1; }

    // A quest-relevant event of the answer being computed.
    static void addEvent(const std::string& target, const std::string& action, int count);
    // Achievements are not mirrored: nothing is recorded, and the caller
    // gets an empty table of its own value type.
    template <typename V = int>
    static std::map<std::string, V> addAchievementEvent(const std::string& /*target*/, const std::string& /*action*/,
                                                        int /*count*/) {
        return {};
    }

    static void ResetStaticParams();
};
