#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace Adventures {

class AdventureObject;
class AdventureWindow;

// The island's bomb: the HUD's bomb button opens its panel, a floating bomb
// stands at the screen centre on a sub-tile, the objects it would clear
// glow, the player drags it (the input starts and ends the drag), drops it
// and uses it; after the blast a pool of bomb energy pays the glowing
// objects nearest first.
class AdventureBombManager : public engine::Component {
public:
    static constexpr int kDefaultBombPower = 50;
    static constexpr float kDefaultBombRadius = 2.f;
    // The stacked tool window of the bomb panel.
    static constexpr const char* kPanelId = "bonus_bomb";
    // The bomb's pictures in the island's bundle.
    static constexpr const char* kBombSprite = "adventure_bomb";
    static constexpr const char* kShadowSprite = "adventure_bomb_shadow";
    static constexpr const char* kCrossGreenSprite = "adventure_bomb_cross_green";
    static constexpr const char* kCrossRedSprite = "adventure_bomb_cross_red";
    static constexpr const char* kExplosionSprite = "adventure_bomb_explosion";

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int bombDefaultPower = kDefaultBombPower;
        float bombDefaultRadius = kDefaultBombRadius;
        engine::SceneSingleton<AdventureBombManager> singleton;
        // A bomb thrown whose blast has not taken it yet.
        bool blastPending = false;
    };
    static State state;

public:
    // The energy pool of one bomb and its reach (2D world distance from the
    // bomb to an object's position), from the adventure meta's settings.
    static inline int& bombDefaultPower = state.bombDefaultPower;
    static inline float& bombDefaultRadius = state.bombDefaultRadius;

    // The adventure scene's bomb manager, or null.
    static AdventureBombManager* Singleton() { return state.singleton.Get(); }

    // "bomb_power" and "bomb_radius" of the meta's "settings"; nothing
    // without a meta or settings. The profile calls it whenever it reads
    // the adventure meta.
    static void InitStaticParams(const engine::JSONNode& meta);

    // Whether the object is among the bomb's current targets (false
    // without a bomb tool): such objects stay out of energy confirmations
    // and nearest-object searches.
    static bool IsObjBombed(const AdventureObject& object);

    static void ResetStaticParams() { state = State{}; }

    // --- scene content ------------------------------------------------------------------------
    float removeAfterBombDelay = 2.6f;
    float removeBombEffect = 3.1f;
    engine::Ref<engine::Text> TextBombAmount;
    engine::Ref<engine::GameObject> panelUI;
    engine::Ref<engine::GameObject> bombFloatingObj;
    engine::Ref<engine::GameObject> bombPlacedObj;
    engine::Ref<engine::SpriteRenderer> floatingCross;
    std::shared_ptr<const engine::Sprite> floatingCrossGreen;
    std::shared_ptr<const engine::Sprite> floatingCrossRed;
    engine::Ref<engine::SpriteRenderer> floatingShadow;
    engine::Color floatingShadowGreen{0.2f, 0.8f, 0.3f, 0.55f};
    engine::Color floatingShadowRed{0.85f, 0.2f, 0.2f, 0.55f};
    engine::Ref<engine::Button> useBombButton;
    engine::Ref<engine::Button> cancelBombButton;
    // The blast's picture, shown at the bomb's position when it explodes.
    std::shared_ptr<const engine::Sprite> explosionSprite;
    // The sorting of the bomb's pictures: over the objects and the fog.
    static constexpr const char* kSortingLayer = "Sky";
    static constexpr int kSortingOrder = 30000;

    // --- state -------------------------------------------------------------------------------
    engine::Vector3 posBomb{};
    std::optional<engine::Vector3> lastPos;
    // The current targets, nearest first.
    std::vector<engine::Ref<AdventureObject>> bombableList;
    bool dragStarted = false;
    bool dragEnded = false;
    bool isActive = false;
    bool isActiveBombExplodeAnimation = false;
    bool isBlockedBombForAnimation = false;
    double bombExplodeAnimationStartTime = 0.0;
    // Whether the bomb can go off where it stands (the cross is green).
    bool canUseHere = false;

    // --- operations --------------------------------------------------------------------------
    // The HUD's bomb button.
    void ToggleUI();
    // The panel was shown / hidden.
    void SetActive();
    void SetInactive();
    // Moves the bomb to the sub-tile holding the point and rebuilds the targets there.
    void SetPosition(engine::Vector3 point);
    // The drop at the end of a bomb drag.
    void PlaceBomb();
    // The panel's use and cancel buttons.
    void UseBomb();
    void CancelBomb();
    // CancelBomb while the panel is shown.
    void CancelPlace();
    // The panel's bomb counter.
    void UpdateUI();
    // The blast: after removeAfterBombDelay the pool pays the targets in order.
    engine::Routine BombTransition(std::vector<engine::Ref<AdventureObject>> targets);

    // The cost of an object's current state for the bomb: its energy,
    // raised to the ceiling by the bomb-cost perk when that is not 1.
    static int BombCost(const AdventureObject& object);

    // A bomb thrown but not gone off yet as the scene goes cleared
    // nothing: it stays in the holdings and is not reported spent.
    static void SettleInterruptedBlast();

    void Start() override;
    void OnDestroy() override;

private:
    // The bomb's pictures from the island's bundle, the first time the panel opens.
    void LoadPictures();
    bool picturesLoaded = false;
    // Whether the bomb may go off at posBomb: targets, no fog, no blocker, walkable ground.
    bool IsUsableSpot() const;
    void RebuildTargets();
    void ShowCross(bool usable);
    void GlowTargets(bool on);
    std::vector<engine::Subscription> subscriptions;
};
inline AdventureBombManager::State AdventureBombManager::state;

}  // namespace Adventures
