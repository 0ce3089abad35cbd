/*
 * Drives engine::JSONNode through its whole life: text is parsed, read through converting
 * accessors, changed through handles that share nodes, and written back as text. Rules that are
 * mostly lists of inputs sit in tables feeding parameterised tests, while sharing, removal and
 * lifetime are checked by tests that build their own documents. Many tests compare ToString()
 * because one string pins values, kinds and member order together. Tests share no documents; the
 * one process-wide setting they touch is the log sink, which the test that installs it resets
 * before it ends.
 */
#include "engine/data/JSONNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::JSONKind;
using engine::JSONNode;
using namespace std::string_view_literals;

namespace {

// One row of the parser table. The text is a string_view so that rows written with the sv suffix
// keep their NUL bytes; a plain literal turned into a view ends at its first NUL.
struct ParseCase {
    std::string_view text;
    JSONKind kind;
    std::string_view value;  // Value() of the result
    // True in exactly the rows whose kind is None: a parse either yields a node or leaves a
    // message, not both.
    bool error;
};

class JSONNodeParse : public testing::TestWithParam<ParseCase> {};

TEST_P(JSONNodeParse, ReadsTextLeniently) {
    const ParseCase& c = GetParam();
    // Starts non-empty so that a successful parse has to clear it. If Parse left the string alone
    // on success, the rows expecting no error would fail here.
    std::string error = "stale";
    JSONNode node = JSONNode::Parse(c.text, &error);
    // Printed through PrintToString because some rows hold control bytes or NULs that would garble
    // a failure message.
    EXPECT_EQ(node.Kind(), c.kind) << engine::JSONKindName(node.Kind()) << " for " << testing::PrintToString(std::string(c.text));
    EXPECT_EQ(node.Value(), c.value);
    EXPECT_EQ(!error.empty(), c.error) << error;
    // A parsed JSON null still exists; None is the one kind that does not.
    EXPECT_EQ(node.Exists(), c.kind != JSONKind::None);
}

// Text that does not open like JSON falls back to a trimmed bare word, so "  two words " gives
// "two words", but text that opens an object, array or quoted string must be complete or it is an
// error. The fallback uses the whole input: "1\0 2" reads as the number 1, while "1e400\0" is no
// readable number and so keeps its NUL as a string. Cutting at a NUL can also break a document:
// "[1\0]" is left as "[1" and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, JSONNodeParse,
    testing::Values(ParseCase{"", JSONKind::String, "", false},               //
                    ParseCase{" \t\n ", JSONKind::String, "", false},         //
                    ParseCase{"hello", JSONKind::String, "hello", false},     //
                    ParseCase{"  two words ", JSONKind::String, "two words", false},
                    ParseCase{"maintenance ", JSONKind::String, "maintenance", false},
                    ParseCase{"12abc", JSONKind::String, "12abc", false},     //
                    ParseCase{"NULL", JSONKind::String, "NULL", false},       //
                    ParseCase{"12", JSONKind::Number, "12", false},           //
                    ParseCase{" -3.5 ", JSONKind::Number, "-3.5", false},     //
                    ParseCase{"true", JSONKind::Bool, "true", false},         //
                    ParseCase{"false", JSONKind::Bool, "false", false},       //
                    ParseCase{"null", JSONKind::Null, "", false},             //
                    ParseCase{"\"quoted\"", JSONKind::String, "quoted", false},
                    ParseCase{"{\"a\":1}", JSONKind::Object, "{\"a\":1}", false},
                    ParseCase{"[1, 2]", JSONKind::Array, "[1,2]", false},     //
                    ParseCase{"{\"a\":", JSONKind::None, "", true},           //
                    ParseCase{"[1,2", JSONKind::None, "", true},              //
                    ParseCase{"{a:1}", JSONKind::None, "", true},             //
                    ParseCase{"\"open", JSONKind::None, "", true},            //
                    ParseCase{"{} trailing", JSONKind::None, "", true},       //
                    ParseCase{"Warning: x {\"a\":1}", JSONKind::None, "", true},
                    // A byte-order mark in front is skipped; alone it is a bare word.
                    ParseCase{"\xEF\xBB\xBF {\"a\":1}", JSONKind::Object, "{\"a\":1}", false},
                    ParseCase{"\xEF\xBB\xBF", JSONKind::String, "\xEF\xBB\xBF", false},
                    // Reading stops at a NUL byte outside a string.
                    ParseCase{"{\"a\":1}\0trailing"sv, JSONKind::Object, "{\"a\":1}", false},
                    ParseCase{"1\0 2"sv, JSONKind::Number, "1", false},
                    ParseCase{"\0abc"sv, JSONKind::String, "\0abc"sv, false},
                    ParseCase{"\"a\0b\""sv, JSONKind::None, "", true},
                    ParseCase{"[1,2]\0"sv, JSONKind::Array, "[1,2]", false},
                    ParseCase{"true\0x"sv, JSONKind::Bool, "true", false},
                    ParseCase{"[1\0]"sv, JSONKind::None, "", true},
                    ParseCase{"{\"a\":[12345678901234567890123]}\0{"sv, JSONKind::Object,
                              "{\"a\":[1.2345678901234568e+22]}", false},
                    ParseCase{"1e400\0"sv, JSONKind::String, "1e400\0"sv, false},
                    // A number beyond double's range is unreadable (alone, a bare
                    // word); an integer beyond 64 bits reads as the nearest double.
                    ParseCase{"1e400", JSONKind::String, "1e400", false},
                    ParseCase{"-1e400", JSONKind::String, "-1e400", false},
                    ParseCase{"[1e400]", JSONKind::None, "", true},
                    ParseCase{"{\"a\":1,\"b\":-2e308}", JSONKind::None, "", true},
                    ParseCase{"12345678901234567890123", JSONKind::Number, "1.2345678901234568e+22", false},
                    ParseCase{"-9223372036854775809", JSONKind::Number, "-9223372036854775808", false},
                    ParseCase{"1e-400", JSONKind::Number, "0", false},
                    // Invalid UTF-8 is a bare word outside JSON, and refused inside.
                    ParseCase{"caf\xE9", JSONKind::String, "caf\xE9", false},
                    ParseCase{"\"caf\xE9\"", JSONKind::None, "", true},
                    ParseCase{"[\"\\ud800\"]", JSONKind::None, "", true},
                    ParseCase{"[\"\x01\"]", JSONKind::None, "", true},
                    ParseCase{"{\"a\":1,}", JSONKind::None, "", true},
                    ParseCase{"[01]", JSONKind::None, "", true},
                    ParseCase{"\f[1]\v", JSONKind::Array, "[1]", false},
                    ParseCase{"[1,\f2]", JSONKind::None, "", true}));

