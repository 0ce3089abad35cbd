#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"

namespace engine {
class AnimationClip;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class GrassBehaviour;

// The base component every map object carries on its root beside its grid
// component below: the map id the registry knows it by, its name id, its
// category and its main picture. Animations and the kinds' own looks come
// with the map objects subsystem.
class BaseMapObjectBehaviour : public engine::Component {
public:
    // 0 while the object is not registered.
    std::uint64_t map_id = 0;

    const std::string& name_id() const { return m_NameId; }
    // Renames the object after the name id, so a scene search by name finds it.
    void name_id(std::string value);
    // The text before the name id's first "_".
    const std::string& name_type() const { return m_NameType; }

    // The visual stage; -1 until one is set, and setting -1 resets it.
    int stage() const { return m_Stage; }
    void stage(int value);

    // Reloads the animations for the name id and the stage.
    void UpdateAnimations();
    // Starts the skeletal animation over.
    void InitializeSkeletonAnimation();
    // The animations have loaded.
    bool isAnimationsInited = false;

    // The object with that map id takes taps or ignores them.
    static void SetInteractable(std::uint64_t map_id, bool isInteractable);
    // The bought object's component of that tag reads the purchase answer.
    static void FillFromBuy(const engine::JSONNode& answer, std::uint64_t map_id, const std::string& tag);

    static void InitStaticParams();

    // The main picture: the template's child "Sprite" unless set. The
    // object's sorting layer and order are read from it.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    static constexpr const char* SPRITE_NAME = "Sprite";
    engine::Transform& cachedTransform();

    // Starts the object's visual content: its picture "Images/Map/<name id>"
    // at the footprint's centre (a missing picture keeps the template's);
    // for the fixed outer-map buildings it is their first set-up.
    virtual void InitializeContent();
    // Puts an outer-map object's shown state back after a load; the
    // outer-map features override it.
    virtual void ResetMapObjectState() {}
    // Rebuilds the object's polygon tap collider from the current picture,
    // the shadow's outline joining it when given, then calls back.
    void ResetCollider(engine::GameObject& object, const engine::SpriteRenderer* shadow,
                       const std::function<void()>& callback);
    // The object's animation clips by slot name, filled by the loaders.
    std::shared_ptr<std::map<std::string, std::shared_ptr<const engine::AnimationClip>>> animatorOverrideController =
        std::make_shared<std::map<std::string, std::shared_ptr<const engine::AnimationClip>>>();
    // Every collider of the object takes taps or not.
    void isInteractable(bool value);

    // The completion effects of an unlocked outer-map building (removed after
    // 3 s, with the sound "unlock_outmap").
    void CompleteEffectPlay();
    void CompleteEffectPlayIslands();
    void CompleteEffectPlayShipOrder();

    // The locked land zone the object stands on, or none.
    engine::Ref<GrassBehaviour> parentGrass;

    void Awake() override;

    // The press highlight on and off. The look of the highlight comes with
    // the map objects' visuals; until then the object knows it is pressed.
    void OnTouchEnter();
    void OnTouchExit();
    bool isTouched() const { return m_IsTouched; }

    // --- the smoke of a cleared hurdle (BaseMapObjectBehaviourEffects.cpp) ---
    // A one-shot puff over the object, sized by its footprint in tiles; gone
    // after kChokeUpEffectSeconds.
    void ChokeUpEffectPlay(int width, int height);
    static constexpr const char* CHOKE_UP_EFFECT_NAME = "ChokeUpEffect";
    static constexpr float kChokeUpEffectSeconds = 2.f;

private:
    bool m_IsTouched = false;
    std::string m_NameId;
    std::string m_NameType;
    int m_Stage = -1;
};
