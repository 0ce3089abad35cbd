/*
 * Checks how typed values are read from a member of a JSON object, and above all when the caller's
 * default is returned instead. With wraps a value into an object with the single member v, and
 * each reader gets that object, the key and a default. The defaults are mostly picked to differ
 * from a successful reading, so the result shows which path was taken. Numeric texts are accepted
 * as numbers, with special handling of those that come out as zero.
 */
#include "src/services/JSONUtilities.h"

#include <gtest/gtest.h>

#include <string>

using engine::JSONNode;

namespace {

// {"v": <value>} for a value written as JSON text.
JSONNode With(const std::string& valueJson) { return JSONNode::Parse("{\"v\":" + valueJson + "}"); }

// A null value stands for an object without the key, which differs from a member holding JSON
// null.
struct IntCase {
    const char* value;  // JSON text of the member, or nullptr for a missing key
    int expected;
};

// Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2. The text "0" reads as 0, but
// "0.0" and "0.4", which also come down to 0, give the default. A number beyond the range, such as
// 1e20, is held at the largest int. The default of -7 is not the proper reading of any row.
TEST(JSONUtilities, IntReadingAcceptsNumbersAndNumericTexts) {
    const IntCase cases[] = {
        {"2.9", 2},      {"-2.9", -2},   {"\"12\"", 12}, {"\" 12 \"", 12}, {"\"1e3\"", 1000},
        {"\"0\"", 0},    {"\"0.0\"", -7}, {"\"0.4\"", -7}, {"\"abc\"", -7},  {"\"\"", -7},
        {"null", -7},    {"true", -7},    {"[1]", -7},     {"{}", -7},       {nullptr, -7},
        {"1e20", 2147483647},
    };
    for (const auto& c : cases) {
        const JSONNode node = c.value ? With(c.value) : JSONNode::Parse("{}");
        EXPECT_EQ(JSONUtilities::GetIntFromJson(node, "v", -7), c.expected) << (c.value ? c.value : "(missing)");
    }
    // A null node and an array have no member v, so both must give the default and not fail.
    EXPECT_EQ(JSONUtilities::GetIntFromJson(JSONNode(), "v", -7), -7);
    EXPECT_EQ(JSONUtilities::GetIntFromJson(JSONNode::Parse("[5]"), "v", -7), -7);
}

TEST(JSONUtilities, FloatDoubleAndUIntReadings) {
    // The text rule differs from the integer one here: "0.4" is a usable float, while "0.0" still
    // gives the default.
    EXPECT_FLOAT_EQ(JSONUtilities::GetFloatFromJson(With("\"0.4\""), "v", 9.f), 0.4f);
    EXPECT_FLOAT_EQ(JSONUtilities::GetFloatFromJson(With("\"0.0\""), "v", 9.f), 9.f);
    // The value needs more digits than a float holds, so passing through float on the way would
    // show.
    EXPECT_DOUBLE_EQ(JSONUtilities::GetDoubleFromJson(With("1700000000.125"), "v", 0), 1700000000.125);
    EXPECT_DOUBLE_EQ(JSONUtilities::GetDoubleFromJson(With("null"), "v", 3.5), 3.5);
    // Two different rules meet in the same number: -1 wraps round to 4294967295, while 5e12 is
    // clamped to it. Wrapping 5e12 would give an even number instead.
    EXPECT_EQ(JSONUtilities::GetUIntFromJson(With("-1"), "v", 0), 4294967295u);
    EXPECT_EQ(JSONUtilities::GetUIntFromJson(With("5e12"), "v", 0), 4294967295u);
    EXPECT_EQ(JSONUtilities::GetUIntFromJson(With("\"77\""), "v", 0), 77u);
    EXPECT_EQ(JSONUtilities::GetUIntFromJson(With("\"x\""), "v", 3), 3u);
}

TEST(JSONUtilities, BoolAcceptsBooleansAndNumbersOnly) {
    // In the first three checks the default is the opposite of the expected value, so the result
    // must come from the member itself.
    EXPECT_TRUE(JSONUtilities::GetBoolFromJson(With("2"), "v", false));
    EXPECT_FALSE(JSONUtilities::GetBoolFromJson(With("0"), "v", true));
    EXPECT_FALSE(JSONUtilities::GetBoolFromJson(With("false"), "v", true));
    EXPECT_TRUE(JSONUtilities::GetBoolFromJson(With("\"true\""), "v", true));
    // A numeric text is not read as a boolean, unlike in the integer reader, so the default false
    // stays.
    EXPECT_FALSE(JSONUtilities::GetBoolFromJson(With("\"1\""), "v", false));
    EXPECT_TRUE(JSONUtilities::GetBoolFromJson(With("null"), "v", true));
}

TEST(JSONUtilities, StringReadsAnyPresentValue) {
    EXPECT_EQ(JSONUtilities::GetStringFromJson(With("5"), "v", "d"), "5");
    EXPECT_EQ(JSONUtilities::GetStringFromJson(With("\"x\""), "v", "d"), "x");
    // JSON null counts as absent, although the key is there.
    EXPECT_EQ(JSONUtilities::GetStringFromJson(With("null"), "v", "d"), "d");
    EXPECT_EQ(JSONUtilities::GetStringFromJson(JSONNode::Parse("{}"), "v", "d"), "d");
}

TEST(JSONUtilities, VectorsRectsAndLists) {
    const engine::Vector3 d3{9, 9, 9};
    // This reader takes two components and sets z to 0, neither using the third item nor the
    // default's 9.
    EXPECT_EQ(JSONUtilities::GetVector3FromJson2(With("[1,2,3]"), "v", d3), (engine::Vector3{1, 2, 0}));
    // Too few items give the whole default, not a mixture of both; surplus items, as in the next
    // check, are ignored.
    EXPECT_EQ(JSONUtilities::GetVector3FromJson(With("[1,2]"), "v", d3), d3);
    EXPECT_EQ(JSONUtilities::GetVector3FromJson(With("[1,2,3,4]"), "v", d3), (engine::Vector3{1, 2, 3}));

    const engine::Vector2 d2{7, 7};
    // With enough items, one that is not a number becomes 0 and the default is not consulted.
    EXPECT_EQ(JSONUtilities::GetVector2FromJson(With("[1,\"abc\"]"), "v", d2), (engine::Vector2{1, 0}));
    EXPECT_EQ(JSONUtilities::GetVector2FromJson(With("[1]"), "v", d2), d2);
    EXPECT_EQ(JSONUtilities::GetVector2IntFromJson(With("[1.7,\"-2\"]"), "v", {}), (engine::Vector2Int{1, -2}));

    // This overload reads the array from the node itself, without a key.
    EXPECT_EQ(JSONUtilities::GetRectIntFromJson(JSONNode::Parse("[0,0,4,2]"), engine::RectInt{}),
              (engine::RectInt{0, 0, 4, 2}));
    EXPECT_EQ(JSONUtilities::GetRectIntFromJson(With("[1,2,3]"), "v", {5, 5, 5, 5}), (engine::RectInt{5, 5, 5, 5}));

    // Items are appended, so the one already there stays and three more make four. The pair [3] is
    // too short and takes the item default {0, 0}, which keeps the later positions aligned with
    // the JSON.
    std::vector<engine::Vector2> list{{-1, -1}};
    auto& result = JSONUtilities::GetListVector2FromJson(With("[[1,2],[3],[5,6]]"), "v", list, {0, 0});
    EXPECT_EQ(&result, &list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1], (engine::Vector2{1, 2}));
    EXPECT_EQ(list[2], (engine::Vector2{0, 0}));
    EXPECT_EQ(list[3], (engine::Vector2{5, 6}));
}

