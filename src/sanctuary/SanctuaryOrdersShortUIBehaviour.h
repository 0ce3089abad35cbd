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
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class SkeletonGraphic;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class SanctuaryOrdersShortElementUIBehaviour;

// The short keeper orders window the boat opens on the farm: up to three of
// the keeper's orders as rows, to be sent with the boat.
class SanctuaryOrdersShortUIBehaviour : public engine::Component,
                                        public BaseUIBehaviour::IPreInitialize,
                                        public BaseUIBehaviour::IInitialize {
public:
    static constexpr int kRows = 3;

    // Seconds of the keeper's fade-in; the full window's value once configured.
    static double& characterShowAnimationDuration();
    // Where the keeper's portrait stands; none keeps the built-in place.
    static std::optional<UnlockInfoUIBehaviour::CharacterPosition>& characterPosition();

    // The component on the registry's window, or null.
    static SanctuaryOrdersShortUIBehaviour* Current();
    // Refreshes the storages and opens the window (the boat's tap).
    static void Show();
    void Hide();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> characterImage;
    // The keeper's fade-in: a soft start and end.
    engine::AnimationCurve characterAlphaEasyingOn = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    engine::Ref<engine::GameObject> characterGO;
    engine::Ref<BaseUIBehaviour> baseUI;
    bool hasCharacter = false;
    bool hasSkeleton = false;
    // The figure's name after its first use in the window.
    std::string lastSkeletonNameId;
    // The rows, inactive ones included.
    std::vector<engine::Ref<SanctuaryOrdersShortElementUIBehaviour>> m_OrdersUI;

    // Fills the rows from the slots 0, 1 and 2 that hold an order.
    void UpdateOrderElements();
    // A row's tap: the guidance points at the boat and the window closes.
    void OnClickOrder();
    // The row showing the first slot whose order can be delivered now, or none.
    engine::RectTransform* GetReadyOrder() const;
    // A wait ended: the rows again while the window is open.
    void OnRemoveOrderTimer();

    static void ResetStaticParams();

private:
    void BuildLook(BaseUIBehaviour& window);
    void OnShow();

    bool m_Bound = false;
    engine::RoutineHandle m_CharacterFade;
    std::vector<engine::Subscription> m_Subscriptions;
};
