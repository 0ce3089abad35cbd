#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

// What the bank's windows build their built-in look from, when the
// scene brings no art: a parchment panel, plain images and coloured buttons.
class BankLook : public BuiltInLook {
public:
    static constexpr engine::Color kRuby{0.86f, 0.16f, 0.30f, 1.0f};
};
