#pragma once

#include "src/farm/production/GrowingBehaviour.h"

// The fruit growing on a tree (production and farming); it grows as a
// field's crop does.
class FruitBehaviour : public GrowingBehaviour {};
