#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/services/Tween.h"

namespace engine {
class Button;
class CanvasParticleSystem;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class OfferPackAnimatedItemUIBehaviour;
class OfferSubPackPrefabBehaviour;
class TargetUIBehaviour;

// The timed offer pack window's body, loaded from the bundles by the name
// the pack's look gives. Its fields are what the window fills and animates;
// a body made from a bare template lays out its own: the title and
// countdown, three sub-pack tiles, the gift with the bonus line, the bonus
// hint and the layer the purchase animation runs on.
class OfferPackPrefabBehaviour : public engine::Component {
public:
    // Tiles and animated items a self-built body makes.
    static constexpr int kBuiltTiles = 3;
    static constexpr int kBuiltProducts = 3;
    static constexpr int kBuiltBonusItems = 4;

    // Lays out what the template left unset, then fills the tile and bonus
    // widget lists when they are empty: every tile under the body (inactive
    // ones included, in hierarchy order) and every item widget under the
    // bonus hint.
    void BuildParts();

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> timerText;
    std::vector<engine::Ref<OfferSubPackPrefabBehaviour>> subPackElements;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> bonusDescText;
    // The pressable gift; its hint-show opens the bonus hint.
    engine::Ref<TargetUIBehaviour> bonusTargetUI;
    engine::Ref<engine::GameObject> bonusPanel;
    engine::Ref<engine::Text> bonusPanelTitleText;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> bonusElements;
    engine::Ref<engine::GameObject> animatedBonusPanel;
    engine::Ref<engine::Image> animatedBonusPanelBackground;
    engine::Ref<engine::RectTransform> animatedGiftBonusElement;
    engine::Ref<engine::Image> animatedGiftBonusElementImage;
    engine::Ref<engine::RectTransform> animatedGiftBonusElementStartPosition;
    // Where the gift comes to rest, from the window's centre.
    engine::Vector3 animatedGiftBonusElementEndPosition{0.f, 40.f, 0.f};
    engine::Ref<engine::CanvasParticleSystem> animatedGiftBonusParticles;
    Tween::Easing bonusFlyAnimationEasying;
    Tween::Easing bonusAlphaEasyingOn;
    Tween::Easing bonusAlphaEasyingOff;
    Tween::Easing bonusPanelAlphaEasyingOn;
    Tween::Easing bonusPanelAlphaEasyingOff;
    std::vector<engine::Ref<OfferPackAnimatedItemUIBehaviour>> animatedOfferElements;
    std::vector<engine::Ref<OfferPackAnimatedItemUIBehaviour>> animatedBonusElements;
    float bonusAnimationDurationStep1 = 0.75f;
    float bonusAnimationDurationStep2 = 1.0f;
    float bonusAnimationDurationStep3 = 0.75f;
    float bonusAnimationDurationStep4 = 1.0f;
    float bonusAnimationDurationStep5 = 0.75f;
    float bonusAnimationDurationStep6 = 1.0f;
    float rewardImageAnimationParticleScale = 130.0f;
    float giftImageAnimationParticleScale = 130.0f;
    float bonusHintDuration = 3.0f;
    // The animated layer's strongest dimming.
    float animatedBackgroundAlpha = 0.6f;

private:
    void BuildLook();
};
