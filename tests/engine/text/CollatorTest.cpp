// The culture-aware order of texts: what a reader expects where byte order
// differs, and a strict order whatever comes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/Collator.h"

namespace {

TEST(Collator, OrdersAsAReaderExpectsWhereBytesDoNot) {
    engine::Collator root("");
    ASSERT_TRUE(root.valid());
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"apple", "Banana", -1},       // bytes put every capital first
        {"\xC3\xA9" "clair", "f", -1},    // "éclair": the accent sorts with its letter, bytes put it after "z"
        {"zebra", "\xC3\xA9t\xC3\xA9", 1},
        {"animalhouse_dog", "animalhouse_horse", -1},
        {"rareanimal_rabbit", "rareanimal_rabbit", 0},
        {"a", "A", -1},                // same letter: lower case first, still an order
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root.Compare(c.a, c.b), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(root.Compare(c.b, c.a), -c.expected) << c.b << " / " << c.a;
    }
}

TEST(Collator, TheLocaleDecidesAndEveryInputGetsAStrictOrder) {
    // Swedish puts "ä" after "z"; the root order puts it with "a".
    engine::Collator swedish("sv");
    engine::Collator root("");
    EXPECT_EQ(root.Compare("\xC3\xA4pple", "zebra"), -1);
    EXPECT_EQ(swedish.Compare("\xC3\xA4pple", "zebra"), 1);
    // Not UTF-8 at all: still antisymmetric, so a sort never breaks.
    const std::string bad1("\xFF\xFE", 2);
    const std::string bad2("\xFF\xFD", 2);
    EXPECT_EQ(root.Compare(bad1, bad2), -root.Compare(bad2, bad1));
    EXPECT_NE(root.Compare(bad1, bad2), 0);
    std::vector<std::string> names = {"b", bad1, "A", "a", bad2, "\xC3\xA1"};
    std::sort(names.begin(), names.end(), [&root](const std::string& x, const std::string& y) { return root.Less(x, y); });
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [&root](const std::string& x, const std::string& y) { return root.Less(x, y); }));
    engine::Collator::SetCurrentLocale("sv");
    EXPECT_EQ(engine::Collator::Current().locale(), "sv");
    engine::Collator::ResetStaticParams();
    EXPECT_EQ(engine::Collator::Current().locale(), "");
}

}  // namespace