TEST(JSONNodeParseLimits, DeepNestingIsAnErrorNotACrash) {
    // The brackets balance, so depth is the one reason to refuse this text. A reader that recursed
    // without a limit could exhaust the stack here. Together with the 200 levels below, this
    // places the limit somewhere from 200 up to 4999.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    std::string error;
    JSONNode node = JSONNode::Parse(deep, &error);
    EXPECT_FALSE(node.Exists());
    EXPECT_FALSE(error.empty());

    const std::string fine = std::string(200, '[') + std::string(200, ']');
    EXPECT_TRUE(JSONNode::Parse(fine).IsArray());
}

TEST(JSONNodeParseLimits, DepthLimitHoldsOnBothReaders) {
    // The limit is inclusive: exactly this many open brackets parse, and one more is an error with
    // a message.
    const std::size_t limit = JSONNode::kMaxParseDepth;
    // nested(2, "1") gives "[[1]]"; an empty inner text makes the innermost array empty, so the
    // limit is also tried with no value at the bottom.
    auto nested = [](std::size_t depth, const std::string& inner) {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    // The second of each pair holds a number only the slower reader takes.
    for (const std::string& inner : {std::string("1"), std::string(""), std::string("12345678901234567890123")}) {
        SCOPED_TRACE(inner);
        EXPECT_TRUE(JSONNode::Parse(nested(limit, inner)).IsArray());
        std::string error;
        EXPECT_FALSE(JSONNode::Parse(nested(limit + 1, inner), &error).Exists());
        EXPECT_FALSE(error.empty());
    }
}

TEST(JSONNodeParseLimits, TextBeyondTheSizeLimitIsRefusedEvenAsABareWord) {
    std::string error;
    // One byte over the limit. A run of digits this long is far beyond double's range, so without
    // the size check it would come back as a bare word, as "1e400" does, and the parse would
    // succeed.
    const std::string huge(JSONNode::kMaxParseBytes + 1, '7');
    EXPECT_FALSE(JSONNode::Parse(huge, &error).Exists());
    EXPECT_FALSE(error.empty());
}

TEST(JSONNodeParseLimits, RepeatedKeysWideObjectsAndLongStringsStayLinear) {
    // One key repeated many times in a wide object: first place, last value.
    std::string repeated = "{\"first\":0";
    // With this many repeats, a merge that compared each key with all earlier ones would need over
    // a billion steps, so a quadratic reader shows up as a run that drags on.
    for (int i = 1; i <= 50000; ++i) {
        repeated += ",\"k\":" + std::to_string(i);
    }
    // A different key after the repeats shows that "k" stays second, where it was first seen, and
    // does not move behind "last" with its final value.
    repeated += ",\"last\":true}";
    JSONNode obj = JSONNode::Parse(repeated);
    EXPECT_EQ(obj.Keys(), (std::vector<std::string>{"first", "k", "last"}));
    EXPECT_EQ(obj["k"].AsInt(), 50000);
    EXPECT_EQ(obj.ToString(), "{\"first\":0,\"k\":50000,\"last\":true}");

    std::string wide = "{";
    for (int i = 0; i < 50000; ++i) {
        wide += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
    }
    // Repeats one early key at the far end of 50000 distinct ones. The count must stay 50000, the
    // value become -7 and the key remain at position 7.
    wide += ",\"m7\":-7}";
    JSONNode w = JSONNode::Parse(wide);
    EXPECT_EQ(w.Count(), 50000u);
    EXPECT_EQ(w["m49999"].AsInt(), 49999);
    EXPECT_EQ(w["m7"].AsInt(), -7);
    EXPECT_EQ(w.Keys()[7], "m7");
    EXPECT_FALSE(w.HasKey("m50000"));

    // 8 MiB of text, which has to stay below kMaxParseBytes for the parse to succeed; lowering
    // that limit under this size breaks the test.
    const std::string longText(8u << 20, 'x');
    JSONNode s = JSONNode::Parse("[\"" + longText + "\"]");
    EXPECT_EQ(s[0].Value().size(), longText.size());
}

TEST(JSONNodeParseLimits, ErrorPointerIsOptional) {
    // Failing without an error string must still return a missing node, so the parser may not
    // write a message unless it was given somewhere to put it.
    EXPECT_FALSE(JSONNode::Parse("{broken").Exists());
}

// ---------------------------------------------------------------------------

TEST(JSONNodeAccess, MissingKeysAndIndexesReadAsNullWithoutInserting) {
    const std::string text = R"({"a":{"b":1},"arr":[1,"x"],"s":"text"})";
    JSONNode root = JSONNode::Parse(text);

    // A lookup that finds nothing returns a handle that can itself be indexed, which is why x, y,
    // z can be chained with no checks between. Using the wrong sort of index, such as a text key
    // on an array or a number on an object, counts as missing too and is not an error.
    const std::vector<std::pair<const char*, JSONNode>> missing = {
        {"missing key", root["x"]},
        {"missing under missing", root["x"]["y"]["z"]},
        {"past the end", root["arr"][5]},
        {"negative index", root["arr"][-1]},
        {"key of a number", root["a"]["b"]["c"]},
        {"key of a string", root["s"]["k"]},
        {"key of an array", root["arr"]["0"]},
        {"index of an object", root[0]},
        {"index of a missing node", root["x"][3]},
    };
    for (const auto& [what, node] : missing) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(node == nullptr);
        EXPECT_TRUE(node.IsNull());
        EXPECT_FALSE(node.Exists());
        // IsNull() is true both for a missing node and for a JSON null; Kind() and Exists() are
        // what tell them apart.
        EXPECT_EQ(node.Kind(), JSONKind::None);
        EXPECT_EQ(node.AsInt(), 0);
        EXPECT_FALSE(node.AsBool());
        EXPECT_EQ(node.Value(), "");
        EXPECT_EQ(node.Count(), 0u);
        EXPECT_TRUE(node.Children().empty());
    }
    // Checked after all the reads above, because a lookup that quietly created its key, as
    // std::map's operator[] does, would show up here.
    EXPECT_FALSE(root.HasKey("x"));
    EXPECT_EQ(root.ToString(), R"({"a":{"b":1},"arr":[1,"x"],"s":"text"})");
}

