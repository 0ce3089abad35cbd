#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/services/Tween.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class ItemCountElementUIBehaviour;

// One prize of the milestone strip's row: it shows what its window answers
// for its place and flies into its chest and out of it.
class BalloonSellerMilestoneRewardElementUIBehaviour : public engine::Component {
public:
    // What a window carrying the strip answers for a place of the row.
    class IMilestoneUI {
    public:
        virtual ~IMilestoneUI() = default;
        virtual std::optional<MainManager::Item> GetMilestoneRewardItem(int index) = 0;
    };

    static constexpr const char* kItemName = "RewardItem";
    static constexpr const char* kParticlesName = "RewardParticles";

    void Initialize(IMilestoneUI* window, int index);
    void UpdateElement();
    void UpdateParticleScale(float k);
    void ParticleScaleIteration(float k);
    void ParticleScaleIterationShow(float k) { ParticleScaleIteration(k); }
    void ParticleScaleIterationHide(float k) { ParticleScaleIteration(1.0f - k); }
    // In the chest: small and at its place in the chest; else at its place
    // in the row at full size.
    void ResetAnimation(bool inChest);
    void AnimateFlyFromChest(float delay);
    void AnimateFlyToChest();

    engine::Ref<ItemCountElementUIBehaviour> rewardItemUI;
    engine::Ref<engine::RectTransform> rectTransform;
    // May be absent.
    engine::Ref<engine::Transform> animatedBonusParticles;
    float defaultParticleScale = 25.0f;
    float particleMultiplier = 1.0f;
    engine::Vector3 startPosition{};
    engine::Vector3 middlePositionOffset{0.0f, 50.0f, 0.0f};
    engine::Vector3 endPosition{};
    float animationDurationFlyToChest = 0.3f;
    float animationDurationFlyFromChest = 0.3f;
    Tween::Easing animationEasying;
    IMilestoneUI* parentWindow = nullptr;
    int virtualNumber = 0;

    // Looks up the parts the template names and that are not set yet; also
    // when the element is made, and before its object was first shown.
    void FindParts();

protected:
    void Awake() override;

private:
    // Scale to `scale` linearly and an arc from `from` to `to`, the
    // particles growing (show) or shrinking with it.
    void Fly(float time, float delay, engine::Vector3 from, engine::Vector3 to, engine::Vector3 scale, bool show);
};
