#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"

// Runs a change, once, from inside its own update: a test adds it ahead of the
// component it watches, so the change comes ahead of that one in the update
// stage. Kept here once for the folder's tests, which compile in batches where
// two files' classes of one name clash.
class Changer : public engine::Component {
public:
    std::function<void()> change;

protected:
    void Update() override {
        if (change) {
            std::exchange(change, {})();
        }
    }
};
