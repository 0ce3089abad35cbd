#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}

// The sanctuary keeper's orders window: one order at a time with paging,
// delivery, cancel and speed-up, and the stage of a delivered order's card
// flight. Its component sits on the window's object.
class SanctuaryOrdersUIBehaviour : public engine::Component {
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
    };
    static Settings& settings();

    // Refreshes the storages and opens the keeper's orders window, once the
    // island's objects are placed.
    static void Show();
    // Closes the window (through its window component).
    void Hide();

    // Delivers the shown order.
    engine::Ref<engine::Button> deliverButton;

    // The slot shown.
    int currentOrderId = 0;
    // The slot to show at the next opening; -1 chooses one.
    int selectedOrderId = -1;

    // The order view after a change of the set (`checkOrderInProgress`: the
    // slot being delivered keeps what it shows).
    void OnChangeOrder(bool checkOrderInProgress);
    void OnRemoveOrderTimer(int order_id);
    void SetSelectedElement(int order_id);
    void SetSelectedOrder(int order_id);
    void UpdateSelectedOrder();
    void UpdateDeliverButton();

    // The delivery's card flight, driven by the keeper orders' delivery.
    void PrepareBonusAnimation(int order_id);
    void HideBonusPanel();
    void SetCardSprite(const std::string& cardIconName);
    engine::Routine AnimateStep1(int order_id);
    engine::Routine AnimateStep2();
    engine::Routine AnimateStep3();
    engine::Routine AnimateStep4();
    engine::Routine AnimateStep5();
    engine::Routine AnimateStep6();
    void SetParticleScale(float scale);
    // Whether the window's show transition still runs.
    bool isShowing() const;

    static void ResetStaticParams();
};
