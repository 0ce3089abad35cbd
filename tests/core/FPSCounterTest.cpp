/*
 * Checks how a rate becomes a coloured three-digit string, and that the on-screen counter writes
 * two such lines into a text component found below its own object.
 */
#include "src/core/FPSCounter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/FrameHarness.h"

namespace {

TEST(FPSCounter, ColourAndThreeDigitsByRate) {
    struct Case {
        float value;
        const char* text;
    };
    // Colour follows the unrounded value: 14.9 prints as 015 yet stays red, while 15.0 prints the
    // same digits in yellow. Green starts at 30.0.
    for (const Case& c : {Case{14.9f, "<color=red>015</color>"}, Case{15.0f, "<color=yellow>015</color>"},
                          Case{29.9f, "<color=yellow>030</color>"}, Case{30.0f, "<color=green>030</color>"},
                          Case{59.6f, "<color=green>060</color>"}, Case{7.2f, "<color=red>007</color>"},
                          Case{120.4f, "<color=green>120</color>"}, Case{0.0f, "<color=red>000</color>"}}) {
        EXPECT_EQ(FPSCounter::GetColorisedFloat(c.value), c.text) << c.value;
    }
}

TEST(FPSCounter, SteadySixtyShowsGreenOnBothLinesInItsInactiveChildText) {
    testsupport::FrameHarness harness(1.0 / 60.0);
    auto* root = engine::GameObject::Create("Overlay");
    auto* child = root->CreateChild("Label");
    auto* text = child->AddComponent<engine::Text>();
    // The label is switched off before the counter is added, so the counter's lookup has to
    // include inactive children.
    child->SetActive(false);
    auto* counter = root->AddComponent<FPSCounter>();
    harness.Step();
    EXPECT_EQ(counter->text(), text);
    harness.Step(40);
    EXPECT_EQ(text->text(), "<color=green>060</color>\n<color=green>060</color>");
    EXPECT_GE(counter->avgCount(), 2);
}

}  // namespace
