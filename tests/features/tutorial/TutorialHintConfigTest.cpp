// The animated hint's configuration from the game settings'
// "tutorial_animated_hint": one map object picture per element object, the
// section's default and per-task pictures, and the class-level record kept
// or replaced as the settings come.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"

namespace {

using Element = TutorialShowUIBehaviour::UIElementConfig;
using Config = TutorialShowUIBehaviour::WindowConfig;

// Pairs one JSON text with the values an element read from it must hold. PrintTo has gtest show a
// failing row by its name instead of as raw bytes.
struct ElementRow {
    const char* name;
    const char* json;
    engine::Vector2 size;
    engine::Vector2 pos;
    int questId;
    // No value means no picture at all, which the comparison keeps apart from a picture whose name
    // is an empty string.
    std::optional<std::string> image;
    bool underBorder;
    friend void PrintTo(const ElementRow& row, std::ostream* os) { *os << row.name; }
};

class TutorialHintElementConfig : public ::testing::TestWithParam<ElementRow> {};

// Each row passes through the same seven checks, so a row that is about one key also proves that
// the keys it leaves out stay at their defaults.
TEST_P(TutorialHintElementConfig, ReadsEachKeyOrKeepsItsDefault) {
    const ElementRow& row = GetParam();
    const engine::JSONNode node = engine::JSONNode::Parse(row.json);
    const Element element(node);
    EXPECT_FLOAT_EQ(element.size.x, row.size.x);
    EXPECT_FLOAT_EQ(element.size.y, row.size.y);
    EXPECT_FLOAT_EQ(element.pos.x, row.pos.x);
    EXPECT_FLOAT_EQ(element.pos.y, row.pos.y);
    EXPECT_EQ(element.questId, row.questId);
    EXPECT_EQ(element.imageName, row.image);
    EXPECT_EQ(element.isUnderBorder, row.underBorder);
}

// The row's name becomes part of the test's name, so names must be unique and made of letters and
// digits. The rows mark the limits: a pair needs at least two numbers, so [100] leaves {0, 0}
// while [30, 40, 50] gives {30, 40}, and a questId of -1 is kept while -5 reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialHintElementConfig,
    ::testing::Values(
        ElementRow{"NoObject", "null", {0, 0}, {0, 0}, 0, std::nullopt, false},
        ElementRow{"NotAnObject", "[1, 2]", {0, 0}, {0, 0}, 0, std::nullopt, false},
        ElementRow{"EveryKey",
                   R"({"size": [240, 220], "pos": [10, -20], "questId": 7, "image": "production_bakery",
                       "isUnderBorder": true})",
                   {240, 220}, {10, -20}, 7, std::string("production_bakery"), true},
        ElementRow{"ZeroSizeMovesOnly", R"({"size": [0, 0], "pos": [120, 40]})", {0, 0}, {120, 40}, 0, std::nullopt,
                   false},
        ElementRow{"OneNumberKeepsTheDefault", R"({"size": [100], "pos": [5]})", {0, 0}, {0, 0}, 0, std::nullopt,
                   false},
        ElementRow{"NotAnArrayKeepsTheDefault", R"({"size": 100, "pos": "1,2"})", {0, 0}, {0, 0}, 0, std::nullopt,
                   false},
        ElementRow{"ThreeNumbersTakeTheFirstTwo", R"({"size": [30, 40, 50]})", {30, 40}, {0, 0}, 0, std::nullopt,
                   false},
        ElementRow{"QuestIdBelowMinusOneReadsZero", R"({"questId": -5})", {0, 0}, {0, 0}, 0, std::nullopt, false},
        ElementRow{"QuestIdMinusOneIsKept", R"({"questId": -1})", {0, 0}, {0, 0}, -1, std::nullopt, false},
        ElementRow{"ImageThatIsNoTextIsNone", R"({"image": 5, "isUnderBorder": false})", {0, 0}, {0, 0}, 0,
                   std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialHintWindowConfig, ReadsTheDefaultAndOnePicturePerTask) {
    // A default-made node and an empty object are different cases: the first leaves the record
    // uninitialised, the second counts as read although it names no picture.
    const Config none{engine::JSONNode()};
    EXPECT_FALSE(none.isInited);

    const Config empty{engine::JSONNode::Parse("{}")};
    EXPECT_TRUE(empty.isInited);
    EXPECT_FALSE(empty.defaultMapObject.imageName.has_value());
    EXPECT_TRUE(empty.mapObjectByQuest.empty());

    const Config read{engine::JSONNode::Parse(R"({
        "defaultMapObject": {"image": "decoration_bench"},
        "mapObjects": {"move_bakery": {"image": "production_bakery", "isUnderBorder": true},
                       "move_bench": {"size": [10, 20]}}})")};
    EXPECT_TRUE(read.isInited);
    EXPECT_EQ(read.defaultMapObject.imageName, std::optional<std::string>("decoration_bench"));
    // A wrong count ends the test here, before the look-ups by key below.
    ASSERT_EQ(read.mapObjectByQuest.size(), 2u);
    EXPECT_TRUE(read.mapObjectByQuest.at("move_bakery").isUnderBorder);
    EXPECT_FLOAT_EQ(read.mapObjectByQuest.at("move_bench").size.y, 20.0f);
}

