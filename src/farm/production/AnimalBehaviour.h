#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "src/farm/production/BaseAnimalBehaviour.h"

// An ordinary animal of the store (category "animal"): binds its catalogue
// record, hands the food and statue rules to the common component beside it
// and decides its age, adult while feedings remain, a statue after the last.
class AnimalBehaviour : public engine::Component {
public:
    class Info {
    public:
        virtual ~Info() = default;
        explicit Info(const engine::JSONNode& node);
        Info() = default;

        std::string name_id;
        int lvl = 0;
        std::vector<MainManager::Item> cost_adult;
        BaseAnimalBehaviour::Food food_adult;
        BaseAnimalBehaviour::Statue statue;

        virtual std::string GetNameId() const { return name_id; }
        virtual int GetLvl() const { return lvl; }
        virtual std::vector<MainManager::Item> GetPrice() const { return cost_adult; }
        std::vector<BaseAnimalBehaviour::Food> foods() const { return {food_adult}; }

        // Product item id -> the records whose food drops it.
        static std::map<std::string, std::vector<Info>>& animalProductsDictionary;
    };

    const std::optional<Info>& info() const { return m_Info; }
    void info(const Info& value);
    void data(const BaseAnimalBehaviour::Data& value);
    void SetData(const BaseAnimalBehaviour::Data& value, bool isInit);
    void UpdateAge(bool isAfterCollect);
    void UpdateAge() { UpdateAge(true); }
    int feedsLeft() const;
    void CheckFoodBeforeUpdateTs();
    static void ResetStaticParams() { state = State{}; }

    engine::Ref<BaseAnimalBehaviour> baseAnimalBehaviour;

protected:
    void Awake() override;

private:
    std::optional<Info> m_Info;

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<std::string, std::vector<Info>> animalProductsDictionary;
    };
    static State state;
};
inline AnimalBehaviour::State AnimalBehaviour::state;
inline std::map<std::string, std::vector<AnimalBehaviour::Info>>& AnimalBehaviour::Info::animalProductsDictionary =
    AnimalBehaviour::state.animalProductsDictionary;
