#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Animator.h"

namespace engine {
class Animation;
class AnimatorOverrideController;
class GameObject;
class MeshRenderer;
class PolygonCollider2D;
class SkeletonAnimation;
class SkinnedMeshRenderer;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine
class GrassBehaviour;
class MapObjectsManager;

// The visual component every map object carries: its identity as drawing
// needs it (name id, category, map id), its visual stage, the animator
// parameter writes, the press highlight, the tap colliders, and the loading
// of its look by category (still sprite, sprite animation, skeletal or baked
// animation, stage variants).
//
// It sits on the object's root, which carries the object's name and tag; the
// grid component and the polygon tap collider are on the root's child
// "MapObject", the main picture on the child "Sprite".
//
// Loading runs in routines this component owns: a routine that waits for an
// asset and finds the object gone stops with it.
class BaseMapObjectBehaviour : public engine::Component {
public:
    // --- template references ----------------------------------------------------
    // Found on the root and its children when the template leaves them unset.
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::Animator> animatorFromSkeletonAsset;

    std::optional<std::string> lastSkeletonDataAssetNameId;
    bool isWaitCheckLayer = false;
    bool hideSpriteBySpineAnimation = true;
    engine::Event<> OnUpdateSkeletonAnimator;
    bool isStageAnimation = false;
    bool isStageSeparateAnimation = false;
    engine::Vector3 completeEffectOffset{};
    engine::Ref<engine::GameObject> bakedSpineAnimation;
    engine::Ref<engine::Animator> bakedSpineAnimationAnimator;
    // The locked land zone the object stands on, or none.
    engine::Ref<GrassBehaviour> parentGrass;
    std::optional<std::string> lastBakedSpineAnimationStage;
    std::optional<std::string> lastAnimationStage;

    // 0 while the object is not registered.
    std::uint64_t map_id = 0;

    bool muteAnimation = false;
    bool muteHighlight = false;
    bool isLegacy = false;
    bool childHighlight = false;
    bool isHiddenHighlight = false;
    bool isIgnoreInstanceMaterial = false;
    bool isMouseOver = false;
    bool isAnimationsInited = false;
    bool isWaitAnimationsInited = false;
    // Drawn by its skeleton, the object's mask picture was looked for and is
    // not there: its picture stays empty, and no tap collider waits for it.
    bool isWithoutMaskPicture = false;
    bool isNeedToReturnToCullCompletely = false;

    engine::Event<> OnResetColliderAfterUpdateAnimationsAction;
    engine::Event<> OnStageChange;
    engine::Event<> OnMouseEnterAction;
    engine::Event<> OnMouseExitAction;

    static constexpr const char* IDLE_ANIMATION_CLIP_NAME = "idle";
    static constexpr const char* HOVER_ANIMATION_CLIP_NAME = "hover";
    static constexpr const char* ANIMATOR_BASE_LAYER_NAME = "Base Layer";
    static constexpr float CHOKE_UP_EFFECT_DURATION = 1.5f;
    static constexpr float COMPLETE_EFFECT_DURATION = 3.0f;
    static constexpr float UPGRADE_EFFECT_DURATION = 3.0f;
    static constexpr float LIGHTNESS_DEFAULT = 0.0f;
    static constexpr float LIGHTNESS_MAX = 0.075f;
    static inline const int animatorHoverT_ID = engine::Animator::StringToHash("hoverT");
    static inline const int animatorStageI_ID = engine::Animator::StringToHash("stageI");
    static inline const int animatorResetT_ID = engine::Animator::StringToHash("resetT");
    static inline const int m_ShaderHighlightID = engine::Material::PropertyToID("_Lightness");
    static inline const int m_ShaderOverlayColorID = engine::Material::PropertyToID("_LightnessColor");
    // A rebuild waiting for a picture that never comes gives up after this
    // many tries (two frames apart) and says so.
    static constexpr int RESET_COLLIDER_MAX_TRIES = 300;
    static constexpr const char* SPRITE_NAME = "Sprite";
    static constexpr const char* MAP_OBJECT_NAME = "MapObject";

    // --- identity ------------------------------------------------------------------
    // The name id; before one is written, the root's name (then kept).
    const std::string& name_id() const;
    // Stores the name id and renames the root after it.
    void name_id(std::string value);
    // The text before the name id's first "_" (the whole id without one).
    const std::string& name_type() const;
    engine::Transform& cachedTransform();

    // --- stage ---------------------------------------------------------------------
    int stage() const { return m_Stage; }
    // Every set runs the stage's content update (once the object's
    // animations may be touched) and raises OnStageChange, also when the
    // value does not change.
    void stage(int value);
    // Stage 0 when staged, then the trigger "resetT".
    virtual void ResetMapObjectState();
    // The number of leading thresholds the value reaches.
    static int CalculateStage(int value, const std::vector<int>& thresholds);
    void UpdateAnimationOnUpdateSkeletonAnimator();

