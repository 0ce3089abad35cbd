#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/api/WWWManager.h"

class PlantBehaviour;

// A field on the farm (production and farming): it holds at most one crop,
// plants it, lets it grow on the server clock, harvests it into flying drops
// and hands the harvest to the request facade, which sends every field of
// one swipe as one command.
class FieldBehaviour : public engine::Component, public MapObjectsManager::ISpeedUpByLvlUp {
public:
    // A field's map item: "seed_sname", "ts", "rdrop", "tdrop", "plvl".
    struct Data {
        MapObjectBehaviour::Data tile;
        // The crop's client name id; empty on an empty field.
        std::string plant_name_id;
        // Server time at which the crop is grown.
        double ts = 0;
        // The extra item the harvest yields besides the crop; empty for none.
        std::string rm;
        std::string tdrop;
        int plvl = 0;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id);
    };

    // The outline a pressed crop gives its field.
    static constexpr engine::Color SELECTION_COLOR_RADIAL{1.f, 1.f, 1.f, 1.f};

    // The field with that map id takes the drops the server rolled for its
    // plant; false without such a field or crop.
    static bool SetPlantDrops(std::uint64_t map_id, const std::string& rm, const std::string& tdrop);

    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    // The growing crop, none on an empty field.
    engine::Ref<PlantBehaviour> plant;
    // The template the crop is made from.
    std::string plantPrefab = "plant";

    bool canPlant() const { return !plant; }
    // A crop that is not grown yet.
    bool canSpeedUp() const;
    bool canHarvest() const;
    // The crop's harvest list; none on an empty field.
    std::optional<std::vector<MainManager::Item>> drops();

    // Puts a crop on the field; a name the catalogue does not know leaves it
    // empty. The map passes isPlaceObjects: no planting effect and no sound.
    void Plant(const std::string& name_id, double ts, const std::string& rm, const std::string& tdrop, int plvl,
               bool isPlaceObjects);
    // Harvests a grown crop: the drops fly, the field is empty at once and
    // the harvest waits for the end of the swipe (a help record sends it now).
    void Collect(const std::optional<WWWManager::HelpData>& data);
    // The crop is grown at once and the server told; the price is settled.
    void SpeedUp(const std::optional<WWWManager::HelpData>& data);
    bool TrySpeedUpByLvlUp() override;
    // Takes the crop off without harvest.
    void RemovePlant();
    // The radial menu's press moved to or from this field's crop.
    void UpdateSelection();

    // The record, refreshed from the placement and the crop.
    Data data() const;
    // A new object takes its map record: registered, placed, its crop planted.
    void data(const Data& record);
    // Re-applies a record to a placed object at a map refresh.
    void SetData(const Data& record, bool isInit);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlantRecorded(const Data& record);
    MapObjectBehaviour* MapObject();
    void OnSortingLayer();

    Data m_Data;
    bool m_HasData = false;
    engine::Ref<engine::GameObject> m_PlantObject;
    engine::Subscription m_MouseEnter;
    engine::Subscription m_SortingLayer;
};
