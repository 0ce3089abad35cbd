#include "engine/data/JSONRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

using engine::JSONNode;

namespace recordtest {

enum class Color { Red = 0, Green = 1, Blue = 2 };

struct Item {
    std::string name_id;
    int count = 1;
    bool operator==(const Item&) const = default;
};
ENGINE_RECORD(Item, name_id, count)

struct Settings {
    bool flag = false;
    int count = 3;
    std::int64_t big = 0;
    std::uint32_t small = 7;
    float ratio = 0.5f;
    double precise = 0.25;
    std::string name = "default";
    Color color = Color::Green;
    Item item;
    std::vector<int> numbers{1, 2};
    std::vector<Item> items;
    std::vector<std::vector<int>> grid;
    std::vector<std::string> names;
    std::map<std::string, int> counts;
    std::map<std::string, Item> named;
    std::optional<int> maybe;
    JSONNode extra;
    bool operator==(const Settings&) const = default;
};
ENGINE_RECORD(Settings, flag, count, big, small, ratio, precise, name, color, item, numbers, items, grid, names, counts,
              named, maybe, extra)

class Hidden {
public:
    int Level() const { return level_; }
    const std::vector<Item>& Rewards() const { return rewards_; }

private:
    int level_ = 0;
    std::vector<Item> rewards_;
    ENGINE_RECORD_INSIDE(Hidden, level_, rewards_)
};

struct Outer {
    struct Nested {
        int depth = 9;
    };
    Nested nested;
};
ENGINE_RECORD(Outer::Nested, depth)
ENGINE_RECORD(Outer, nested)

}  // namespace recordtest

namespace {

using recordtest::Color;
using recordtest::Item;
using recordtest::Settings;

TEST(JSONRecord, MissingFieldsKeepDefaultsAndUnknownMembersAreIgnored) {
    const Settings defaults;
    EXPECT_EQ(engine::RecordFrom<Settings>(JSONNode::Parse("{}")), defaults);
    EXPECT_EQ(engine::RecordFrom<Settings>(JSONNode::Parse(R"({"unknown":5,"other":{"count":9}})")), defaults);

    // A read into an existing record only changes the fields present.
    Settings s;
    s.count = 40;
    s.name = "kept";
    ASSERT_TRUE(engine::ReadRecord(JSONNode::Parse(R"({"flag":true,"count":null})"), s));
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.count, 40);
    EXPECT_EQ(s.name, "kept");

    // Not an object at all: nothing is read.
    for (const char* text : {"5", "[1]", "\"x\"", "null", "{bad"}) {
        Settings untouched;
        EXPECT_FALSE(engine::ReadRecord(JSONNode::Parse(text), untouched)) << text;
        EXPECT_EQ(untouched, defaults);
    }
}

TEST(JSONRecord, WrongKindsAreReadLeniently) {
    struct Case {
        const char* json;
        std::function<bool(const Settings&)> check;
    };
    const Settings d;
    const std::vector<Case> cases = {
        {R"({"count":"12"})", [](const Settings& s) { return s.count == 12; }},
        {R"({"count":2.9})", [](const Settings& s) { return s.count == 2; }},
        {R"({"count":1e12})", [](const Settings& s) { return s.count == std::numeric_limits<int>::max(); }},
        {R"({"count":"abc"})", [](const Settings& s) { return s.count == 0; }},
        {R"({"small":-5})", [](const Settings& s) { return s.small == 0u; }},
        {R"({"small":1e12})", [](const Settings& s) { return s.small == std::numeric_limits<std::uint32_t>::max(); }},
        {R"({"big":"9007199254740993"})", [](const Settings& s) { return s.big == 9007199254740993; }},
        {R"({"flag":1})", [](const Settings& s) { return s.flag; }},
        {R"({"flag":"true"})", [](const Settings& s) { return s.flag; }},
        {R"({"ratio":"0.25"})", [](const Settings& s) { return s.ratio == 0.25f; }},
        {R"({"name":5})", [](const Settings& s) { return s.name == "5"; }},
        {R"({"name":{"a":1}})", [](const Settings& s) { return s.name == R"({"a":1})"; }},
        {R"({"color":2})", [](const Settings& s) { return s.color == Color::Blue; }},
        {R"({"numbers":"oops"})", [d](const Settings& s) { return s.numbers == d.numbers; }},
        {R"({"numbers":[1,"2",null,"x"]})", [](const Settings& s) { return s.numbers == std::vector<int>{1, 2, 0, 0}; }},
        {R"({"item":7})", [d](const Settings& s) { return s.item == d.item; }},
        {R"({"counts":[1,2]})", [d](const Settings& s) { return s.counts == d.counts; }},
        {R"({"grid":[[1,2],"row",[3]]})",
         [](const Settings& s) { return s.grid == std::vector<std::vector<int>>{{1, 2}, {}, {3}}; }},
    };
    for (const Case& c : cases) {
        const Settings s = engine::RecordFrom<Settings>(JSONNode::Parse(c.json));
        EXPECT_TRUE(c.check(s)) << c.json << " -> " << engine::WriteRecord(s);
    }
}

