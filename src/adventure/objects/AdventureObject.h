#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Vector3Int.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/objects/AdventureObjectItem.h"
#include "src/adventure/objects/AdventureObjectState.h"
#include "src/adventure/objects/AdventureObjectTemplate.h"

namespace engine {
class Animation;
class Animator;
class Material;
class MeshRenderer;
class ObjectTemplate;
class ParticleSystem;
class PolygonCollider2D;
class Renderer;
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Adventures {

// One interactive thing of the adventure map: a component on its own scene
// object, made by the map-object manager from a template and one map entry.
// The base holds what every kind shares: identity, the current state and
// what shows it (sprites, an animated child, a skeletal figure, a tree mesh,
// a particle), fades, the notifications the registry relays, and the common
// change flow, which each kind runs with its own differences (the hooks
// below). Each kind (one per template type) owns its dictionary of states
// and its reaction to a tap.
//
// The family's interfaces, which the kinds implement and through which the
// interface and the registry reach them: IAdventureObject,
// IAdventureObjectEnergy, IAdventureObjectBuild,
// IAdventureObjectAutoProduction, IAdventureObjectTrigger,
// IAdventureObjectTeleport, IAdventureObjectOrders (objects),
// IAdventureObjectStateEnergy and IAdventureObjectStateChangeWithAnimation
// (states).
class AdventureObject : public engine::Component {
public:
    enum class Type {
        FreeClean = 0,
        EnergyClean = 1,
        ResourceChangeState = 2,
        ResourceClean = 3,
        Production = 4,
        Chest = 5,
        Inactive = 6,
        ResourceCharacter = 7,
        TriggeredEvent = 8,
        InactiveCharacter = 9,
        Autoproduction = 10,
        ResourceAndEnergy = 11,
        ResourceChangeStateWithoutAnimation = 12,
        TriggeredCharacter = 13,
        TriggeredResource = 14,
        TeleportAndResourceAndTriggeredChangeState = 15,
        OrderBoard = 16,
        Autoproduction2 = 17,
        Length = 18,
    };
    // The type's name, which also names its container under the manager.
    static const char* TypeName(Type type);

    // World units the player stands beside a picture's edge, and beside the
    // object's position when it works with an axe.
    static constexpr float playerPositionOffset = 0.1f;
    static constexpr float playerPositionOffsetAxe = 0.35f;
    // Where a nearly transparent skeletal child waits, far off the map.
    static inline const engine::Vector3 defaultSpinePositionBeforeInit{-1000.f, -1000.f, 0.f};
    static constexpr const char* MAP_OBJECT_BRIDGE_TYPE = "bridge";
    // The template "shader" of objects drawn by a swaying tree mesh.
    static constexpr const char* TREE_SHADER = "SG_Tree";
    static constexpr float kDefaultFireEventDelay = 0.7f;

    ~AdventureObject() override;

    // --- identity (from the template) --------------------------------------------------------
    Type ObjectType = Type::FreeClean;
    std::string Id;
    std::string TemplateId;
    std::string Label;
    // The player's work animation for this object.
    std::string CharacterAnimation;
    // No collider ever: the object cannot be tapped.
    bool ignoreTap = false;
    // Fog clearing stops at the object.
    bool needStopFogClearing = true;

    // --- notifications (each raised only while it has a listener) ----------------------------
    engine::Event<AdventureObject&> OnStateChangeStart;
    engine::Event<AdventureObject&> OnStateChanged;
    engine::Event<AdventureObject&> OnClear;
    engine::Event<AdventureObject&> OnLastState;
    engine::Event<AdventureObject&> OnRebuild;
    // The event and the seconds after which it counts.
    engine::Event<const AdventureObjectEvent&, float> OnFireEvent;
    // Raised once, when the object fires a "clear_sector" event.
    engine::Event<AdventureObject&> OnUpdateDependSectorAndBlocker;
    // Raised by the energy-paid kinds only.
    engine::Event<AdventureObject&> OnEnergyChanged;
    // The registry's relays on the notifications above; they go with the object.
    std::vector<engine::Subscription> registryHooks;

    // --- what shows the object ------------------------------------------------------------------
    // Every sprite renderer of the node and its children (active when the
    // object was set up), plus those of an animated child.
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    // A child made from a state's animation template, when the state's sprite
    // is no plain picture.
    engine::Ref<engine::GameObject> animatedGameObject;
    engine::Ref<engine::SpriteRenderer> animatedSpriteRenderer;
    engine::RoutineHandle coroutineGlow;
    // The node's own animation, played while the object glows.
    engine::Ref<engine::Animation> animationGlow;
    // The tap area.
    engine::Ref<engine::PolygonCollider2D> myCollider;
    // The state particle (fireflies).
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::GameObject> spineObject;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::Renderer> spineMeshRenderer;

    // --- state and look ---------------------------------------------------------------------------
    std::string currentStateID;
    int orderForShowButton = 0;
    bool isSpine = false;
    // The skeletal animation to set up; the character kinds name it.
    std::string animationFolderName;
    bool isWaitingForPlayer = false;
    // Not fully shown.
    bool invisible = true;
    bool isSpriteInited = false;
    bool isSpineInited = false;
    // A tree ("SG_Tree"): drawn by the tree mesh instead of its sprites
    // where the registry has the mesh's template.
    bool shader = false;
    // The alpha last asked for.
    float lastAlpha = 1.f;
    // Seconds after which a change's events count.
    float fireEventDelay = kDefaultFireEventDelay;
    AdventureObjectState::ParticleType particleType = AdventureObjectState::ParticleType::None;
    // "L" or "R": the side the player works on (mirrored with the object).
    std::string characterWorkPosition;
    // The template's "on_unlock" events, fired once when the object is first
    // seen after the fog is laid (or its sector clears).
    std::vector<AdventureObjectEvent> unlockEvents;
    bool isUnlockEventsTriggered = false;
    bool isSectorClearEventTriggered = false;
    bool hasFenceLine = false;
    // The fence line's four world points.
    std::vector<engine::Vector3> fencePoints;
    engine::Vector3 moveCameraScenarioEventOffset{};
    // The map area windows name when they point at the object.
    std::string enterPointAreaId;
    std::string scenarioShowArrowMapObjectID;
    int scenarioShowArrowCount = 0;
    engine::RoutineHandle currentFade;
    bool validatedFence = false;
    // Mirrored horizontally.
    bool flip = false;
    // Seconds still to wait before the running fade starts.
    float unusedDelay = 0.f;
    // The bomb's highlight is on.
    bool isGlowing = false;

    // --- the operations of every kind, in their slot order ----------------------------------------
protected:
    // Builds the kind's states from the template and sets the first state.
    virtual void InitializeStates(const AdventureObjectTemplate& objectTemplate) = 0;

public:
    virtual std::shared_ptr<AdventureObjectState> GetCurrentState() const = 0;
    // None for an empty or unknown id.
    virtual std::shared_ptr<AdventureObjectState> GetState(const std::string& stateId) const = 0;
    virtual bool IsLastState() const = 0;
    virtual std::vector<std::string> GetStatesIDs() const = 0;

protected:
    virtual Type GetObjectType() const = 0;

public:
    // The tap reaction.
    virtual void OnClick() = 0;
    // Whether a tap may reach the object: not under fog, not behind a blocker
    // and not held back by a quest (which then says why). With
    // lastStateStops a last state keeps the tap away too, checked before
    // the quest so that no quest message shows for it.
    bool TapReaches(bool lastStateStops = false) const;
    // The player character has walked to the object.
    virtual void OnPlayerApproached() = 0;
    // A map event reached the object (the trigger kinds react).
    virtual void CompleteTrigger(const AdventureObjectEvent& e) = 0;
    // Prepares the object from its template once the manager made its node.
    virtual void Initialize(const std::string& id, bool flip, const AdventureObjectTemplate& objectTemplate);
    // Starts or stops the highlight.
    virtual void Glow(bool on);
    // The player's queued walk to the object was cancelled.
    virtual void OnPlayerCancel() {}
    virtual void SetState(const std::string& stateId);

protected:
    // Shows the current state; after every change of state id.
    virtual void OnUpdateState();
    // The kinds' own step at the end of every OnUpdateState.
    virtual void OnUpdateStateLocal() {}

public:
    // The current state, or a state after it along the chain, fires such an event.
    virtual bool CanFireEventAfterChangeState(const std::string& eventType, const std::string& eventTarget) const;

protected:
    virtual bool CheckStateFireEventAfterChangeState(const AdventureObjectState& state, const std::string& eventType,
                                                     const std::string& eventTarget) const;

public:
    // The energy the current state still asks for; 0 for kinds paid otherwise.
    virtual int GetEnergy() const;
    virtual engine::Vector3 GetPosition() const;
    // Where the player character stands to work on the object.
    virtual engine::Vector3 GetRightPlayerPosition() const;
    virtual engine::Vector3 GetLeftPlayerPosition() const;
    // The object's visual bounds.
    virtual engine::Bounds GetObjectBounds() const;
    // The end of a change in which the object stays: with rewards they fly,
    // the events count after waitTime and the routine lasts that long;
    // without, the events count at once and it ends in the same frame.
    virtual engine::Routine GiveRewardFireEventSaveChangedStateCoroutine(std::shared_ptr<AdventureObjectState> current,
                                                                         float waitTime);
    // The same for a change that removes the object.
    virtual engine::Routine GiveRewardFireEventSaveRemovedStateCoroutine(std::shared_ptr<AdventureObjectState> current,
                                                                         float waitTime);

    // --- the rest of the object's operations -------------------------------------------------------
    static bool IsTypeInList(Type value, const std::vector<Type>& list);
    // Raises OnFireEvent with each event and the delay, in list order.
    void StartFireCurrentStateEvents(const std::vector<AdventureObjectEvent>& events, float delay);
    // Raises OnUpdateDependSectorAndBlocker once when the events hold a "clear_sector".
    void CheckUpdateDependSectorAndBlocker(const std::vector<AdventureObjectEvent>& events);
    // After a saved state was restored: whether the object has already
    // passed its "clear_sector" state, walking the chain from the first state.
    void CheckUpdateDependSectorAndBlockerOnStart();
    // Links the fence line into the fog's cells, once; the flag changes nothing.
    void RevalidateFence(bool allowRecursive);

    // Shows the object at that opacity at once.
    void SetAlpha(float alpha);
    float GetAlpha() const { return lastAlpha; }
    // With no delay (or an inactive node) at once; else after the delay a
    // fade of 0.5 s from transparent to opaque. lastAlpha takes the alpha at once.
    void FadeIn(float alpha, float delay);
    // The same downwards, at animSpeed alpha a second.
    void FadeOut(float alpha, float delay, float animSpeed);
    // The node exists, has its main sprite renderer and that renderer's alpha is exactly 1.
    bool IsVisible() const;
    // Shown whole and its picture's centre (where a tap on it lands) on
    // cleared ground: what the fog still covers the player neither sees nor taps.
    bool IsSeenThroughFog() const;
    // At the end of a fade and once after the island loads: the unlock events
    // fire once the fog is laid.
    void ValidateVisibility();

    // The current state's work animation, else the template's.
    std::string GetCharacterAnimation() const;
    bool CanBeBombed() const;
    const std::string& GetCurrentStateID() const { return currentStateID; }
    // The template ids named by the unlock events of type "found", other
    // than empty and than the object's own, each once.
    std::vector<std::string> GetOnUnlockTemplateIds() const;
    // The ground cell under the object's position, and that cell's centre.
    engine::Vector3Int GetTileIndex() const;
    engine::Vector3 GetTilePosition() const;
    // The centre of the object's bounds, and that centre raised by half their height.
    engine::Vector3 GetSpriteCenter() const;
    engine::Vector3 GetSpriteTop() const;
    // The current state's arrow offset.
    engine::Vector3 GetShowArrowMargin() const;
    static void SetAnimatorParameterBool(engine::Animator* animator, int id, bool value);
    // The current state's rewards, flown and credited (what a paid change of
    // a kind without its own flow hands out).
    void GiveReward();

    // The skeletal child the island's scene gives the registry: the figure's
    // player and the mesh it poses, faded and tinted through its material.
    static std::shared_ptr<const engine::ObjectTemplate> SpineChildTemplate();

    // The transform, looked up once.
    engine::Transform& cachedTransform() const;
    // The first of spriteRenderers: its alpha is the object's visibility.
    engine::SpriteRenderer* mainSpriteRenderer() const { return mainSpriteRenderer_.Get(); }
    // The tree mesh, or a mesh renderer of the node's template.
    engine::MeshRenderer* meshRenderer() const { return meshRenderer_.Get(); }

protected:
    // A bomb pays an object and moves it on through the one change flow.
    friend class AdventureObjectBombPaid;
    AdventureObject();

    // The template's first state ("state"); one naming none of its states
    // leaves the object without a current state.
    void StartAtFirstState(const AdventureObjectTemplate& objectTemplate);

    // --- the common change flow ----------------------------------------------------------------------
    // The change of the object out of its current state, at once: the
    // scenario's pre-check of the state's events, the events after
    // fireEventDelay, OnStateChangeStart, the rewards, then either OnClear
    // and the node's end, or the next state shown and OnStateChanged. The
    // kinds differ only through the hooks below.
    void ChangeToNextStateFlow();
    // Whether the change counts as a rebuild for the input block: by default
    // when OnRebuild has a listener (every placed object has one).
    virtual bool IsChangeOnRebuild(const AdventureObjectState& state) const;
    // Seconds after which the change's events count: fireEventDelay by default.
    virtual float ChangeFireEventDelay() const { return fireEventDelay; }
    // Right after OnStateChangeStart, before the rewards (animations, sounds).
    virtual void OnChangeStarted(const AdventureObjectState& /*left*/) {}
    // The next state is set, before it shows.
    virtual void OnChangeMovedOn(const AdventureObjectState& /*left*/) {}
    // After OnStateChanged.
    virtual void OnChangeFinished(const AdventureObjectState& /*left*/) {}

    // Flies the state's rewards from the object and credits them to the backpack.
    void GiveReward(const AdventureObjectState& objectState, bool save);
    // Seconds of the scenario's input block for a change: 2, the rebuild
    // delay on a rebuild, 0.7 with rewards.
    float GetScenarioBlockTime(bool onRebuild, const std::vector<AdventureObjectItem>& rewards) const;

    // --- the look ---------------------------------------------------------------------------------------
    void SetSprite(std::shared_ptr<const engine::Sprite> sprite, const std::string& spriteName);
    // Fits the tap area to the current state.
    void UpdateCollider();
    // Whether UpdateCollider fits the tap area to this state's picture: its
    // record's outlines, else the picture itself.
    static bool ColliderFollowsPicture(const AdventureObjectState* state);
    void RemoveAnimatedObject();
    void InitSpineAnimation(const std::string& nameId);
    void InitTreeShaderMesh();
    void RemoveTreeShaderMesh();
    void UpdateParticleState(AdventureObjectState::ParticleType type, bool visible);
    // A polygon collider on the node fitted to the main sprite, on the map
    // objects' layer, switched on or off.
    engine::PolygonCollider2D* AddPolygonCollider(bool enabled);
    // Where the character stands to work at the object: right of it for
    // side 1, left for -1.
    engine::Vector3 PlayerPositionBeside(float side) const;

private:
    friend class AdventureObjectBombPaid;

    // A fence's line from its picture's record: its two ends and the points
    // halfway to its middle, in the world.
    void ReadFenceLine(const std::string& spriteName);
    // The tree mesh's size, place and shading from the state sprite.
    void FitTreeMesh(const engine::Sprite& sprite);
    // After what is left of the wait, the alpha moves toward the target at
    // speed alpha a second, up when the speed is above 0, else down.
    engine::Routine FadeRoutine(float target, float speed);
    engine::Routine GlowRoutine();
    // The reward routines' shared body.
    engine::Routine GiveRewardFireEventRoutine(std::shared_ptr<AdventureObjectState> current, float waitTime,
                                               bool removed);
    void EndFade(float target);
    // Stops a running fade and gives the new one the smaller wait; true when
    // the running one was past its wait, so the new one runs as a fade too.
    bool TakeOverFade(float& delay);
    // FadeIn and FadeOut: a fade at that speed, or at once when it cannot
    // run as one (no wait, an inactive node, a speed of 0).
    void Fade(float alpha, float delay, float speed);

    engine::Ref<engine::SpriteRenderer> mainSpriteRenderer_;
    engine::Ref<engine::MeshRenderer> meshRenderer_;
    // The tree mesh's own node, when this object made one.
    engine::Ref<engine::GameObject> treeMeshObject_;
    // The tree mesh's material as its template gave it, handed back when the mesh goes.
    std::shared_ptr<const engine::Material> treeSharedMaterial_;
    mutable engine::Transform* m_CachedTransform = nullptr;
};

}  // namespace Adventures
