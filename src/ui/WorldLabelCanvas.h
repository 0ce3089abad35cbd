#pragma once

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

// Texts that stand over map objects (an island's name, a drop's count)
// follow their objects on the screen but belong to the map: each sits on a
// canvas of its own that sorts under the interface's, whose order is 0, so
// the HUD and every window cover them. Among themselves labels keep the
// order their objects give them.
class WorldLabelCanvas {
public:
    // The lowest label's order, and how many orders the labels share.
    static constexpr int kSortingOrder = -100;
    static constexpr int kOrders = 100;

    // The label's order for a place among the labels, kept inside their band.
    static constexpr int SortingOrder(int orderAmongLabels) {
        return kSortingOrder + std::clamp(orderAmongLabels, 0, kOrders - 1);
    }

    // The canvas the label is drawn on, added to `holder` (a map object's
    // child or a root of its own) at that place among the labels.
    static engine::Canvas* Add(engine::GameObject& holder, int orderAmongLabels = 0) {
        engine::Canvas* canvas = holder.AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(SortingOrder(orderAmongLabels));
        return canvas;
    }
    static void Place(engine::Canvas& canvas, int orderAmongLabels) {
        canvas.SetSortingOrder(SortingOrder(orderAmongLabels));
    }
};
