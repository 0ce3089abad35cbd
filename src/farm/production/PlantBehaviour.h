#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/NameIdInterfaces.h"
#include "src/core/Range.h"
#include "src/farm/production/GrowingBehaviour.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// The crop growing on a field (production and farming): it shows three
// pictures as it grows on the server clock and, once grown, gives its
// harvest list. The field creates it beside itself and takes it away.
class PlantBehaviour : public GrowingBehaviour {
public:
    enum class State { Planted = 0, HalfGrown = 1, FullyGrown = 2 };

    // A crop's catalogue record (a shop row of type "plants"); missing keys
    // keep their defaults.
    struct Info : public MainManager::INameId,
                  public MainManager::ILvl,
                  public MainManager::IPrice,
                  public MainManager::IProduceTime {
        std::string name_id;
        int lvl = 0;
        // The seed's price: one item, none for a missing or "-" name.
        std::vector<MainManager::Item> cost;
        // Seconds of growth before time factors.
        int time = 0;
        int xp = 0;
        MainManager::Range market;
        std::vector<MainManager::Item> instant;

        Info() = default;
        explicit Info(const engine::JSONNode& row);

        std::string GetNameId() const override { return name_id; }
        int GetLvl() const override { return lvl; }
        std::vector<MainManager::Item> GetPrice() const override { return cost; }
        int GetProduceTime() const override { return time; }
    };

    static constexpr float PLANT_EFFECT_DURATION = 2.0f;

    // The record; tests and the radial menu read `info.name_id`.
    Info info;
    std::string rm;
    std::string tdrop;
    // Seconds until grown as of now, for a timer shown every frame.
    double CurrentLeftTime() const;

    // Names of the art the plant puts beside itself (templates of the
    // farm's bundles); an empty name or a missing template shows nothing.
    std::string waterPrefab = "plant_water";
    std::string plantEffectPrefab = "plant_effect";
    std::string shinePrefab = "plant_shine";
    std::string windPrefab = "plant_wind";

    void Initialize(const std::string& name_id, double readyTs, const std::string& rdrop, const std::string& td,
                    int plantLvl, int sortingOrder);
    // Grown at once: the third picture, the shine, the harvest list. A ready
    // time within the last minute (or ahead, after a speed-up) becomes now.
    void MakeFullyGrown();
    void MakeGrown() override { MakeFullyGrown(); }
    void CheckStartPlantAnimation(bool startAnimate);
    // The harvest: the crop, then the extra item when one was rolled. Built
    // once; an extra item arriving later joins a list already built.
    const std::vector<MainManager::Item>& GetDrops();
    MainManager::Item GetCrop();
    // The server rolled the extra item of this crop.
    void SetDrops(const std::string& rdrop, const std::string& td);
    void MouseEnter();
    void OnAnimationEnded();
    void OnUpdateSortingLayer(const std::string& layerName);
    // Takes the plant and what it put beside itself off the map.
    void RemovePlant();

    State state() const { return m_State; }
    // The picture shown now: 1 planted, 2 half grown, 3 grown; 0 before any.
    int stage() const { return m_Stage; }
    engine::SpriteRenderer* spriteRenderer() const;
    bool hasWaterOverlay() const { return static_cast<bool>(m_Water); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Seconds until grown, as of the plant's last look at the clock (it
    // looks only at its stages' moments); 0 once grown. Readers use
    // CurrentLeftTime.
    double leftTime = 0;
    void ShowStage(int stage);
    void EnterHalfGrown();
    // Off the update list until the next stage's moment, or for good once grown.
    void WaitForNextStage();
    engine::GameObject* Make(const std::string& prefab, engine::GameObject* parent);

    State m_State = State::Planted;
    int m_Stage = 0;
    bool m_HasRecord = false;
    bool m_DropsBuilt = false;
    std::vector<MainManager::Item> m_Drops;
    MainManager::Item m_DropCrop;
    engine::Ref<engine::GameObject> m_Water;
    engine::Ref<engine::GameObject> m_Shine;
    engine::Ref<engine::GameObject> m_Wind;
    engine::Ref<engine::Animation> m_WindAnimation;
    engine::Ref<engine::SpriteRenderer> m_WindSprite;
};