TEST(JSONRecord, ReadsNestedRecordsVectorsAndMaps) {
    const Settings s = engine::RecordFrom<Settings>(JSONNode::Parse(R"({
        "item": {"name_id": "corn"},
        "items": [{"name_id": "egg", "count": 4}, {}, {"count": "2"}],
        "grid": [[1, 2], [], [3]],
        "names": ["a", "b"],
        "counts": {"x": 1, "y": "2"},
        "named": {"first": {"name_id": "milk", "count": 9}},
        "maybe": 5,
        "extra": {"free": ["form"]}
    })"));
    EXPECT_EQ(s.item, (Item{"corn", 1}));
    EXPECT_EQ(s.items, (std::vector<Item>{{"egg", 4}, {"", 1}, {"", 2}}));
    EXPECT_EQ(s.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(s.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.counts, (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
    EXPECT_EQ(s.named.at("first"), (Item{"milk", 9}));
    EXPECT_EQ(s.maybe, 5);
    EXPECT_EQ(s.extra["free"][0].Value(), "form");

    const recordtest::Hidden hidden =
        engine::RecordFrom<recordtest::Hidden>(JSONNode::Parse(R"({"level_":3,"rewards_":[{"name_id":"ruby"}]})"));
    EXPECT_EQ(hidden.Level(), 3);
    ASSERT_EQ(hidden.Rewards().size(), 1u);
    EXPECT_EQ(hidden.Rewards()[0].name_id, "ruby");

    EXPECT_EQ(engine::RecordFrom<recordtest::Outer>(JSONNode::Parse("{}")).nested.depth, 9);
    EXPECT_EQ(engine::RecordFrom<recordtest::Outer>(JSONNode::Parse(R"({"nested":{"depth":2}})")).nested.depth, 2);
}

TEST(JSONRecord, WritesEveryFieldAndReadsBackEqual) {
    Settings s;
    s.flag = true;
    s.count = -4;
    s.big = 9007199254740993;
    s.small = 4000000000u;
    s.ratio = 0.1f;
    s.precise = 1.0 / 3.0;
    s.name = "quote \" and\nline";
    s.color = Color::Blue;
    s.item = {"corn", 3};
    s.numbers = {};
    s.items = {{"egg", 1}, {"milk", 2}};
    s.grid = {{1}, {}, {2, 3}};
    s.names = {"x"};
    s.counts = {{"a", 1}};
    s.named = {{"k", {"wool", 5}}};
    s.maybe = 0;
    s.extra = JSONNode::Parse(R"({"any":[1,{"x":null}]})");

    const JSONNode written = engine::WriteRecord(s);
    EXPECT_EQ(written.Keys(), (std::vector<std::string>{"flag", "count", "big", "small", "ratio", "precise", "name",
                                                         "color", "item", "numbers", "items", "grid", "names",
                                                         "counts", "named", "maybe", "extra"}));
    EXPECT_EQ(written["ratio"].ToString(), "0.1");
    EXPECT_EQ(engine::RecordFrom<Settings>(JSONNode::Parse(written.ToString())), s);

    // Defaults are written too, and an empty optional or node as null.
    const JSONNode defaults = engine::WriteRecord(Settings{});
    EXPECT_EQ(defaults.Count(), 17u);
    EXPECT_TRUE(defaults["maybe"].IsNull());
    EXPECT_TRUE(defaults["maybe"].Exists());
    EXPECT_TRUE(defaults["extra"].IsNull());
    EXPECT_EQ(defaults["item"].ToString(), R"({"name_id":"","count":1})");
}

#define RECORD_TEST_COUNT_ONE(field) +1
TEST(JSONRecord, FieldListsOfHundredsOfNamesExpand) {
    // The largest records of the game carry well over a hundred fields.
    constexpr int count = 0 ENGINE_RECORD_FOR_EACH(RECORD_TEST_COUNT_ONE,
        a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, c0, c1, c2, c3, c4, c5, c6, c7,
        c8, c9, d0, d1, d2, d3, d4, d5, d6, d7, d8, d9, e0, e1, e2, e3, e4, e5, e6, e7, e8, e9, f0, f1, f2, f3, f4, f5,
        f6, f7, f8, f9, g0, g1, g2, g3, g4, g5, g6, g7, g8, g9, h0, h1, h2, h3, h4, h5, h6, h7, h8, h9, i0, i1, i2, i3,
        i4, i5, i6, i7, i8, i9, j0, j1, j2, j3, j4, j5, j6, j7, j8, j9, k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, l0, l1,
        l2, l3, l4, l5, l6, l7, l8, l9, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, n0, n1, n2, n3, n4, n5, n6, n7, n8, n9,
        o0, o1, o2, o3, o4, o5, o6, o7, o8, o9, p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, q0, q1, q2, q3, q4, q5, q6, q7,
        q8, q9, r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, t0, t1, t2, t3, t4, t5,
        t6, t7, t8, t9, u0, u1, u2, u3, u4, u5, u6, u7, u8, u9, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, w0, w1, w2, w3,
        w4, w5, w6, w7, w8, w9, x0, x1, x2, x3, x4, x5, x6, x7, x8, x9, y0, y1, y2, y3, y4, y5, y6, y7, y8, y9);
    EXPECT_EQ(count, 250);
}
#undef RECORD_TEST_COUNT_ONE

}  // namespace
