#pragma once

#include <vector>

#include "engine/core/Ref.h"

// The row an order window opens on: the first shown row that can be
// completed, else the first shown one that takes a tap.
template <class Row>
Row* FirstRowToSelect(const std::vector<engine::Ref<Row>>& rows) {
    Row* firstCompletable = nullptr;
    Row* firstClickable = nullptr;
    for (const auto& row : rows) {
        Row* element = row.Get();
        if (element == nullptr || !element->gameObject().activeSelf()) {
            continue;
        }
        if (firstCompletable == nullptr && element->canBeCompleted()) {
            firstCompletable = element;
        }
        if (firstClickable == nullptr && element->clickable()) {
            firstClickable = element;
        }
    }
    return firstCompletable != nullptr ? firstCompletable : firstClickable;
}
