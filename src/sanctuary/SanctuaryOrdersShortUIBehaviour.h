#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class RectTransform;
}
class SanctuaryOrdersShortElementUIBehaviour;

// The short keeper orders window the boat opens on the farm: up to three of
// the keeper's orders as rows, to be sent with the boat.
class SanctuaryOrdersShortUIBehaviour : public engine::Component {
public:
    // Seconds of the keeper's fade-in; the full window's value once configured.
    static double& characterShowAnimationDuration();

    // Refreshes the storages and opens the window (the boat's tap).
    static void Show();
    void Hide();

    // The rows, inactive ones included.
    std::vector<engine::Ref<SanctuaryOrdersShortElementUIBehaviour>> m_OrdersUI;

    // Fills the rows from the slots 0, 1 and 2 that hold an order.
    void UpdateOrderElements();
    // The row showing the first slot whose order can be delivered now, or none.
    engine::RectTransform* GetReadyOrder() const;
    // A wait ended: the rows again while the window is open.
    void OnRemoveOrderTimer();

    static void ResetStaticParams();
};