TEST(JSONNodeAccess, JsonNullExistsButReadsAsNull) {
    // The counterpart of a missing key: the null reads the same through IsNull() and nullptr, but
    // HasKey() and Exists() report that the document really holds it.
    JSONNode root = JSONNode::Parse(R"({"n":null})");
    EXPECT_TRUE(root.HasKey("n"));
    EXPECT_TRUE(root["n"].Exists());
    EXPECT_TRUE(root["n"].IsNull());
    EXPECT_TRUE(root["n"] == nullptr);
    EXPECT_FALSE(root["n"].IsObject());
}

TEST(JSONNodeAccess, WritingThroughMissingHandlesBuildsTheDocument) {
    // The root starts as a missing node and takes its shape from the first write: a text key makes
    // an object, Add makes an array, and writing index 2 of a missing array fills 0 and 1 with
    // null first.
    JSONNode root;
    root["a"]["b"] = 5;
    root["list"].Add(1);
    root["list"].Add("two");
    root["pad"][2] = true;
    EXPECT_EQ(root.ToString(), R"({"a":{"b":5},"list":[1,"two"],"pad":[null,null,true]})");

    // A handle kept from before the write still inserts when written later.
    JSONNode later = root["later"]["deep"];
    EXPECT_FALSE(root.HasKey("later"));
    // This write creates both "later" and "deep", since neither existed when the handle was taken.
    // The next write must reach that same inserted node and not add another.
    later = "x";
    EXPECT_EQ(root["later"]["deep"].Value(), "x");
    later = 2.5;
    EXPECT_EQ(root["later"]["deep"].AsDouble(), 2.5);
}

TEST(JSONNodeAccess, WritingAMemberIntoAScalarIsRefusedAndLogged) {
    std::vector<std::string> warnings;
    // The sink captures a local vector by reference, so it must not stay installed once this test
    // returns. That is why the reset comes straight after the writes, ahead of the checks.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    JSONNode root = JSONNode::Parse(R"({"s":"text","n":1})");
    // Each of the three writes would need a scalar to become a container. Each is dropped with one
    // warning, which gives the count of 3, and the scalar keeps its value.
    root["s"]["k"] = 1;
    root["n"].Add(2);
    root["s"][0] = 3;
    engine::Log::ResetStaticParams();
    EXPECT_EQ(root.ToString(), R"({"s":"text","n":1})");
    EXPECT_EQ(warnings.size(), 3u);
}

// ---------------------------------------------------------------------------

struct ConversionCase {
    // One row holds a single JSON text and what each accessor must return for it, so a change to
    // one conversion can be seen beside the others.
    const char* json;
    int asInt;
    std::int64_t asLong;
    std::uint64_t asULong;
    double asDouble;
    // Text counts as true when it spells true or holds a non-zero number, so "0.5" is true
    // although its integer reading is 0, and "abc" is false.
    bool asBool;
    const char* value;
};

class JSONNodeConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(JSONNodeConversion, ReadsAcrossKinds) {
    const ConversionCase& c = GetParam();
    JSONNode node = JSONNode::Parse(c.json);
    // Stops the row here if the text did not parse; a missing node reads as zeros and would
    // otherwise pass or fail the checks below for the wrong reason.
    ASSERT_TRUE(node.Exists()) << c.json;
    EXPECT_EQ(node.AsInt(), c.asInt);
    EXPECT_EQ(node.AsLong(), c.asLong);
    EXPECT_EQ(node.AsULong(), c.asULong);
    EXPECT_DOUBLE_EQ(node.AsDouble(), c.asDouble);
    EXPECT_FLOAT_EQ(node.AsFloat(), static_cast<float>(c.asDouble));
    EXPECT_EQ(node.AsBool(), c.asBool);
    EXPECT_EQ(node.Value(), c.value);
    // The explicit casts must agree with the named accessors, so they are held to the same
    // expected values.
    EXPECT_EQ(static_cast<int>(node), c.asInt);
    EXPECT_EQ(static_cast<std::int64_t>(node), c.asLong);
    EXPECT_EQ(static_cast<std::string>(node), c.value);
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::uint64_t kULongMax = std::numeric_limits<std::uint64_t>::max();

// Fractions are cut toward zero and values out of range stop at the nearest limit: -2.9 reads as
// -2, and as 0 when unsigned, while 1e20 gives the maximum of each integer type. 9007199254740993
// is 2^53 + 1, which a double cannot hold; AsLong returning it exactly, from a number and from
// text alike, shows that integers do not pass through double, whereas AsDouble gives ...992. The
// string "true" is true as a bool but 0 as a number, unlike a real true, which reads as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, JSONNodeConversion,
    testing::Values(
        ConversionCase{"12", 12, 12, 12, 12.0, true, "12"},
        ConversionCase{"\"12\"", 12, 12, 12, 12.0, true, "12"},
        ConversionCase{"\" 1e3 \"", 1000, 1000, 1000, 1000.0, true, " 1e3 "},
        ConversionCase{"\"+7\"", 7, 7, 7, 7.0, true, "+7"},
        ConversionCase{"\"abc\"", 0, 0, 0, 0.0, false, "abc"},
        ConversionCase{"\"\"", 0, 0, 0, 0.0, false, ""},
        ConversionCase{"\"true\"", 0, 0, 0, 0.0, true, "true"},
        ConversionCase{"\"FALSE\"", 0, 0, 0, 0.0, false, "FALSE"},
        ConversionCase{"\"0.5\"", 0, 0, 0, 0.5, true, "0.5"},
        ConversionCase{"2.9", 2, 2, 2, 2.9, true, "2.9"},
        ConversionCase{"-2.9", -2, -2, 0, -2.9, true, "-2.9"},
        ConversionCase{"0", 0, 0, 0, 0.0, false, "0"},
        ConversionCase{"0.1", 0, 0, 0, 0.1, true, "0.1"},
        ConversionCase{"-1", -1, -1, 0, -1.0, true, "-1"},
        ConversionCase{"true", 1, 1, 1, 1.0, true, "true"},
        ConversionCase{"false", 0, 0, 0, 0.0, false, "false"},
        ConversionCase{"null", 0, 0, 0, 0.0, false, ""},
        ConversionCase{"1e20", kIntMax, kLongMax, kULongMax, 1e20, true, "1e+20"},
        ConversionCase{"-1e20", std::numeric_limits<int>::min(), std::numeric_limits<std::int64_t>::min(), 0, -1e20, true, "-1e+20"},
        ConversionCase{"9007199254740993", kIntMax, 9007199254740993, 9007199254740993, 9007199254740992.0, true,
                       "9007199254740993"},
        ConversionCase{"\"9007199254740993\"", kIntMax, 9007199254740993, 9007199254740993, 9007199254740992.0, true,
                       "9007199254740993"},
        ConversionCase{"18446744073709551615", kIntMax, kLongMax, kULongMax, 18446744073709551615.0, true,
                       "18446744073709551615"},
        ConversionCase{"[1]", 0, 0, 0, 0.0, false, "[1]"},
        ConversionCase{"{\"a\":\"b\"}", 0, 0, 0, 0.0, false, "{\"a\":\"b\"}"}));

TEST(JSONNodeConversionLimits, FloatSaturatesAndKeepsShortestText) {
    // A plain cast of 1e300 would not fit a float; AsFloat stops at the largest finite value on
    // either side and does not give infinity.
    EXPECT_EQ(JSONNode::Parse("1e300").AsFloat(), std::numeric_limits<float>::max());
    EXPECT_EQ(JSONNode::Parse("-1e300").AsFloat(), std::numeric_limits<float>::lowest());
    // Widened to double, 0.1f is about 0.10000000149, so printing "0.1" requires the text to be
    // chosen for float precision.
    JSONNode f(0.1f);
    EXPECT_EQ(f.ToString(), "0.1");
    EXPECT_EQ(f.AsFloat(), 0.1f);
    EXPECT_EQ(JSONNode(1.0).ToString(), "1.0");  // stays a floating number in text
    // Value() drops the ".0" that ToString() keeps: the first is plain text for the caller, the
    // second has to read back as a floating number.
    EXPECT_EQ(JSONNode(1.0).Value(), "1");
}

TEST(JSONNodeConversionLimits, NumberFromTextAcceptsOnlyWholeFiniteNumbers) {
    EXPECT_EQ(JSONNode::NumberFromText(" 12 "), 12.0);
    EXPECT_EQ(JSONNode::NumberFromText("-.5"), -0.5);
    EXPECT_EQ(JSONNode::NumberFromText("1e3"), 1000.0);
    // The whole text must be a finite decimal number. "12abc" and "1,5" start with one, and
    // "0x10", "inf" and "nan" are forms strtod would take. The result is an empty optional, so a
    // caller can tell a failure from a real 0.
    for (const char* bad : {"", " ", "abc", "12abc", "0x10", "inf", "nan", "1e400", "+-1", "1,5"}) {
        EXPECT_FALSE(JSONNode::NumberFromText(bad).has_value()) << bad;
    }
}

