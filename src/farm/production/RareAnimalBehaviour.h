#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "src/farm/production/BaseAnimalBehaviour.h"

// A rare animal kept in an animal house (category "rareanimal"): as an
// ordinary animal, with chance drops and a price in several items.
class RareAnimalBehaviour : public engine::Component {
public:
    class Info {
    public:
        virtual ~Info() = default;
        explicit Info(const engine::JSONNode& node);
        Info() = default;

        std::string name_id;
        int lvl = 0;
        std::vector<MainManager::Item> cost;
        BaseAnimalBehaviour::Food food;
        BaseAnimalBehaviour::Statue statue;

        virtual std::string GetNameId() const { return name_id; }
        virtual int GetLvl() const { return lvl; }
        virtual std::vector<MainManager::Item> GetPrice() const { return cost; }

        static std::map<std::string, std::vector<Info>>& animalProductsDictionary;
    };

    const std::optional<Info>& info() const { return m_Info; }
    void info(const Info& value);
    void data(const BaseAnimalBehaviour::Data& value);
    void SetData(const BaseAnimalBehaviour::Data& value, bool isInit);
    void UpdateAge(bool isAfterCollect);
    void UpdateAge() { UpdateAge(true); }
    int feedsLeft() const;
    // The common component on the same object, looked up on first use.
    BaseAnimalBehaviour* baseAnimalBehaviour();
    static void ResetStaticParams() { state = State{}; }

protected:
    void Awake() override;

private:
    std::optional<Info> m_Info;
    engine::Ref<BaseAnimalBehaviour> m_BaseAnimalBehaviour;

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<std::string, std::vector<Info>> animalProductsDictionary;
    };
    static State state;
};
inline RareAnimalBehaviour::State RareAnimalBehaviour::state;
inline std::map<std::string, std::vector<RareAnimalBehaviour::Info>>& RareAnimalBehaviour::Info::animalProductsDictionary =
    RareAnimalBehaviour::state.animalProductsDictionary;
