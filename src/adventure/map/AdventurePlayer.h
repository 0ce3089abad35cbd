#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AnimatorController;
class AnimatorOverrideController;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Adventures {

class AdventureObject;

// The walking character of an island: it walks to a tapped point of the
// ground, walks one after the other to the objects the player paid energy
// for, works there and then tells the object it has arrived; where the way
// is too long, leaves the walkable cells or crosses a slope it fades out and
// in at the goal. Everything runs on the main thread, the movements as
// routines over several frames.
class AdventurePlayer : public engine::Component {
public:
    // The character's picture in the adventure main bundle's atlases.
    static constexpr const char* SPRITE_NAME = "player";
    // The character whose clips are loaded ("Animations/<this>/<id>").
    static constexpr const char* CHARACTER_DEFAULT_NAME = "adventure_character_ben";
    static constexpr const char* CHARACTER_ANIMATION_AXE = "axe";
    static constexpr const char* CHARACTER_ANIMATION_PICK = "pick";
    static constexpr const char* CHARACTER_ANIMATION_SHOVEL = "shovel";
    // The clips the bundles may replace, in the order loaded.
    static constexpr std::array<const char*, 7> animation_ids{"idle",  "breathe", "walkfront", "walkback",
                                                              "pick",  "axe",     "shovel"};
    static constexpr engine::Vector3 rightDirection{1.f, 1.f, 1.f};
    static constexpr engine::Vector3 leftDirection{-1.f, 1.f, 1.f};

    // The adventure scene's character, or null outside it; initialised on
    // first use.
    static AdventurePlayer* Singleton();

    // A ground tap closer than this to the character is ignored.
    float minWalkDistance = 0.25f;
    // World units a second.
    float moveSpeed = 3.f;
    // The longest walk; farther goals are reached by a fade. Also sets the
    // fade's length.
    float teleportDistance = 6.f;
    // Energy per repetition of the work animation.
    float animEnergyModif = 50.f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Animator> anim;
    engine::RoutineHandle queueCoroutine;
    engine::RoutineHandle movingCoroutine;
    std::deque<engine::Ref<AdventureObject>> objectQueue;
    std::vector<engine::Ref<AdventureObject>> objectList;
    engine::Ref<AdventureObject> currentObject;
    std::string currentAnim;

    // Takes the renderer, the animator, the clips and the ground taps; once.
    void Initialize();
    // Puts the character at (x, y), keeping its depth. isRotated 1 mirrors
    // it (facing left), 2 faces it right, any other value keeps its facing.
    void InitializePosition(float x, float y, int isRotated);

    // A tap on the ground at a world point.
    void OnClickedOnGround(engine::Vector3 point);
    // Queues an object to walk to and work on.
    void MoveOnQueue(AdventureObject* target);
    // Abandons everything: queue, work, walks.
    void StopAllQueues();
    // Cancels the queued objects; they hear OnPlayerCancel.
    void ClearObjectQueue();
    // Restarts the animator and fires the trigger.
    void PlayAnim(const std::string& id);

    // The object is queued or being worked on.
    bool IsObjInteracting(const AdventureObject& object) const;
    bool IsOutsideWalkRange(engine::Vector3 destination) const;
    static bool IsSameGroundZLevel(engine::Vector3 destPos, engine::Vector3 targetPos);

    engine::Routine Move(engine::Vector3 point, bool dropIdle);
    engine::Routine Move(engine::Ref<AdventureObject> target);
    engine::Routine MoveToPointStraight(engine::Vector3 point);
    engine::Routine TeleportToPoint(engine::Vector3 point);
    engine::Routine UpdateQueue();

    void SetSpriteAlpha(float value);
    // Puts the character at `position`, drawn in front of what stands behind
    // that row and behind what stands in front of it, as the map's objects.
    void StandAt(engine::Vector3 position);

    // The spots sampled along a straight walk by that offset.
    static int PathSamples(float dx, float dy);
    // Which of the object's two spots the character works from.
    engine::Vector3 ChooseSpot(const AdventureObject& target) const;
    // How many times the work clip plays for that much energy.
    int WorkRepetitions(int energy) const;

    // The animator graph the clips fill: a state per id, a trigger each.
    static std::shared_ptr<engine::AnimatorController> Controller();
    engine::AnimatorOverrideController* animatorOverrideController();

    engine::Transform* cachedTransform();

    static void ResetStaticParams() { state = State{}; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Switched off, its routines end where they stand: the work loop with them.
    void OnDisable() override;

private:
    void TakePicture();
    void LoadClips();
    void SubscribeGround();
    // The looped work sound of that id stops (once per start).
    void StopWorkSound(const std::string& id);

    std::shared_ptr<engine::AnimatorOverrideController> m_AnimatorOverrideController;
    engine::Transform* m_CachedTransform = nullptr;
    engine::Subscription m_GroundTap;
    bool m_Initialized = false;
    bool m_ClipsLoaded = false;
    std::string m_SoundLooping;

    struct State {
        engine::SceneSingleton<AdventurePlayer> singleton;
    };
    static State state;
};
inline AdventurePlayer::State AdventurePlayer::state;

}  // namespace Adventures