TEST(JSONNodeConversionLimits, ConstructedValuesKeepTheirKind) {
    EXPECT_TRUE(JSONNode(5).IsNumber());
    EXPECT_TRUE(JSONNode(5u).IsNumber());
    EXPECT_TRUE(JSONNode(std::int64_t{-5}).IsNumber());
    // This value does not fit a signed 64-bit integer, so it comes back intact only if unsigned
    // values are kept as such.
    EXPECT_EQ(JSONNode(std::uint64_t{kULongMax}).AsULong(), kULongMax);
    EXPECT_TRUE(JSONNode(true).IsBool());
    // C++ prefers turning a literal's pointer into bool over building a std::string from it, so a
    // missing overload could make this a Bool without any compile error.
    EXPECT_TRUE(JSONNode("text").IsString());
    EXPECT_TRUE(JSONNode(std::string("text")).IsString());
    EXPECT_TRUE(JSONNode(std::string_view("text")).IsString());
    EXPECT_TRUE(JSONNode(nullptr).IsNull());
    // An explicit nullptr builds a JSON null, which exists; the default constructor builds a
    // missing node, which does not.
    EXPECT_TRUE(JSONNode(nullptr).Exists());
    EXPECT_FALSE(JSONNode().Exists());
    EXPECT_TRUE(JSONNode::Object().IsObject());
    EXPECT_TRUE(JSONNode::Array().IsArray());
}

// ---------------------------------------------------------------------------

TEST(JSONNodeReferences, CopiesShareTheNodeAndCloneDoesNot) {
    JSONNode a = JSONNode::Parse(R"({"x":1,"inner":{"y":1}})");
    // Copying a JSONNode copies a handle, not the data, so the write through b below is seen
    // through a.
    JSONNode b = a;
    b["x"] = 2;
    EXPECT_EQ(a["x"].AsInt(), 2);
    EXPECT_TRUE(a.SameNode(b));

    JSONNode c = a.Clone();
    c["x"] = 3;
    // Changing a nested member shows that Clone copies the whole tree; a copy of the top level
    // alone would still share "inner".
    c["inner"]["y"] = 3;
    EXPECT_EQ(a["x"].AsInt(), 2);
    EXPECT_EQ(a["inner"]["y"].AsInt(), 1);
    EXPECT_FALSE(a.SameNode(c));

    // Every handle on one node sees a value written through any of them.
    JSONNode first = a["inner"]["y"];
    JSONNode second = a["inner"]["y"];
    first = "changed";
    EXPECT_EQ(second.Value(), "changed");
}

TEST(JSONNodeReferences, StoringAHandleSharesItAndNamedHandlesRebind) {
    JSONNode root = JSONNode::Object();
    JSONNode item = JSONNode::Object();
    // Assigning a node to the result of operator[] stores that very node. The same object ends up
    // under "item" and in the list, so the later write through item appears in both places.
    root["item"] = item;
    root["list"].Add(item);
    item["n"] = 1;
    EXPECT_EQ(root["item"]["n"].AsInt(), 1);
    EXPECT_EQ(root["list"][0]["n"].AsInt(), 1);

    JSONNode named = root["item"];
    // What assignment does depends on both sides: a plain value written to a named handle goes
    // into the document, as with first = "changed" above, but a JSONNode assigned to a named
    // handle merely points that handle elsewhere. Use Assign to store a node through a name.
    named = JSONNode(7);  // rebinds the name only
    EXPECT_EQ(named.AsInt(), 7);
    EXPECT_TRUE(root["item"].IsObject());

    named = root["item"];
    // Assign puts the new node in the place the handle was read from, here the "item" member, and
    // leaves the old object's contents alone.
    named.Assign(JSONNode("replaced"));
    EXPECT_EQ(root["item"].Value(), "replaced");
    EXPECT_EQ(root["list"][0]["n"].AsInt(), 1);  // the old node lives on in the list
}

// A node that held itself could never be printed to an end, so storing one inside its own tree
// takes a deep copy first.
TEST(JSONNodeReferences, StoringANodeInsideItselfStoresACopy) {
    JSONNode root = JSONNode::Parse(R"({"a":{"b":1}})");
    // The copy is made before the member is added, so "self" has no "self" of its own.
    root["self"] = root;
    // By now root has its "self" member, so this copy carries it along; that is why the path
    // again, self, a, b below can be followed.
    root["a"].Add("again", root);
    EXPECT_EQ(root["self"].ToString(), R"({"a":{"b":1}})");
    EXPECT_EQ(root["a"]["again"]["self"]["a"]["b"].AsInt(), 1);
    EXPECT_FALSE(root["self"].SameNode(root));
}

TEST(JSONNodeReferences, AddRemoveAndReplaceKeepOrder) {
    JSONNode obj = JSONNode::Object();
    obj.Add("z", 1);
    obj.Add("a", 2);
    // Add returns a handle on the member as stored, so writing 30 through it changes the document.
    JSONNode added = obj.Add("m", 3);
    added = 30;
    obj.Add("z", "first");  // replaced in place
    EXPECT_EQ(obj.ToString(), R"({"z":"first","a":2,"m":30})");

    // Remove hands back the detached node, so its value can still be read. Removing an absent key
    // or an index out of range gives a missing node and changes nothing.
    JSONNode removed = obj.Remove("a");
    EXPECT_EQ(removed.AsInt(), 2);
    EXPECT_FALSE(obj.Remove("a").Exists());
    EXPECT_EQ(obj.Keys(), (std::vector<std::string>{"z", "m"}));

    JSONNode arr = JSONNode::Parse("[1,2,3]");
    EXPECT_EQ(arr.Remove(1).AsInt(), 2);
    EXPECT_FALSE(arr.Remove(5).Exists());
    EXPECT_FALSE(arr.Remove(-1).Exists());
    EXPECT_EQ(arr.Add(4).AsInt(), 4);
    EXPECT_EQ(arr.ToString(), "[1,3,4]");
}

