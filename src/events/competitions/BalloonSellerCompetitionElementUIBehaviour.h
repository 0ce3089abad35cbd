#pragma once

#include "engine/core/Component.h"

// A part of the balloon seller's wheel window family that templates may
// carry; it holds nothing and does nothing of its own.
class BalloonSellerCompetitionElementUIBehaviour : public engine::Component {};
