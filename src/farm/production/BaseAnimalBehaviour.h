#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "src/farm/production/AnimalAge.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"

// The farm's animals (production and farming): the age of a name id, the
// map-item record, the cycle state and the level-up speed-up of a running
// cycle. Feeding, producing and collecting come with the subsystem.
class BaseAnimalBehaviour : public engine::Component, public MapObjectsManager::ISpeedUpByLvlUp {
public:
    using Age = AnimalAge;
    // Where the animal is in its cycle: waiting for food, eating, producing,
    // waiting to be collected, giving its product.
    enum class State { Idle, Eat, Produce, Ready, Output };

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

    // "adult", "stone", or "none" for a young animal.
    static std::string AgeToString(Age age);
    // The name id with "_" and the age's name appended; a young animal's is unchanged.
    static std::string FullNameId(std::string_view name_id, Age age);

    // Adult when the name id ends with the adult suffix.
    static Age GetAge(std::string_view name_id) {
        return name_id.size() >= ADULT_SUFFIX.size() && name_id.substr(name_id.size() - ADULT_SUFFIX.size()) == ADULT_SUFFIX
                   ? Age::Adult
                   : Age::Baby;
    }

    // The animal's id without its age suffix.
    static std::string NameId(std::string_view name_id) {
        return std::string(GetAge(name_id) == Age::Adult ? name_id.substr(0, name_id.size() - ADULT_SUFFIX.size())
                                                         : name_id);
    }

    const Data& data() const { return m_Data; }
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const Data& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const Data& record, bool isInit);

    State state = State::Idle;
    Age age = Age::Baby;
    // A request about the animal is on its way.
    bool isWaitResponse = false;

    // Seconds left of the running cycle, never below 0.
    double leftTime() const;
    // A cycle is eating or producing with time left, and nothing waits for an answer.
    bool canSpeedUp() const;
    // The cycle was started at level 1 or more, below the player's level.
    bool speedUpByLvlUp() const;
    // Ends the running cycle now when it may be sped up and was started at a
    // lower level; the next collect tells the server so.
    bool TrySpeedUpByLvlUp() override;

    // Ends the eating or output animation.
    void ResetAnimationEat();

protected:
    Data m_Data;
};
