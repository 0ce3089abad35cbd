#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"

namespace engine {
class AnimationClip;
class Animator;
class AnimatorController;
class SpriteRenderer;
}  // namespace engine

// The ship of the ship orders, beside the pier. It is docked or away and
// sails between the two in one routine at a time; leaving after a full trip
// it first throws its bonus to the HUD. It keeps no trip of its own: the
// pier tells it where to be and hands it the bonus.
//
// Two animators take the same "stateI" / "moveB" values: the ship's own (it
// moves the ship; its layer "Second Layer" plays the sailing clip) and, while
// the ship is at the pier or sailing, the one of its animated picture, a
// child loaded by name.
class ShipBehaviour : public engine::Component {
public:
    enum class ShipState { Leaved = 0, Arrived = 1, Transit = 2 };

    static constexpr int STATE_DOCKED = 10;
    static constexpr int STATE_AWAY = 20;
    static constexpr int STATE_ARRIVING = 1;
    static constexpr int STATE_LEAVING = 2;
    // A sailing without its clip lasts this long.
    static constexpr float DEFAULT_SAIL_SECONDS = 6.f;
    // Between two flying bonus drops.
    static constexpr float DROP_INTERVAL = 0.25f;
    // The arriving ship waits this long for its picture, then sails without it.
    static constexpr float PICTURE_WAIT_SECONDS = 5.f;

    // The ship on the farm shown, or null.
    static ShipBehaviour* Current();

    // What the map and the pier read of the ship on the farm; away and at
    // rest without one.
    static ShipState m_State();
    static bool m_HasArrived();
    static bool isOnTransition();
    // Puts the farm's ship in its place at once.
    static void ResetMapObjectState();
    static void InitializeContent();
    // The mover's controller: "stateI" and "moveB", and on its layer
    // "Second Layer" the sailing clip "ship_arrive", played forwards while
    // arriving ("stateI" 1) and backwards while leaving (2). Without the
    // world's clip it is one of SAIL_CLIP_SECONDS that moves nothing.
    static std::shared_ptr<engine::AnimatorController> CreateMoverController(
        std::shared_ptr<const engine::AnimationClip> sailClip = nullptr);
    static constexpr float SAIL_CLIP_SECONDS = 3.f;
    static constexpr const char* SAIL_CLIP = "ship_arrive";
    // Where the world keeps the mover's clips (Animations/<this>/).
    static constexpr const char* CLIPS_NAME_ID = "outmap_ship_orders_boat";
    // The picture's controller, for a picture whose animator brings none:
    // "stateI" and "moveB" as the mover has them, and "stageI" choosing the
    // empty look (0) or the full one (1), each the clip of that name kept
    // with the picture's name (Animations/<nameId>/). Without a clip its
    // state shows the picture as it was built.
    static std::shared_ptr<engine::AnimatorController> CreatePictureController(
        std::shared_ptr<const engine::AnimationClip> emptyClip, std::shared_ptr<const engine::AnimationClip> fullClip);
    static constexpr const char* EMPTY_CLIP = "ship_empty";
    static constexpr const char* FULL_CLIP = "ship_full";

    // To the pier (arrive) or away; a leave after sending waits for its bonus.
    void ShipAnimate(bool arrive, bool isWaitBonus);
    // Hands the bonus to the leaving ship.
    void OnGetBonus(const std::vector<MainManager::Item>& dropList, int xp);
    void PutInPlace();
    // Loads the world's sailing clip into the mover, once.
    void LoadMoverClip();

    bool hasArrived() const { return m_HasArrived_; }
    void hasArrived(bool value);
    bool isFull() const { return m_IsFull; }
    void isFull(bool value);
    bool isActive() const { return m_isActive; }
    void isActive(bool value);
    ShipState GetState() const { return m_StateValue; }

    // What the scene sets.
    engine::Ref<engine::SpriteRenderer> shipSprite;
    engine::Ref<engine::Animator> shipAnimator;
    // The child the sailing clip moves, from the away place to the moorings,
    // and the picture's parent; the ship itself when the scene names none.
    engine::Ref<engine::GameObject> hull;
    engine::Vector3 defaultPosition{};
    engine::Vector3 awayPosition{};
    engine::Vector2 animatedDropEndOffset{};
    bool isWaitCheckLayer = true;
    std::string nameId = "outmap_ship_orders_ship";

    // The picture while attached.
    engine::GameObject* picture() const { return m_Picture.Get(); }
    engine::Animator* pictureAnimator() const { return m_PictureAnimator.Get(); }
    // The bonus handed to the leaving ship, until its drops have flown.
    const std::optional<std::vector<MainManager::Item>>& bonus() const { return bonusList; }
    int bonusExperience() const { return bonusXp; }
    // How many drops the last leave threw.
    int lastDropCount() const { return m_LastDropCount; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine TransitionArrive();
    engine::Routine TransitionLeave(bool isWaitBonus);
    void SetAnimators(int stateI, bool moveB);
    // What both animators were last told, for a picture that comes later.
    int m_LastStateI = STATE_AWAY;
    bool m_LastMoveB = false;
    float SailSeconds() const;
    // The sailing clip's curves move the hull; without them the ship stays
    // where it is until the sailing ends.
    bool SailClipMoves() const;
    // The hull back on the ship itself, as it rests.
    void SettleHull();
    engine::GameObject& HullObject();
    void LoadPicture();

    engine::Ref<engine::GameObject> m_Picture;
    engine::Ref<engine::Animator> m_PictureAnimator;
    // The ship's subtree as it was when the mesh check last found none.
    std::uint64_t m_LayerCheckFoundNone = ~std::uint64_t{0};
    bool m_PictureLoading = false;
    bool m_MoverClipLoading = false;
    // An arrival waits for the mover clip before it sets any state.
    bool m_ArrivalAwaitsClip = false;
    bool m_isActive = false;
    bool m_HasArrived_ = false;
    bool m_IsFull = false;
    ShipState m_StateValue = ShipState::Leaved;
    bool isBonusGot = false;
    std::optional<std::vector<MainManager::Item>> bonusList;
    int bonusXp = 0;
    double lastUpdateProfileTime = 0;
    int m_LastDropCount = 0;
    engine::RoutineHandle shipTransition;
};
