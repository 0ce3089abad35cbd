#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

// What the storage windows and the capacity bar build their built-in
// look from, when the scene brings no art.
class StorageWindowLook : public BuiltInLook {
public:
    static constexpr engine::Color kPanel{0.93f, 0.84f, 0.66f, 1.0f};
    static constexpr engine::Color kTrack{0.35f, 0.25f, 0.15f, 1.0f};
    static constexpr engine::Color kTab{0.80f, 0.66f, 0.44f, 1.0f};
    static constexpr engine::Color kTabSelected{0.98f, 0.78f, 0.30f, 1.0f};
    static constexpr engine::Color kBlue{0.25f, 0.50f, 0.90f, 1.0f};
};
