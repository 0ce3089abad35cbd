#pragma once

// Small helpers that several of the islands' and the market stand's windows
// need alike. They are kept here once, rather than as a copy in each source,
// so the copies cannot drift apart, and so that sources compiled together do
// not carry two definitions of one name.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudHelpers.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace trade_helpers {

// The bundle the treasure islands' pictures and animations load from.
inline constexpr const char* kIslandsBundle = "treasure_islands";

using HudHelpers::Hud;

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    BuiltInLook::SetText(text.Get(), value);
}

}  // namespace trade_helpers