    // --- animator parameters (on the animator and the baked one together) ---------
    // An animator culling completely animates for the one next frame.
    void SetAnimatorParameterInteger(int id, int value);
    void SetAnimatorParameterTrigger(int id);
    void SetAnimatorParameterBool(int id, bool value);
    void SetAnimatorSpeed(float speed);

    // --- press and highlight ---------------------------------------------------------
    void OnTouchEnter();
    void OnTouchExit();
    bool isTouched() const { return isMouseOver; }
    void isHighlighted(bool value);
    void ResetSharedMaterials();

    // --- taps and collider -------------------------------------------------------------
    bool isInteractable() const;
    // Every collider of the object takes taps or not; a collider made
    // later takes the last value set.
    void isInteractable(bool value);
    // The last value isInteractable was set to; true until one is set.
    bool interactableSet() const { return m_InteractableSet; }
    // The object with that map id takes taps or ignores them.
    static void SetInteractable(std::uint64_t map_id, bool isInteractable);
    // Reshapes the target's polygon collider after the picture now shown; a
    // target still waiting for its picture is tried again two frames later.
    // The default shadow, when given, is scaled to the new outline.
    static void ResetCollider(engine::GameObject* target, engine::SpriteRenderer* shadow,
                              std::function<void()> callback);
    // The same for this object's own tap collider.
    void ResetCollider(engine::GameObject& object, engine::SpriteRenderer* shadow, std::function<void()> callback);
    // Two frames later: the collider after the new picture, then
    // OnResetColliderAfterUpdateAnimationsAction.
    void DelayResetCollider();
    // The object carrying the grid component and the polygon tap collider.
    engine::GameObject& mapObjectObject() const;

    // --- effects -------------------------------------------------------------------------
    // One-shot effects at the main picture, removed by their timers; the map
    // registry holds their templates, which carry these names.
    static constexpr const char* SMOKE_EFFECT = "effect_smoke";
    static constexpr const char* UPGRADE_EFFECT = "effect_upgrade";
    static constexpr const char* ISLAND_UPGRADE_EFFECT = "effect_island_upgrade";
    static constexpr const char* SHIP_ORDER_UPGRADE_EFFECT = "effect_ship_order_upgrade";
    static constexpr const char* SPEEDUP_EFFECT = "effect_speedup";
    void ChokeUpEffectPlay(engine::Vector2 size);
    void CompleteEffectPlay();
    void CompleteEffectPlayIslands();
    void CompleteEffectPlayShipOrder();
    void UpgradeEffectPlay();
    void StorageUpgradeEffectPlay();
    void SpeedupEffectPlay(float scale);

    // --- screen and world positions ----------------------------------------------------
    engine::Vector3 uiPositionTransform();
    engine::Vector3 toolsPositionTransform();
    engine::Vector3 worldPositionBounds() const;
    engine::Vector3 uiPositionBounds() const;

    // --- class-level parameters -----------------------------------------------------------
    // Reads "TextAssets/map_object_configs" once the bundles are in.
    static void InitStaticParams();
    static void ResetStaticParams();
    void CheckIgnoreInstanceMaterial();
    static const std::vector<std::string>& ignoreInstanceMaterialNameIdList() {
        return state.ignoreInstanceMaterialNameIdList;
    }

    // --- content loading ------------------------------------------------------------------
    // Started once, in the object's first frame (or by the map loader as it
    // makes the object, whichever comes first). The task completes when the
    // content has been chosen and its loads started; callers that set the
    // stage after it may await it.
    virtual engine::Task<> InitializeContent();
    // Reloads the picture and animations for the name id and the stage.
    void UpdateAnimations();
    // Starts the skeletal content over (the skeleton data is loaded again).
    void InitializeSkeletonAnimation();
    // How often each was asked for (for owners that replay a stage).
    int animationUpdateCount() const { return m_AnimationUpdates; }
    int skeletonSetUpCount() const { return m_SkeletonSetUps; }
    std::shared_ptr<engine::AnimatorOverrideController> animatorOverrideController();
    float GetClipLength(const std::string& clipName) const;
    static std::vector<std::string> clipNames() { return {"idle", "hover"}; }
    // Routines; each completes as the asset loads; a bool* receives the
    // routine's result when given.
    engine::Routine InitializeContentRoutine();
    engine::Routine UpdateAnimationsRoutine();
    engine::Routine UpdateStageAnimations();
    engine::Routine UpdateSeparateStageAnimation(bool needUpdateAnimator, bool* applied);
    engine::Routine InitSpriteAnimation(bool* hasAnimator);
    engine::Routine InitSpriteWithoutAnimation();
    engine::Routine UpdateSpriteWithoutAnimationByStage(std::string stageSuffix, bool* applied);
    static engine::Routine UpdateAnimator(std::string name_id, engine::Ref<engine::Animator> animator,
                                          std::vector<std::string> clipNames, int stage, bool isPart);

