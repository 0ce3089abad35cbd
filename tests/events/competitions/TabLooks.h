#pragma once

// The event windows' tabs as drawn: the selected tab shows its selected
// picture over most of its face and the other tab its normal one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/support/OffscreenView.h"

namespace competitions_test {

struct TabColours {
    testsupport::Rgb normal;
    testsupport::Rgb selected;
};

// The event's tab pictures' face colours (the world's own pictures).
inline constexpr TabColours kSellerTabs{{176, 128, 132}, {214, 70, 92}};
inline constexpr TabColours kPostmanTabs{{168, 186, 214}, {62, 122, 214}};

inline void ExpectTabLooks(const std::vector<std::uint8_t>& frame, const engine::Button& selected,
                           const engine::Button& other, TabColours colours, const char* where) {
    using View = testsupport::OffscreenView;
    const int selectedFace = View::CountInControl(frame, selected, colours.selected, 12);
    const int otherFace = View::CountInControl(frame, other, colours.normal, 12);
    EXPECT_GT(selectedFace, 2000) << where << ": the selected tab shows its selected picture";
    EXPECT_LT(View::CountInControl(frame, selected, colours.normal, 12), selectedFace / 10) << where;
    EXPECT_GT(otherFace, 2000) << where << ": the other tab shows its normal picture";
    EXPECT_LT(View::CountInControl(frame, other, colours.selected, 12), otherFace / 10) << where;
}

}  // namespace competitions_test
