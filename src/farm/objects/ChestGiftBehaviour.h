#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/farm/objects/DecorationBehaviour.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace engine

// A gift chest: placed like a decoration, opened once with a tap. Its
// contents come from its catalogue record, or from the server's answer when
// the record holds none, fly out in a circle, and the chest goes.
class ChestGiftBehaviour : public engine::Component {
public:
    // A catalogue gift chest: a decoration's record and what it holds.
    struct Info : DecorationBehaviour::Info {
        std::vector<MainManager::Item> productItems{};

        static Info FromJson(const engine::JSONNode& node);
    };

    // The timings of the opening ("chest_gifts" of the game settings).
    struct Config {
        bool dropShowText = false;
        float dropRadius = 6.f;
        float dropQueueOrderDelay = 0.15f;
        float dropQueueEndDelay = 2.f;
        float removeChestStartDelay = 0.5f;
        float removeChestEndDelay = 1.f;

        // Each key present replaces its field; the others keep theirs.
        void UpdateParams(const engine::JSONNode& node);
    };

    struct ChestConfig {
        std::string sname;
        engine::Vector3 startDropOffset{0.2f, 0.8f, 0.f};
        std::string closeSpriteName;
        std::string openSpriteName;
    };

    static constexpr const char* OPEN_TRIGGER = "open";
    static constexpr const char* GRASS_NAME = "Grass";

    engine::Ref<DecorationBehaviour> decorationBehaviour;
    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    engine::Ref<engine::Animator> animator;
    // The grass under the chest, hidden while the chest is moved.
    engine::Ref<engine::SpriteRenderer> grassSR;
    engine::Vector3 startDropOffset{0.2f, 0.8f, 0.f};
    std::shared_ptr<const engine::Sprite> openSprite;
    double lastClickTime = 0;
    std::vector<MainManager::Item> drop;
    int dropExp = 0;
    // The chest is being opened; the farm's snapshot leaves it out.
    bool isOnRemove = false;
    bool hasRemoveProcess() const { return m_RemoveProcess; }

    const Info& info() const { return m_Info; }
    void info(const Info& value);
    DecorationBehaviour::Data data() const;
    void data(const DecorationBehaviour::Data& record);

    // Sends the opening, unless an earlier one may still be on its way or
    // the chest is already going.
    void Open();
    void OpenHandler(const engine::JSONNode& answer);

    // Reads the settings' "chest_gifts" on every settings load.
    static void InitConfig(const engine::JSONNode& chestGifts);
    // The configuration, made from the defaults when there is none.
    static const Config& GetConfig();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::optional<Config> config;
        std::map<std::string, ChestConfig> chestConfigDict;
    };
    static State state;

public:
    static inline std::optional<Config>& config = state.config;
    static inline std::map<std::string, ChestConfig>& chestConfigDict = state.chestConfigDict;
    static void ResetStaticParams() { state = State{}; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine RemoveProcess(int itemsCount, float orderDelay);
    // What an opening gives: the record's contents when it has any (coins
    // split into their icons' shares), else the answer's drop; experience
    // apart.
    static std::vector<MainManager::Item> Contents(const std::vector<MainManager::Item>& productItems,
                                                   const engine::JSONNode& answer, int& exp);

    Info m_Info;
    DecorationBehaviour::Data m_Data;
    bool m_RemoveProcess = false;
};
inline ChestGiftBehaviour::State ChestGiftBehaviour::state;
