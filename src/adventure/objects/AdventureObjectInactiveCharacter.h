#pragma once

#include <array>
#include <memory>

#include "src/adventure/objects/AdventureObjectInactive.h"

namespace engine {
class Animator;
class AnimatorController;
class AnimatorOverrideController;
class ObjectTemplate;
}  // namespace engine

namespace Adventures {

// A character that stands on the map playing its idle animations (its
// scene template's animator, with the clips the island's bundles hold for
// it): scenery that moves. The object code gives it no collider: it
// cannot be tapped unless its scene template carries one.
class AdventureObjectInactiveCharacter : public AdventureObjectInactive {
public:
    static constexpr Type kType = Type::InactiveCharacter;
    // The clips the bundles may replace, in the order loaded.
    static constexpr std::array<const char*, 3> animation_ids{"idle", "idle_2", "complete"};

    // The character's animator, from its scene template; none without one.
    engine::Animator* animator() const;

    // The island's blueprint of idle characters: the picture, its animator
    // and the kind.
    static std::shared_ptr<const engine::ObjectTemplate> Template();
    // What that animator plays: "idle" three times over, then "idle_2" once,
    // and again; "complete" is a slot a character's clips may fill.
    static std::shared_ptr<engine::AnimatorController> Controller();

protected:
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
    Type GetObjectType() const override { return kType; }

private:
    // Puts the clips "Animations/adventure_character_<template>/<id>" the
    // bundles hold into the animator, and names the skeletal figure of the
    // same folder for Initialize.
    void InitAnimations();
    // Made on first use over the animator's controller and installed on it.
    engine::AnimatorOverrideController* animatorOverrideController();
    std::shared_ptr<engine::AnimatorOverrideController> m_AnimatorOverrideController;
};

}  // namespace Adventures