TEST(JSONUtilities, HtmlColours) {
    // Four distinct channel values make it visible if a failed parse changed part of the default.
    const engine::Color fallback{0.1f, 0.2f, 0.3f, 0.4f};
    // The last two hex digits are the alpha: 80 is 128, so the result is 128 / 255. Without them,
    // as in the next forms, alpha is 1.
    const engine::Color half = JSONUtilities::GetColorFromJson(With("\"#FF000080\""), "v", fallback);
    EXPECT_FLOAT_EQ(half.r, 1.f);
    EXPECT_FLOAT_EQ(half.g, 0.f);
    EXPECT_FLOAT_EQ(half.a, 128.f / 255.f);
    EXPECT_EQ(JSONUtilities::GetColorFromJson(With("\"#0F0\""), "v", fallback), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(JSONUtilities::GetColorFromJson(With("\"red\""), "v", fallback), (engine::Color{1, 0, 0, 1}));
    // Wrong length, digits that are not hex, an unknown name, an empty text and null must all give
    // the default unchanged.
    for (const char* bad : {"\"nocolour\"", "\"#12\"", "\"#GG0000\"", "\"\"", "null"}) {
        EXPECT_EQ(JSONUtilities::GetColorFromJson(With(bad), "v", fallback), fallback) << bad;
    }
}

}  // namespace
