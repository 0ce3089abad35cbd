#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AnimationClip;
class Animator;
class AnimatorController;
class AnimatorOverrideController;
class GameObject;
}  // namespace engine

namespace Adventures {

// The animator an island figure plays its bundle clips on: the built-in
// controller of the three slots, the override laid over it and the clips of
// the figure's folder.
namespace AdventureCharacterAnimations {

using ClipIds = std::array<const char*, 3>;

// How the figure leaves its idle: on its own after three idles, or only
// when a state fires the slot's trigger.
enum class LeaveIdle { AfterThreeIdles, OnTrigger };

// Placeholder clips of a second each, "idle" as the default state, and the
// second and third slots falling back to "idle" when they end.
std::shared_ptr<engine::AnimatorController> MakeController(const ClipIds& ids, LeaveIdle leave);

// The figure's animator, from its scene template; none without one.
engine::Animator* FindAnimator(const engine::GameObject& object);

// Made on first use over the animator's controller (the built-in one when
// the animator came without) and installed on it.
engine::AnimatorOverrideController* OverrideController(
    engine::Animator* animator, std::shared_ptr<engine::AnimatorOverrideController>& made,
    const std::shared_ptr<engine::AnimatorController>& builtIn);

// The folder "adventure_character_<template>" when the figure has an animator
// and the template id is one plain name; empty otherwise.
std::string Folder(const engine::Animator* animator, const std::string& templateId);

// The folder's clips the bundles hold, by slot; a slot without one is skipped.
std::vector<std::pair<std::string, std::shared_ptr<const engine::AnimationClip>>> LoadClips(
    const std::string& folder, const ClipIds& ids);

}  // namespace AdventureCharacterAnimations

}  // namespace Adventures