// ---------------------------------------------------------------------------

struct RoundTripCase {
    // The input text may be spaced or spelled freely; the compact text beside it is the one form
    // the writer must produce.
    const char* text;
    const char* compact;
};

class JSONNodeRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(JSONNodeRoundTrip, SerialisesCompactlyAndReadsBackEqual) {
    const RoundTripCase& c = GetParam();
    JSONNode node = JSONNode::Parse(c.text);
    EXPECT_EQ(node.ToString(), c.compact);
    // Parsing the output and writing it again must give the same text, so the compact form is a
    // fixed point. The indented form may differ in spacing but must parse to an equal node.
    JSONNode again = JSONNode::Parse(node.ToString());
    EXPECT_EQ(again, node);
    EXPECT_EQ(again.ToString(), c.compact);
    EXPECT_EQ(JSONNode::Parse(node.ToString(2)), node);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JSONNodeRoundTrip,
    testing::Values(RoundTripCase{R"({ "b" : 1, "a" : [true, null, "x\ny\"z"] })", R"({"b":1,"a":[true,null,"x\ny\"z"]})"},
                    RoundTripCase{"0.1", "0.1"},                                  //
                    RoundTripCase{"1.5e300", "1.5e+300"},                         //
                    RoundTripCase{"-7", "-7"},                                    //
                    RoundTripCase{"18446744073709551615", "18446744073709551615"},  //
                    RoundTripCase{"12345678901234567890123", "1.2345678901234568e+22"},
                    RoundTripCase{"\"\"", "\"\""},                                //
                    RoundTripCase{"", "\"\""},                                    //
                    RoundTripCase{"bare", "\"bare\""},                            //
                    RoundTripCase{R"("\u00e9\t")", "\"\xC3\xA9\\t\""},             //
                    RoundTripCase{"{}", "{}"},                                    //
                    RoundTripCase{"[[],{}]", "[[],{}]"}));

TEST(JSONNodeText, PrettyPrintsWithIndentAndNoneIsEmpty) {
    EXPECT_EQ(JSONNode::Parse(R"({"a":[1]})").ToString(2), "{\n  \"a\": [\n    1\n  ]\n}");
    // A missing node writes no text at all, while a JSON null writes the word, so the two stay
    // distinct in output although they compare equal.
    EXPECT_EQ(JSONNode().ToString(), "");
    EXPECT_EQ(JSONNode(nullptr).ToString(), "null");
}

TEST(JSONNodeText, EqualityIsDeepAndIgnoresMemberOrder) {
    // Numbers compare by value, so 2 equals 2.0, and members match by key wherever they stand.
    // Array order does count, as the [1,2] and [2,1] check shows.
    EXPECT_EQ(JSONNode::Parse(R"({"a":1,"b":[1,2]})"), JSONNode::Parse(R"({"b":[1,2.0],"a":1})"));
    EXPECT_FALSE(JSONNode::Parse(R"({"a":1})") == JSONNode::Parse(R"({"a":2})"));
    EXPECT_FALSE(JSONNode::Parse(R"({"a":1})") == JSONNode::Parse(R"({"a":1,"b":1})"));
    EXPECT_FALSE(JSONNode::Parse("[1,2]") == JSONNode::Parse("[2,1]"));
    // These two share one 64-bit pattern; comparing signed with unsigned after a cast would call
    // them equal.
    EXPECT_FALSE(JSONNode::Parse("-1") == JSONNode::Parse("18446744073709551615"));
    EXPECT_TRUE(JSONNode::Parse("null") == JSONNode());
    EXPECT_TRUE(JSONNode::Parse("5") == 5);
    EXPECT_TRUE(JSONNode::Parse("\"5\"") == "5");
    // Equality does not convert between kinds, although AsInt() on the same string would give 5.
    EXPECT_FALSE(JSONNode::Parse("\"5\"") == 5);
}

// ---------------------------------------------------------------------------

TEST(JSONNodeIteration, ChildrenFollowDocumentOrder) {
    JSONNode obj = JSONNode::Parse(R"({"z":1,"a":2,"m":3,"a":4})");
    EXPECT_EQ(obj.Keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(obj["a"].AsInt(), 4);  // a repeated key keeps its first place, last value

    std::vector<std::string> seen;
    // The members are added while looping, so walking the live object would visit "newz" and the
    // others too, and might never end. Binding child by value still writes to the document because
    // it is a handle.
    for (auto [key, child] : obj.Children()) {
        seen.push_back(key + "=" + child.Value());
        child = 0;  // writes through, the loop walks a snapshot
        obj.Add("new" + key, 1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"z=1", "a=4", "m=3"}));
    EXPECT_EQ(obj.ToString(), R"({"z":0,"a":0,"m":0,"newz":1,"newa":1,"newm":1})");

    JSONNode arr = JSONNode::Parse(R"([3,"b",null])");
    std::vector<std::string> values;
    for (const auto& [key, child] : arr.Children()) {
        EXPECT_EQ(key, "");
        values.push_back(child.Value());
    }
    EXPECT_EQ(values, (std::vector<std::string>{"3", "b", ""}));
    EXPECT_EQ(arr.Count(), 3u);
    EXPECT_TRUE(JSONNode(5).Children().empty());
    EXPECT_TRUE(arr.Keys().empty());
}

