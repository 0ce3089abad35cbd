#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/NameIdInterfaces.h"
#include "src/core/Range.h"
#include "src/core/Resource.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/IMapObjectSpeedupByAd.h"
#include "src/net/api/WWWManager.h"

namespace engine {
class Animation;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class CutDownBehaviour;
class FruitBehaviour;

// A fruit tree on the farm. It carries one fruit at a time; each harvest
// flies the fruit and experience out and starts the next fruit, until the
// tree has given its number of harvests. Then it withers and stays until it
// is chopped with the axe, or by a friend on a visit once the player asked
// for help. Its pictures are named after it: "_1" the tree, "_2" the blossom
// while the fruit grows, "_3" the ripe fruit, "_4" the withered tree.
class TreeBehaviour : public engine::Component,
                      public MapObjectsManager::ISpeedUpByLvlUp,
                      public IMapObjectSpeedupByAd {
public:
    // A tree kind of the shop's catalogue (rows of type "trees").
    struct Info : public MainManager::INameId, public MainManager::ILvl, public MainManager::IPrice {
        std::string name_id;
        int lvl = 0;
        std::vector<MainManager::Item> cost;
        // Harvests a tree gives before it withers.
        int harvests = 0;
        // Seconds one fruit grows, before time factors.
        int time = 0;
        int xp = 0;
        // The fruit: at most one resource, with its interval in harvests.
        std::vector<MainManager::Resource> drop_resources;
        int chop_xp = 0;
        // Always one: the wood a chopped tree gives.
        std::vector<MainManager::Resource> chop_resources;
        MainManager::Range market;
        std::vector<MainManager::Item> instant;
        std::vector<int> increase_limit_lvls;

        Info() = default;
        explicit Info(const engine::JSONNode& node);
        std::string GetNameId() const override { return name_id; }
        int GetLvl() const override { return lvl; }
        std::vector<MainManager::Item> GetPrice() const override { return cost; }
    };

    // A tree's map item: "sub" (harvests taken), "ts" (the fruit is ripe
    // then), "plvl", "help" ("1": help asked; another non-empty value: the
    // friend who chopped it for the player).
    struct Data {
        MapObjectBehaviour::Data tile;
        int harvests = 0;
        double ts = 0;
        int plvl = 0;
        bool help = false;
        std::optional<std::string> helperUid;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id);
    };

    static constexpr const char* ANIMATION_WIND_NAME = "plant_wind_animation";
    // Names of the parts the tree makes under its object.
    static constexpr const char* NORMAL_TREE_NAME = "NormalTree";
    static constexpr const char* WITHERED_TREE_NAME = "WitheredTree";
    static constexpr const char* HELP_SHIELD_NAME = "HelpShield";
    static constexpr const char* TREE_WIND_NAME = "TreeWind";

    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    // Harvests taken from this tree.
    int harvests = 0;
    // The friend who chopped this withered tree for the player, waiting to
    // be accepted; empty for none.
    std::string helperUid;
    // When this tree was last harvested, server seconds.
    double lastCollectedTime = -1;
    std::string blossomSpriteName;
    std::string witheredSpriteName;

    // The parts made under the tree's object.
    engine::Ref<engine::GameObject> normalTree;
    engine::Ref<engine::SpriteRenderer> normalTreeSprite;
    engine::Ref<engine::GameObject> treeWind;
    engine::Ref<engine::Animation> treeWindAnimation;
    engine::Ref<engine::GameObject> witheredTree;
    engine::Ref<engine::SpriteRenderer> witheredTreeSprite;
    engine::Ref<engine::GameObject> helpShield;
    engine::Ref<CutDownBehaviour> cutDownBehaviour;
    // The growing or ripe fruit; none while nothing grows.
    engine::Ref<FruitBehaviour> fruit;
    // The help shield shows.
    bool isHelpActive = false;

    const Info& info() const { return m_Info; }
    // Binds the kind: name id, pictures, collider, removal.
    void info(const Info& value);

    // A tree's record as a snapshot takes it: the fruit's ripe time, no level.
    Data data() const;
    // A new object takes its map record.
    void data(const Data& record);
    // Re-applies a record to a placed object; a visited farm's ripe times
    // are kept as they are.
    void SetData(const Data& record, bool isInit);

    bool help() const { return m_Help; }
    // Marks or unmarks the request for chop help; the shield follows.
    void help(bool value);

    bool canBlossom() const { return harvests < m_Info.harvests; }
    bool canHarvest() const;
    bool isWithered() const { return !canBlossom() && !canHarvest(); }
    bool canChop() const;
    bool canSpeedUp() const;
    int blossomsLeft() const { return m_Info.harvests > harvests ? m_Info.harvests - harvests : 0; }
    // What the next harvest gives.
    std::vector<MainManager::Item> drops() const;

    // One harvest per tree and touch; a friend's help is sent at once.
    void Collect(const std::optional<WWWManager::HelpData>& data);
    // Ripens the fruit for rubies.
    void SpeedUp(const std::optional<WWWManager::HelpData>& data);
    // Flies the wood, tells the server and fells the tree.
    void Chop(const std::optional<WWWManager::HelpBubble>& data, bool isTutorial);
    // Shown while help is asked, the tree is not pressed in the radial menu,
    // not being removed, and the farm shown is the own one or a friend's.
    void UpdateShield();

    bool TrySpeedUpByLvlUp() override;
    void SpeedupByVideo() override;
    std::string GetMapObjectNameId() override;

    static void ResetStaticParams() { state = State{}; }
    static bool isTreeWitheredChopTutorialOnShow() { return state.isTreeWitheredChopTutorialOnShow; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CheckState(double ts, int plvl);
    void Plant(double ts, int plvl);
    void SetGrownTree();
    void RemoveGrownTree();
    void ChangeGrownToBlossom();
    void ChangeNormalToWithered(bool isAfterCollect);
    void CreateNormalTree();
    void CreateWitheredTree();
    void CheckStartTreeWitheredChopTutorial(bool isAfterCollect);
    void OnMouseEnterAction();
    void OnAnimationEnded();
    void OnRemove();
    void FollowDepth(bool follow);
    int BaseSortingOrder() const;
    engine::SpriteRenderer* BaseSprite() const;
    float PictureZ() const;
    engine::GameObject* Holder() const;

    Info m_Info;
    bool m_Help = false;
    bool m_HasInfo = false;
    engine::Subscription m_HoverSubscription;
    engine::Subscription m_RemoveSubscription;
    engine::Subscription m_LocalZSubscription;

    struct State {
        bool isTreeWitheredChopTutorialOnShow = false;
    };
    static State state;
};
inline TreeBehaviour::State TreeBehaviour::state;