// The record belongs to the class and outlives a single test, so it is dropped both before and
// after each one. Without that the first check below would depend on which test ran earlier.
class TutorialHintInitConfig : public ::testing::Test {
protected:
    void SetUp() override { TutorialShowUIBehaviour::ResetStaticParams(); }
    void TearDown() override { TutorialShowUIBehaviour::ResetStaticParams(); }
};

TEST_F(TutorialHintInitConfig, KeepsThePreviousRecordWithoutTheSectionAndForgetsItOnAColdStart) {
    EXPECT_FALSE(TutorialShowUIBehaviour::windowConfig().has_value());
    TutorialShowUIBehaviour::InitConfig(engine::JSONNode::Parse(
        R"({"tutorial_animated_hint": {"defaultMapObject": {"image": "decoration_bench"}}})"));
    // This has to be an ASSERT, because reaching through an empty optional on the next line would
    // be undefined.
    ASSERT_TRUE(TutorialShowUIBehaviour::windowConfig().has_value());
    EXPECT_EQ(TutorialShowUIBehaviour::windowConfig()->defaultMapObject.imageName,
              std::optional<std::string>("decoration_bench"));

    // Both ways of having no section are tried, the key left out and the key set to null. Neither
    // may touch the record read above, so its picture is still decoration_bench after each pass.
    for (const char* without : {R"({"settings": {}})", R"({"tutorial_animated_hint": null})"}) {
        TutorialShowUIBehaviour::InitConfig(engine::JSONNode::Parse(without));
        ASSERT_TRUE(TutorialShowUIBehaviour::windowConfig().has_value()) << without;
        EXPECT_EQ(TutorialShowUIBehaviour::windowConfig()->defaultMapObject.imageName,
                  std::optional<std::string>("decoration_bench"))
            << without;
    }

    // A section that is there replaces the record whole and is not merged into it: this one names
    // no defaultMapObject, so the earlier decoration_bench must be gone and only the task "t"
    // remains.
    TutorialShowUIBehaviour::InitConfig(
        engine::JSONNode::Parse(R"({"tutorial_animated_hint": {"mapObjects": {"t": {"image": "field"}}}})"));
    ASSERT_TRUE(TutorialShowUIBehaviour::windowConfig().has_value());
    EXPECT_FALSE(TutorialShowUIBehaviour::windowConfig()->defaultMapObject.imageName.has_value());
    EXPECT_EQ(TutorialShowUIBehaviour::windowConfig()->mapObjectByQuest.count("t"), 1u);

    TutorialShowUIBehaviour::ResetStaticParams();
    EXPECT_FALSE(TutorialShowUIBehaviour::windowConfig().has_value());
}

}  // namespace