TEST(JSONNodeIteration, LargeObjectsFindMembersAfterRemovals) {
    JSONNode obj = JSONNode::Object();
    for (int i = 0; i < 200; ++i) {
        obj["k" + std::to_string(i)] = i;
    }
    EXPECT_EQ(obj["k150"].AsInt(), 150);
    // Removing a member from the middle moves the later ones up a place. Remembered positions that
    // were not corrected would make "k101" find its neighbour.
    obj.Remove("k100");
    obj["k100"] = -1;  // re-added at the end
    obj.Remove("k5");
    EXPECT_FALSE(obj.HasKey("k5"));
    EXPECT_EQ(obj["k101"].AsInt(), 101);
    EXPECT_EQ(obj["k100"].AsInt(), -1);
    // 200 members, less k100, plus k100 again, less k5.
    EXPECT_EQ(obj.Count(), 199u);
    EXPECT_EQ(obj.Keys().back(), "k100");
    EXPECT_EQ(JSONNode::Parse(obj.ToString()), obj);
}

// ---------------------------------------------------------------------------
// Parsed answers live in one arena per document; handles on them keep the
// same meaning as on built nodes.

TEST(JSONNodeDocuments, HandlesOutliveTheRootTheyCameFrom) {
    JSONNode inner;
    JSONNode removed;
    {
        // The root handle dies at the end of this block. What inner and removed refer to must stay
        // alive without it, and the write to inner afterwards shows it can still be changed, not
        // just read.
        JSONNode root = JSONNode::Parse(R"({"a":{"b":[1,"two",{"c":true}]},"gone":"kept"})");
        inner = root["a"]["b"];
        removed = root.Remove("gone");
    }
    EXPECT_EQ(inner.ToString(), R"([1,"two",{"c":true}])");
    EXPECT_EQ(removed.Value(), "kept");
    inner[2]["c"] = false;
    EXPECT_EQ(inner.ToString(), R"([1,"two",{"c":false}])");
}

TEST(JSONNodeDocuments, WritingIntoAParsedItemKeepsOrderAndSharing) {
    JSONNode answer = JSONNode::Parse(R"({"objects":[{"x":1,"y":2},{"x":3,"y":4}],"status":true})");
    JSONNode first = answer["objects"][0];
    JSONNode alsoFirst = answer["objects"][0];
    // Both handles were taken before this member was added, so alsoFirst finds "id" only if the
    // parsed object is extended in place and not replaced by a new one.
    first["id"] = 100;                    // a new member of a parsed object
    answer["objects"][1]["x"] = "moved";  // a parsed scalar rewritten
    EXPECT_EQ(alsoFirst["id"].AsInt(), 100);
    EXPECT_EQ(answer.ToString(), R"({"objects":[{"x":1,"y":2,"id":100},{"x":"moved","y":4}],"status":true})");

    JSONNode copy = answer.Clone();
    copy["objects"][0]["id"] = 1;
    EXPECT_EQ(first["id"].AsInt(), 100);

    // The array now holds one node at positions 0 and 2. After removing position 0, the same node
    // is at 1 and must still show y as 20, so dropping one place must not free or reset it.
    answer["objects"].Add(first);  // the same node twice
    first["y"] = 20;
    EXPECT_EQ(answer["objects"][2]["y"].AsInt(), 20);
    answer["objects"].Remove(0);
    EXPECT_EQ(answer["objects"][1]["y"].AsInt(), 20);
    EXPECT_EQ(answer["objects"].Count(), 2u);
}

TEST(JSONNodeDocuments, NodesSharedAcrossDocumentsStayAliveAndShared) {
    JSONNode a = JSONNode::Parse(R"({"w":{"n":1},"x":null})");
    JSONNode b = JSONNode::Parse(R"({"y":{"n":2},"z":null})");
    // Each document holds a node of the other: no node contains itself, so
    // both are freed with their last handle (the leak check of the sanitizer
    // build watches this).
    a["x"] = b["y"];
    b["z"] = a["w"];
    b["y"]["n"] = 22;
    EXPECT_EQ(a["x"]["n"].AsInt(), 22);
    JSONNode kept = a["x"];
    // Assigning a JSONNode to a named handle rebinds it, so these two lines let go of both
    // documents without writing to them. The kept handle alone must hold the shared node, which
    // came from the second document.
    a = JSONNode();
    b = JSONNode();
    EXPECT_EQ(kept["n"].AsInt(), 22);
}

