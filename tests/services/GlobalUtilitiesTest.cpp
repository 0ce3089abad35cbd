/*
 * Checks the alpha helpers on an image and a text, and the field-by-field comparison of integer
 * rects.
 */
#include "src/services/GlobalUtilities.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/FrameHarness.h"

namespace {

// Null graphics are accepted: reading gives 0 and writing does nothing.
TEST(GlobalUtilities, AlphaOfGraphicsAndTextsWithNullSafe) {
    testsupport::FrameHarness harness;
    EXPECT_EQ(GlobalUtilities::GetAlpha(nullptr), 0.0f);
    GlobalUtilities::SetAlpha(nullptr, 0.5f);
    GlobalUtilities::SetAlphaText(nullptr, 0.5f);

    auto* image = engine::GameObject::Create("Image")->AddComponent<engine::Image>();
    image->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    // The other three channels are given distinct values, so the comparison shows that just the
    // alpha is replaced.
    GlobalUtilities::SetAlpha(image, 0.3f);
    EXPECT_EQ(image->color(), (engine::Color{1.0f, 0.5f, 0.25f, 0.3f}));
    EXPECT_FLOAT_EQ(GlobalUtilities::GetAlpha(image), 0.3f);

    auto* text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    GlobalUtilities::SetAlphaText(text, 0.6f);
    EXPECT_FLOAT_EQ(GlobalUtilities::GetAlpha(text), 0.6f);
}

TEST(GlobalUtilities, RectIntsAreEqualOnlyWhenEveryFieldIs) {
    const engine::RectInt a{1, 2, 3, 4};
    EXPECT_TRUE(GlobalUtilities::IsEqualRectInts(a, {1, 2, 3, 4}));
    // Each rect differs from the first in exactly one field, so a comparison that skipped a field
    // would accept one of them.
    for (const engine::RectInt& other :
         {engine::RectInt{0, 2, 3, 4}, engine::RectInt{1, 0, 3, 4}, engine::RectInt{1, 2, 0, 4},
          engine::RectInt{1, 2, 3, 0}}) {
        EXPECT_FALSE(GlobalUtilities::IsEqualRectInts(a, other));
    }
}

}  // namespace
