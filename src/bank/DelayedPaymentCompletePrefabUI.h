#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/bank/BankManager.h"
#include "src/services/Tween.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class OfferPackAnimatedItemUIBehaviour;

// The purchase-complete window's body ("DelayedPaymentCompletePrefabUI", from
// the bundles), shared by the farm window and the adventure host. It shows
// the product's title, brings its items up in a centred row and flies them to
// the HUD, releasing the held-back counts on the way, then closes its host.
//
// A body made from a bare template builds its own title, layer, background
// and a row of animated items.
class DelayedPaymentCompletePrefabUI : public BaseWindowPrefabUIBehaviour {
public:
    static constexpr const char* kTemplate = "DelayedPaymentCompletePrefabUI";
    // Animated items a self-built body makes: more items than this are shown
    // by the items that exist and the rest fly from the row's end.
    static constexpr int kBuiltItems = 6;

    // Keeps the host's close and empties the title.
    void Initialize(const InitData& data) override;
    void OnStartShow() override {}
    // Shows `record` and starts the flight on the kept scene switcher, so it
    // ends (counts released, icons flown) even across a scene change.
    void Set(const std::shared_ptr<BankManager::SavedPaymentOrderData>& record);

    // Where item i of n rests in the row (its x; y is 0).
    static float RowX(int i, int n, float interval);

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::RectTransform> selfRect;
    engine::Ref<engine::GameObject> animatedBonusPanel;
    engine::Ref<engine::Image> animatedBonusPanelBackground;
    Tween::Easing bonusFlyAnimationEasying;
    Tween::Easing bonusAlphaEasyingOn;
    Tween::Easing bonusPanelAlphaEasyingOn;
    Tween::Easing bonusPanelAlphaEasyingOff;
    std::vector<engine::Ref<OfferPackAnimatedItemUIBehaviour>> animatedOfferElements;
    float bonusAnimationDurationStep1 = 0.75f;
    float bonusAnimationDurationStep2 = 1.0f;
    float bonusAnimationDurationStep3 = 0.75f;
    float rewardImageAnimationParticleScale = 130.0f;
    engine::Vector2 startSize{1.0f, 1.0f};
    engine::Vector2 endSize{200.0f, 200.0f};
    float startPositionInterval = 200.0f;
    std::shared_ptr<BankManager::SavedPaymentOrderData> windowData;
    std::function<void()> HideWindowAction;

private:
    void BuildParts();
    static engine::Routine Animate(engine::Ref<DelayedPaymentCompletePrefabUI> self,
                                   std::shared_ptr<BankManager::SavedPaymentOrderData> record);
};
