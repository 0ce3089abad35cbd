#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Animator.h"
#include "src/core/Item.h"
#include "src/core/NameIdInterfaces.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/production/ProductionBehaviourInfo.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// A building that produces by itself: no recipe, no ingredients. Whenever
// its production time has passed a product bubble (the shield) shows over it
// and a tap collects. The server keeps the production clock; the building
// only shows it and asks for each collection. A building with a lifetime is
// announced, sold back and taken off the map when its life runs out.
class AutoBuildingBehaviour : public engine::Component {
public:
    // An automatic building's map item: "ts", "build_ts".
    struct Data {
        MapObjectBehaviour::Data tile;
        double ts = 0;
        double build_ts = 0;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id)
            : tile(item, map_id), ts(item["ts"].AsDouble()), build_ts(item["build_ts"].AsDouble()) {}
    };

    // The catalogue's record of an automatic building.
    class Info : public MainManager::INameId {
    private:
        // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
        struct State {
            std::vector<std::string> serverNameList;
        };
        static State state;

    public:
        Info() = default;
        // A shop row of type "buildings" of an automatic sub-category.
        explicit Info(const engine::JSONNode& row);

        std::string name_id;
        // Seconds the building stays after it was built; 0: for ever.
        double lifeTime = 0;
        // What one collection yields; "xp" is experience.
        std::vector<MainManager::Item> productItems;
        // The one product a building without a list names; the server's
        // answer says what a collection gave.
        std::optional<MainManager::Item> productItem;
        int productionTime = 0;
        // The price steps, one per copy: the k-th copy may stand from the
        // level of the k-th step.
        std::vector<ProductionBehaviour::Costs> costs;

        std::string GetNameId() const override { return name_id; }

        // Server ids of the automatic buildings; the id forms tell them from
        // production buildings by it.
        static inline std::vector<std::string>& serverNameList = state.serverNameList;
        // The shop rows that are automatic buildings.
        static bool IsAutoBuildingRow(const engine::JSONNode& row);

        static void ResetStaticParams() { state = State{}; }
    };

    // --- class-level configuration -------------------------------------------
    static void ResetStaticParams();
    // Reads the offer buildings and the shield offsets of the game
    // configuration; first entries win.
    static void UpdateMapObjectsFromOfferList(const engine::JSONNode& settings);

    // --- catalogue and map record ----------------------------------------------
    const Info& info() const { return m_Info; }
    // Binds the definition as the map creates the building.
    void info(const Info& value);
    // The record as it stands: the tile, the current product's ready time
    // and the build time.
    Data data() const;
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced. A record the server sent settles any collection the
    // client still waited for.
    void SetData(const Data& record, bool isInit);
    // The purchase's answer ("Product"): built and producing from the
    // server's times; a building of limited life lives it from now on.
    void OnBought(const engine::JSONNode& product);

    // --- production and collection -----------------------------------------------
    // Not being moved, nothing under way, a product set and finished, and the
    // own farm shown.
    bool canCollect() const;
    bool collecting() const { return m_Collecting; }
    // Asks the server for the product (when the storages have room).
    void Collect();
    // The server's answer to a collection.
    void OnCollect(const engine::JSONNode& answer);
    // The collection was refused, failed or lost: another may start.
    void OnCollectFailed();
    // What one collection flies: experience and items.
    struct Yield {
        int exp = 0;
        std::vector<MainManager::Item> items;
    };
    Yield YieldOf(const engine::JSONNode& answer) const;

    // Sells the building and takes it off the map; the notice's hiding runs it.
    void OnRemove();
    // Places the shield over the picture once it is there; false while it waits.
    bool InitShieldPosition();
    // The icon the shield shows: what a collection of the kind yields.
    static std::string ShieldIconId(const Info& info);

    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    engine::Ref<engine::GameObject> shield;

    // Server seconds.
    double build_ts = 0;
    double produceTs = 0;
    double removeTs = 0;
    // Seconds left, never below 0; refreshed every frame.
    double produceLeftTime = 0;
    double removeLeftTime = 0;

    bool m_Collecting = false;
    bool m_Removing = false;
    bool m_IsShieldPositionInited = false;
    // Real seconds at which the collection under way was asked for.
    double m_CollectingSince = 0;

    static constexpr int kDialogFontSize = 40;
    static constexpr const char* SHIELD_NAME = "Shield";
    static constexpr const char* SHIELD_PICTURE = "shield";
    // How much of the bubble's width its icon takes.
    static constexpr float kShieldIconShare = 0.7f;
    static constexpr float kShieldIconDepth = 0.01f;
    // A collection no answer settles within this many real seconds is taken
    // as lost (the request manager has given up on it by then).
    static constexpr double kCollectWaitSeconds = 120;
    static inline const int animatorProduceB_ID = engine::Animator::StringToHash("produceB");

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<std::string> mapObjectsFromOfferList;
        std::map<std::string, engine::Vector3> shieldOffsetPositionDict;
    };
    static State state;

public:
    static inline std::vector<std::string>& mapObjectsFromOfferList = state.mapObjectsFromOfferList;
    static inline std::map<std::string, engine::Vector3>& shieldOffsetPositionDict = state.shieldOffsetPositionDict;

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyRecord(const Data& record);
    void ShowEndOfLifeNotice();
    void UpdateShield();
    void MakeShield();
    void LayShieldOverTheFarm();
    std::vector<engine::SpriteRenderer*> ShieldSprites() const;
    void FitShieldIcon(engine::SpriteRenderer& icon) const;
    const std::string& NameId() const;

    Data m_Data;
    Info m_Info;
    engine::Subscription m_Rotation;
    engine::Subscription m_SortingLayer;
};
inline AutoBuildingBehaviour::Info::State AutoBuildingBehaviour::Info::state;
inline AutoBuildingBehaviour::State AutoBuildingBehaviour::state;
