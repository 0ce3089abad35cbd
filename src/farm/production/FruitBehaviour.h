#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/farm/production/GrowingBehaviour.h"

namespace engine {
class Animation;
class GameObject;
class SpriteRenderer;
}  // namespace engine

// The fruit on a tree, on an object beside the tree's: it shows the blossom
// ("_2") while it grows on the server clock and the ripe fruit ("_3") from
// the frame its time is up; a harvested fruit plays its disappearing and
// goes.
class FruitBehaviour : public GrowingBehaviour {
public:
    static constexpr float OFFSET_Z = -0.1f;
    static constexpr const char* ANIMATION_APPEAR_NAME = "fruit_appear_animation";
    static constexpr const char* ANIMATION_DISAPPEAR_NAME = "fruit_disappear_animation";
    static constexpr const char* ANIMATION_WIND_NAME = "plant_wind_animation";

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::GameObject> shineEffect;
    engine::Ref<engine::GameObject> wind;
    engine::Ref<engine::Animation> windAnimation;
    engine::Ref<engine::SpriteRenderer> windSprite;

    std::string blossomSpriteName;
    std::string grownSpriteName;
    bool isCollected = false;
    bool isResetAppear = false;
    // Seconds to ripeness as of now; the radial menu shows it.
    double CurrentLeftTime() const;
    // Where the shine shows and the harvest flies from, local to the fruit.
    engine::Vector3 fruitCenterPoint{};
    // A harvested fruit lives on this long for its disappearing.
    float delayDestroy = 0.25f;
    // The tree's picture: the fruit and its sway follow its draw order (set
    // before Initialize), so the fruit shows over its own tree and under
    // whatever stands in front of the tree, however the map re-sorts the
    // tree's parts.
    engine::Ref<engine::SpriteRenderer> treeSprite;
    // Raised once when the fruit ripens.
    std::function<void()> OnFruitGrown;

    void Initialize(const std::string& name_id, const std::string& treeNameId, double ripeTs, int startLevel,
                    int sortingOrder);
    // Ripe now: the fruit's picture, the ripe time now.
    void MakeGrown();
    // Ripens once the server clock reaches the ripe time.
    void CheckIsGrown();
    // Harvested: it disappears and goes after `delayDestroy`.
    void Collect();
    // Gone at once, with its shine and its sway.
    void Remove();
    void ResetAppearAnimation() { isResetAppear = true; }
    void StartWindAnimation(bool force, float startTime);
    void MouseEnter() { StartWindAnimation(false, 0.f); }
    void OnAnimationEnded();
    void UpdateLocalZ(float value);
    void OnUpdateSortingLayer(const std::string& layerName);

    // Shows the farm map's picture of that name on the renderer once the
    // bundles have it; a later call for the same renderer wins over an
    // earlier one still loading. The routine belongs to `owner`.
    static void ShowMapPicture(engine::Component& owner, engine::SpriteRenderer* renderer, const std::string& name);

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        // The latest picture asked for each renderer, by its instance id;
        // an entry goes when its load ends.
        std::map<std::uint64_t, std::uint64_t> pictureRequests;
        // The number of the last picture asked for.
        std::uint64_t lastPictureRequest = 0;
    };
    static const State& classState() { return state; }
    static void ResetStaticParams();

protected:
    void Awake() override;
    void Update() override;

private:
    // Seconds to ripeness while growing, as of the fruit's last look at the
    // clock (it looks at its ripe moment). Readers use CurrentLeftTime.
    double leftTime = 0;
    void ShowSprite(const std::string& name);
    static engine::Routine LoadMapPicture(engine::Ref<engine::SpriteRenderer> renderer, std::string name,
                                          std::uint64_t request);
    bool m_Initialized = false;
    static State state;
};
