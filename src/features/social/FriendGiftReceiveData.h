#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/core/UserData.h"

namespace engine {
class ObjectTemplate;
}  // namespace engine
class FriendGiftBehaviour;

// One gift a friend sent the player, and the class-level tables of the gifts
// received and of their balloons on the own farm, with the placing of the
// balloons on free tiles beside the farm.
class FriendGiftReceiveData {
public:
    using Ptr = std::shared_ptr<FriendGiftReceiveData>;

    FriendGiftReceiveData() = default;
    explicit FriendGiftReceiveData(const engine::JSONNode& node);
    void UpdateParams(const engine::JSONNode& node);
    void UpdateProgressParams() {}
    void SetTilePosition(int x, int y);
    // Takes the gift once: tells the server when the gift is whole.
    void CollectGift();

    std::string uid;
    std::shared_ptr<MainManager::UserData> user;
    std::optional<MainManager::Item> giftItem;
    bool isCollected = false;
    bool isInited = false;
    engine::Vector2Int tileIndexOnMap{};
    engine::Vector3 positionOnMap{};
    bool isPositionInited = false;

    // Rebuilds the received tables from "profile" -> "gifts" -> "list".
    static void UpdateFromProfile(const engine::JSONNode& answer);
    // A tile for every gift of the latest profile that has none.
    static void GeneratePositions();
    // Replaces the friends' gift objects on the map by one per gift not collected yet.
    static void PlaceGiftObjectsOnMap();
    // Adds balloons for gifts that have none and re-sorts the others.
    static void PlaceNewGiftObjects();
    // The gift balloons stand only on the own farm; a visit takes them away.
    static void RemoveGiftObjectsOnMap();
    static FriendGiftBehaviour* GetFriendGiftGO(const std::string& uid);
    // -1 when a stands further back than b (a larger x + y), 1 when nearer, 0 level.
    static int CompareSortingOrder(const FriendGiftReceiveData& a, const FriendGiftReceiveData& b);

    // Every sender seen since the cold start.
    static const std::map<std::string, Ptr>& receiveUidList() { return state.receiveUidList; }
    // The gifts of the latest profile, in the order their senders first appear.
    static const std::vector<std::pair<std::string, Ptr>>& balloonUidList() { return state.balloonUidList; }
    static const std::map<std::string, engine::Ref<FriendGiftBehaviour>>& mapObjectByUidDict() {
        return state.mapObjectByUidDict;
    }

    static void ResetParams();

private:
    struct State {
        std::map<std::string, Ptr> receiveUidList;
        std::vector<std::pair<std::string, Ptr>> balloonUidList;
        std::map<std::string, engine::Ref<FriendGiftBehaviour>> mapObjectByUidDict;
        // Gifts taken here ("<uid>/<item>"), until a profile stops listing
        // them: a profile older than the take still lists the gift, and must
        // not bring its balloon back for a second take.
        std::set<std::string> taken;
        // Of those, the takes whose answer has not come, with the sender's uid.
        std::map<std::string, std::string> takesUnanswered;
    };
    static State state;

    static std::vector<Ptr> SortedUncollected();
    // One balloon from the template the placing loaded once for all of them.
    static FriendGiftBehaviour* MakeBalloon(const engine::ObjectTemplate& objectTemplate, const Ptr& gift, int order);
    std::string TakenKey() const;
};
inline FriendGiftReceiveData::State FriendGiftReceiveData::state;
