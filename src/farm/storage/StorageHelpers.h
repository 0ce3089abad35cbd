#pragma once

#include <climits>
#include <cstddef>
#include <string>

#include "src/core/MainManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudHelpers.h"
#include "src/ui/hud/HudUIBehaviour.h"

// Small helpers that several of the storage sources need alike. The
// folder's sources are compiled together in batches, so each is kept once
// here rather than as a copy in every source's anonymous namespace.
namespace StorageHelpers {

// The gap the inventory and shop windows keep to the screen's edge and
// around their content.
inline constexpr float kMargin = 20.0f;

// The HUD, and whether the player is on someone else's farm.
using HudHelpers::Hud;
using HudHelpers::Visiting;

// The int the text holds; 0 for an empty text, one with anything after its
// number, or a number past int's range.
inline int ReadInt(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used != text.size() || value < INT_MIN || value > INT_MAX) {
            return 0;
        }
        return static_cast<int>(value);
    } catch (...) {
        return 0;
    }
}

}  // namespace StorageHelpers
