#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class SkeletonGraphic;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class SanctuaryOrdersElementUIBehaviour;
class TargetUIBehaviour;

// The sanctuary keeper's orders window: one order at a time with paging,
// delivery (or buying the missing goods first), cancel and speed-up, and the
// stage of a delivered order's card flight. Its component sits on the
// window's object.
class SanctuaryOrdersUIBehaviour : public engine::Component,
                                   public BaseUIBehaviour::IPreInitialize,
                                   public BaseUIBehaviour::IInitialize {
public:
    // The card flight's step durations and the keeper's fade, in seconds;
    // defaults until the sanctuary's configuration sets them.
    struct Settings {
        double bonusAnimationDurationStep1 = 0.75;
        double bonusAnimationDurationStep2 = 0.75;
        double bonusAnimationDurationStep3 = 0.5;
        double bonusAnimationDurationStep4 = 1;
        double bonusAnimationDurationStep5 = 0.75;
        double bonusAnimationDurationStep6 = 0.3;
        double baseBonusAnimationParticleScale = 130;
        double orderChangeAnimationDuration = 0.3;
        double characterShowAnimationDuration = 0.3;
        // Where the keeper's portrait stands; none keeps the built-in place.
        std::optional<UnlockInfoUIBehaviour::CharacterPosition> characterPosition;
    };
    static Settings& settings();

    // The component on the registry's window, or null.
    static SanctuaryOrdersUIBehaviour* Current();
    // Once the island's objects are placed: refreshes the storages and then
    // opens the window.
    static void Show();
    void Hide();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // --- the window's body ---------------------------------------------------
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    engine::Ref<engine::GameObject> characterGO;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> deliverButton;
    engine::Ref<engine::Button> prevOrderButton;
    engine::Ref<engine::Button> nextOrderButton;
    std::vector<engine::Ref<TargetUIBehaviour>> dotTargets;
    engine::Ref<SanctuaryOrdersElementUIBehaviour> currentOrderElementUI;
    engine::Ref<SanctuaryOrdersElementUIBehaviour> animatedOrderElementUI;
    engine::Ref<engine::GameObject> bonusPanel;
    engine::Ref<engine::Image> bonusPanelBackground;
    engine::Ref<engine::RectTransform> cardBonusElement;
    // The glow around the flying card, scaled as a particle effect would be.
    engine::Ref<engine::Image> cardBonusParticles;
    engine::Ref<engine::Image> cardBonusElementUnknownImage;
    engine::Ref<engine::Image> cardBonusElementCardImage;
    engine::Ref<engine::Text> cardBonusCountText;
    engine::Vector2 cardBonusSize{220.0f, 300.0f};
    engine::AnimationCurve bonusPanelAlphaEasyingOn;
    engine::AnimationCurve bonusPanelAlphaEasyingOff;
    engine::AnimationCurve cardBonusAlphaEasyingOn;
    engine::AnimationCurve cardBonusAlphaEasyingOff;
    engine::AnimationCurve bonusFlyAnimationEasying;
    engine::Ref<BaseUIBehaviour> baseUI;

    // --- state ------------------------------------------------------------------
    bool isAddItemsByTutorial = false;
    bool isShowAction = true;
    bool hasCharacter = false;
    bool hasSkeleton = false;
    // The figure's name after its first use in the window.
    std::string lastSkeletonNameId;
    // The slot shown.
    int currentOrderId = 0;
    // The slot to show at the next opening; -1 chooses one.
    int selectedOrderId = -1;
    // The slot of the order shown, -1 for none.
    int selectedOrder() const { return m_SelectedOrder; }
    // The particles' scale while the card flies.
    float particleScale = 0.0f;
    // The card flight step running (1 to 6), 0 for none.
    int cardStep = 0;

    // The order view after a change of the set (`checkOrderInProgress`: the
    // slot being delivered keeps what it shows).
    void OnChangeOrder(bool checkOrderInProgress);
    void OnRemoveOrderTimer(int order_id);
    void SetSelectedElement(int order_id);
    void SetSelectedOrder(int order_id);
    void UpdateSelectedOrder();
    void UpdateDeliverButton();
    void CompleteOrder();
    void CancelOrder();
    void OnCancelOrder();
    void PrevOrderButtonClick();
    void NextOrderButtonClick();

    // The delivery's card flight, driven by the keeper orders' delivery.
    void PrepareBonusAnimation(int order_id);
    void HideBonusPanel();
    void SetCardSprite(const std::string& cardIconName);
    // `order`: the order the delivery took out of its slot.
    engine::Routine AnimateStep1(SanctuaryOrdersManager::OrderPtr order);
    engine::Routine AnimateStep2();
    engine::Routine AnimateStep3();
    engine::Routine AnimateStep4();
    engine::Routine AnimateStep5();
    engine::Routine AnimateStep6();
    void SetParticleScale(float scale);
    // Whether the window's show transition still runs.
    bool isShowing() const;

    static void ResetStaticParams();

protected:
    // The deliver button's attention pulse.
    void Update() override;

private:
    void BuildLook(BaseUIBehaviour& window);
    void OnShow();
    void OnHide();
    void ShowOrder(int order_id, bool fromShowAction);
    bool AnswerAwaited() const;

    int m_SelectedOrder = -1;
    bool m_Bound = false;
    bool m_DeliverAttention = false;
    engine::RoutineHandle m_CharacterFade;
    std::vector<engine::Subscription> m_Subscriptions;
};
