#pragma once

// The colours the tutorial pointer's pictures are drawn in, which more than
// one screenshot test looks for: kept once here, so that the files compiled
// together do not carry two definitions of one name.
#include "tests/support/OffscreenView.h"

namespace tutorialtests {

// The pointer's own colour (tools/testserver/worlds/draw_icons.py).
inline constexpr testsupport::Rgb kArrowOrange{255, 150, 30};

}  // namespace tutorialtests