TEST(JSONNodeDocuments, WideParsedObjectsFindMembersAcrossReadsWritesAndRemovals) {
    // Builds a nested object of 40 members, each of the form "w5":{"v":5}, so that lookups,
    // appends and removals all act on an object that is not the root.
    std::string text = R"({"head":1,"wide":{)";
    for (int i = 0; i < 40; ++i) {
        text += (i ? ",\"w" : "\"w") + std::to_string(i) + "\":{\"v\":" + std::to_string(i) + "}";
    }
    text += "}}";
    {
        // Looked up by key, then let go untouched: the whole arena goes at once.
        const JSONNode read = JSONNode::Parse(text);
        EXPECT_EQ(read["wide"]["w33"]["v"].AsInt(), 33);
        EXPECT_FALSE(read["wide"].HasKey("w40"));
    }
    JSONNode wide;
    JSONNode member;
    {
        JSONNode root = JSONNode::Parse(text);
        wide = root["wide"];
        member = wide["w7"];  // indexes the parsed object
    }
    EXPECT_EQ(member["v"].AsInt(), 7);
    // From here the object mixes parsed members with ones added later, and key lookup has to find
    // both. The old w3 is removed and re-added, so it ends up last, behind w40.
    wide["w40"] = 40;  // appended after the parsed members
    wide.Remove("w3");
    wide["w3"] = "back";
    wide["w7"]["v"] = -7;
    // member was taken before the append and the removal; it must still be the node that "w7"
    // names.
    EXPECT_EQ(member["v"].AsInt(), -7);
    // 40 parsed members, plus w40, less w3, plus w3 again.
    EXPECT_EQ(wide.Count(), 41u);
    EXPECT_EQ(wide["w39"]["v"].AsInt(), 39);
    EXPECT_EQ(wide["w40"].AsInt(), 40);
    EXPECT_EQ(wide["w3"].Value(), "back");
    EXPECT_EQ(wide.Keys().back(), "w3");

    JSONNode copy = wide.Clone();
    EXPECT_EQ(copy, wide);
    copy.Remove("w39");
    EXPECT_FALSE(copy.HasKey("w39"));
    EXPECT_EQ(wide["w39"]["v"].AsInt(), 39);
    JSONNode standalone = JSONNode::Object();
    standalone.Assign(wide);  // a deep copy moved into a node of its own
    EXPECT_EQ(standalone["w20"]["v"].AsInt(), 20);
    EXPECT_EQ(JSONNode::Parse(wide.ToString()), wide);
}

TEST(JSONNodeDocuments, RepeatedKeysAreMergedBeforeAnyReading) {
    // Small and wide objects, merged on the first touch of any kind.
    std::string wide = "{";
    // Writes k0 to k19 twice over, so k0 has the value 0 first and 20 second; after merging, 20
    // members remain with the later values.
    for (int i = 0; i < 40; ++i) {
        wide += "\"k" + std::to_string(i % 20) + "\":" + std::to_string(i) + (i < 39 ? "," : "}");
    }
    for (const std::string& text : {std::string(R"({"a":1,"b":2,"a":3})"), wide}) {
        SCOPED_TRACE(text);
        // Each entry is a different first operation on a fresh node. Any of them may be the one to
        // meet the repeated keys, so none can rely on an earlier call having merged them.
        const std::vector<std::function<void(const JSONNode&)>> firstTouches = {
            [](const JSONNode& n) { EXPECT_EQ(n.Keys().size(), n.Count()); },
            [](const JSONNode& n) { EXPECT_FALSE(n.ToString().empty()); },
            [](const JSONNode& n) { EXPECT_EQ(n.Children().size(), n.Count()); },
            [](const JSONNode& n) { EXPECT_EQ(n.Clone(), n); },
            [](const JSONNode& n) { EXPECT_TRUE(n == JSONNode::Parse(n.ToString())); },
        };
        for (const auto& touch : firstTouches) {
            // Parsed anew for each touch; reusing one node would let the first operation do the
            // merging and hide a failure in the rest.
            JSONNode node = JSONNode::Parse(text);
            touch(node);
            const std::vector<std::string> keys = node.Keys();
            // A set drops repeats, so equal sizes mean that no key is listed twice.
            EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
        }
    }
    JSONNode small = JSONNode::Parse(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(small.Count(), 2u);
    EXPECT_EQ(small.ToString(), R"({"a":3,"b":2})");
    JSONNode w = JSONNode::Parse(wide);
    EXPECT_EQ(w.Count(), 20u);
    EXPECT_EQ(w["k0"].AsInt(), 20);
    EXPECT_EQ(w.Keys().front(), "k0");
}

TEST(JSONNodeText, InvalidUtf8IsWrittenReplacedAndNumbersInTheLibrarysForm) {
    // Found by the fuzz target: a bare word may hold any bytes.
    JSONNode bare = JSONNode::Parse("t\xEB\t\0\0"sv);
    EXPECT_EQ(bare.Value(), "t\xEB\t\0\0"sv);
    EXPECT_EQ(bare.ToString(), "\"t\xEF\xBF\xBD\\t\\u0000\\u0000\"");
    JSONNode written = JSONNode::Object();
    // Keys are repaired on output as well as values, and a sequence cut off by the end of the text
    // counts as invalid too.
    written["caf\xE9"] = "ok\xC3";
    EXPECT_EQ(written.ToString(), "{\"caf\xEF\xBF\xBD\":\"ok\xEF\xBF\xBD\"}");
    EXPECT_EQ(JSONNode::Parse(R"({"a":12345678901234567890123,"b":[-9223372036854775809]})").ToString(),
              R"({"a":1.2345678901234568e+22,"b":[-9.223372036854776e+18]})");
    // JSON has no way to write infinity, so the number comes out as null and does not survive a
    // round trip.
    EXPECT_EQ(JSONNode(std::numeric_limits<double>::infinity()).ToString(), "null");
    EXPECT_EQ(JSONNode::Parse("[-0,-0.0,1E2,0.000001,1e-7,\"\\u001f\\u007f/\"]").ToString(),
              "[0,-0.0,100.0,1e-06,1e-07,\"\\u001f\x7f/\"]");
}

}  // namespace