    // --- skeletal and baked animation ------------------------------------------------------
    engine::Routine UpdateSkeletonDataAsset(bool hideDefaultSprite);
    engine::Routine InitSpineAnimationByDataAsset(std::shared_ptr<const engine::SkeletonData> dataAsset,
                                                  bool hideDefaultSprite);
    engine::Routine LoadSpineAnimations(std::function<void()> callback, std::vector<std::string> animations);
    // Starts the mask image load; false when there is nothing skeletal.
    bool UpdateDefaultSpriteBySkeletonAnimation();
    void ResetSpineAnimationStage(int stage);
    virtual bool UpdateSpineAnimationByStage(const std::string& stageSuffix);
    // Puts the stage's skeleton data (named `name`) on the skeleton, once;
    // true when the stage is the skeleton's from now.
    bool ApplyStageSkeleton(const std::shared_ptr<const engine::SkeletonData>& data, const std::string& name,
                            const std::string& stageSuffix);
    engine::Routine InitSpineBakedAnimation();
    engine::Routine UpdateSpineBakedAnimationByStage(std::string stageSuffix, bool* applied);
    engine::GameObject* InitSpineBakedAnimationByPrefab(const std::shared_ptr<const engine::ObjectTemplate>& prefab,
                                                        engine::GameObject* parent);
    // A baked instance of another template (the animation's name and
    // category) under `parent`, owned by the caller; none when nothing was
    // found or this object went while the template loaded.
    engine::Task<engine::Ref<engine::GameObject>> InitSpineBakedAnimationWithPrefab(std::string animationName,
                                                                                     std::string animationType,
                                                                                     engine::Ref<engine::GameObject> parent);
    void UpdateBakedSpineSortingOrderAndLayer();
    virtual void RemoveBakedAnimationContent();
    virtual void RemoveSpineAnimationContent();
    // Both removals; the next InitializeContent builds the content again.
    virtual void RemoveAnimationContent();
    void ResetLastSkeletonDataAssetNameId() { lastSkeletonDataAssetNameId.reset(); }
    // The clips a skeletal object of this kind loads into its override.
    std::optional<std::vector<std::string>> SpineClipList() const;

protected:
    // Starts a content routine on this object; nothing while it is inactive or going.
    void StartContentRoutine(engine::Routine routine);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct State {
        std::vector<std::string> ignoreInstanceMaterialNameIdList;
    };
    static State state;

    void WireTemplateReferences();
    // The per-frame work is the two waits above (a layer to copy to a mesh
    // still coming, a return to complete culling): Update runs only while
    // one of them is on. Called after every write of either flag.
    void WantUpdateWhileWaiting();
    engine::GameObject* PlayEffect(std::string MapObjectsManager::*prefabName, engine::Vector3 offset,
                                   bool followsObject, float duration, const char* sound);
    void ApplyMaskImage(std::shared_ptr<const engine::Sprite> image);
    void PlaceBakedInstance(const std::shared_ptr<const engine::ObjectTemplate>& prefab);
    static void ResetColliderTry(engine::Ref<engine::GameObject> target, engine::Ref<engine::SpriteRenderer> shadow,
                                 std::function<void()> callback, int tries);

    template <typename R>
    using Records = std::optional<std::map<std::uint64_t, std::pair<engine::Ref<R>, std::vector<std::shared_ptr<const engine::Material>>>>>;
    Records<engine::SpriteRenderer> _sharedMaterialOfSprites;
    Records<engine::MeshRenderer> _sharedMaterialsOfMeshes;
    Records<engine::SkinnedMeshRenderer> _sharedMaterialsOfSkinnedMeshes;

    std::shared_ptr<engine::AnimatorOverrideController> m_AnimatorOverrideController;
    mutable std::string m_Name_id;
    mutable std::string m_NameType;
    int m_Stage = -1;
    bool m_ContentStarted = false;
    // The content was taken away after it started: the next explicit
    // InitializeContent builds it again. The start hook reads only
    // m_ContentStarted, so a building hidden this way stays bare until asked.
    bool m_ContentRemoved = false;
    int m_AnimationUpdates = 0;
    // The animator's evaluations when an integer write un-culled it: culling
    // comes back only once it has run with the new value.
    int m_EvaluationsAtUnCull = 0;
    // The object's subtreeChanges when the draw-order check last looked for
    // a mesh and found none (the default matches no count).
    static constexpr std::uint64_t kNoMark = ~std::uint64_t{0};
    std::uint64_t m_LayerCheckFoundNone = kNoMark;
    // The first polygon collider under the object, as isInteractable last
    // found it, and the object's subtreeChanges then: until the subtree
    // changes (or the one found is destroyed) the search would find the same.
    mutable engine::Ref<engine::PolygonCollider2D> m_TapPolygon;
    mutable bool m_TapPolygonFound = false;
    mutable std::uint64_t m_TapPolygonMark = kNoMark;
    bool m_InteractableSet = true;
    int m_SkeletonSetUps = 0;
    engine::Subscription m_StageOnSkeleton;
};
