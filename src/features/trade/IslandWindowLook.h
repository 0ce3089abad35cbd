#pragma once

namespace engine {
class Animation;
class Button;
}  // namespace engine
class BaseUIBehaviour;
class IslandKeyListUIBehaviour;
class IslandListUIBehaviour;
class IslandMarketSlotUnlockedUIBehaviour;
class IslandMarketUIBehaviour;
class IslandTreasureCollectionRewardUIBehaviour;
class IslandTreasureCollectionUIBehaviour;

// The island windows' built-in bodies, what the scene's author gives each
// window when its references are not set: the market's slots under the
// island's picture, the key exchange's island tabs over its offers, the
// chart of the six islands with their chains, and the collection's five
// items over its reward.
class IslandWindowLook {
public:
    static constexpr int kMarketRows = 3;
    static constexpr int kKeyListRows = 2;
    static constexpr int kCollectionRows = 5;
    static constexpr int kCollectionParts = 4;
    static constexpr const char* kCollectionAttentionClip = "island_collection_attention";

    static void BuildMarket(IslandMarketUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildSlotUnlocked(IslandMarketSlotUnlockedUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildKeyList(IslandKeyListUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildList(IslandListUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildCollection(IslandTreasureCollectionUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildCollectionReward(IslandTreasureCollectionRewardUIBehaviour& owner, BaseUIBehaviour& window);
    // The HUD collection button's call for attention, added on first use.
    static engine::Animation* CollectionButtonAttention(engine::Button& button);
};
