#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// The short keeper orders window the boat opens on the farm (sanctuary): the
// keeper's orders as rows, to be sent with the boat.
class SanctuaryOrdersShortUIBehaviour : public engine::Component {
public:
    // One order's row.
    struct Row {
        int orderId = 0;
        engine::Ref<engine::RectTransform> rect;
    };
    std::vector<Row> rows;

    // The first row whose order can be completed now, or none.
    engine::RectTransform* GetReadyOrder() const;
};
