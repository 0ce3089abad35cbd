#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "src/farm/map/MapObjectBehaviour.h"

// The farm's animals (production and farming); only the age of a name id
// exists until built.
class BaseAnimalBehaviour : public engine::Component {
public:
    enum class Age { Baby, Adult };

    // An animal's map item: "sub", "ts", "plvl", "collected", "rand".
    struct Data {
        MapObjectBehaviour::Data tile;
        int sub = 0;
        double ts = 0;
        int plvl = 0;
        int collected = 0;
        int rand = 0;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id);
    };

    // The animals that give the product (the animals' product dictionary),
    // empty for anything no animal gives.
    static std::vector<std::string> GetAnimalsByProduct(std::string_view productId);
    // The same for the rare animals.
    static std::vector<std::string> GetRareAnimalsByProduct(std::string_view productId);

    static constexpr std::string_view ADULT_SUFFIX = "_adult";

    // Adult when the name id ends with the adult suffix.
    static Age GetAge(std::string_view name_id) {
        return name_id.size() >= ADULT_SUFFIX.size() && name_id.substr(name_id.size() - ADULT_SUFFIX.size()) == ADULT_SUFFIX
                   ? Age::Adult
                   : Age::Baby;
    }

    const Data& data() const { return m_Data; }
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const Data& record, bool isInit);

    // Ends the eating or output animation.
    void ResetAnimationEat();

protected:
    Data m_Data;
};
