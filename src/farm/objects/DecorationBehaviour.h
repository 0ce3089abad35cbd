#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/farm/map/MapObjectBehaviour.h"

namespace engine {
class SpriteRenderer;
}

// A decoration on the farm: bought for looks, it may speed crops, trees or
// animals up while it stands. Its map-item record and its catalogue record
// are shared by the fences, limited-life decorations and gift chests. A few
// decorations tilt their shadow; the campfire carries a fire.
class DecorationBehaviour : public engine::Component {
public:
    // What a decoration speeds up while it stands on the farm.
    enum class AbilityType { None = 0, SpeedGrowPlant = 1, SpeedGrowTree = 2, SpeedGrowAnimal = 3 };

    // A decoration's map item: "build_ts".
    struct Data {
        MapObjectBehaviour::Data tile;
        double build_ts = 0;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id);
    };

    // One catalogue decoration (the catalogue's "decorations").
    struct Info {
        std::string name_id;
        int lvl = 0;
        AbilityType ability = AbilityType::None;
        // Percent by which each placed one shortens the growing time.
        float abilityValue = 0;
        std::string abilityDescription{};
        // The ability's text and, for a limited life, its length in days.
        std::string fullAbilityDescription{};
        // Seconds a placed one lives; 0 for ever.
        double lifeTime = 0;
        int xp = 0;
        std::optional<std::vector<MainManager::Item>> cost;

        std::string GetNameId() const { return name_id; }
        int GetLvl() const { return lvl; }
        std::vector<MainManager::Item> GetPrice() const { return cost.value_or(std::vector<MainManager::Item>{}); }

        // A catalogue row; a decoration with an ability is registered under it.
        static Info FromJson(const engine::JSONNode& node);
        static AbilityType AbilityOf(std::string_view text);
    };

    static constexpr std::array<std::string_view, 5> DECORATION_ANGLE_LEFT_LIST = {
        "decoration_bench", "decoration_bench_with_arch", "decoration_rose_arch", "decoration_daisy_arch",
        "decoration_three_barrels"};
    static constexpr std::array<std::string_view, 4> DECORATION_ANGLE_RIGHT_LIST = {
        "decoration_hammock", "decoration_wheelbarrow_with_flowers", "decoration_log_flowerbed",
        "decoration_box_with_vegetables"};
    static constexpr std::string_view NAME_ID_CAMPFIRE = "decoration_campfire";

    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    // The fire a template may carry; shown while the decoration stands still.
    engine::Ref<engine::SpriteRenderer> m_FireSpriteRenderer;

    const Info& info() const { return m_Info; }
    // Binds the catalogue record: name id, and (fences draw themselves) the
    // picture at the footprint's centre, its animations, collider and shadow.
    void info(const Info& value);

    // The record with the tile the object stands on now.
    Data data() const;
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const Data& record, bool isInit);
    // The loader's hand-over: the object's most specific decoration kind
    // (limited life, gift chest, plain) takes the record. False when the
    // object carries none of them.
    static bool GiveRecord(MapObjectBehaviour& created, const Data& record);

    // Shapes the shadow of the decorations that stand at an angle.
    void CheckShadowDimensions();
    void UpdateFire(bool moving);

    static void AddSnameWithAbility(AbilityType type, const std::string& sname);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<AbilityType, std::vector<std::string>> dictionaryMapObjectsWithAbility;
    };
    static State state;

public:
    // Per ability, the name ids of the catalogue decorations that have it.
    static inline std::map<AbilityType, std::vector<std::string>>& dictionaryMapObjectsWithAbility =
        state.dictionaryMapObjectsWithAbility;

    static void ResetStaticParams() { state = State{}; }

protected:
    void Awake() override;
    void Start() override;

    Data m_Data;
    Info m_Info;
};
inline DecorationBehaviour::State DecorationBehaviour::state;
