// The local copy's dictionary keeps insertion order and finds every key
// whether it is searched in place (small) or through its index (large), also
// while it grows past and shrinks below the point where the index is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/net/local/LocalDictionary.h"

namespace {

std::vector<std::string> DictionaryKeys(const LocalDictionary<int>& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary) {
        keys.push_back(key);
    }
    return keys;
}

// Every key present with its value, every other key absent.
void ExpectHolds(const LocalDictionary<int>& dictionary, const std::vector<std::string>& keys) {
    ASSERT_EQ(dictionary.size(), keys.size());
    EXPECT_EQ(DictionaryKeys(dictionary), keys);
    for (const std::string& key : keys) {
        ASSERT_TRUE(dictionary.Contains(key)) << key;
        EXPECT_EQ(*dictionary.Find(key), std::stoi(key.substr(1))) << key;
    }
    EXPECT_FALSE(dictionary.Contains("k-missing"));
    EXPECT_EQ(dictionary.Find("k-missing"), nullptr);
}

std::string Key(int i) { return "k" + std::to_string(i); }

TEST(LocalDictionaryTest, FindsEveryKeyInOrderAtEverySizeWhileGrowingAndShrinking) {
    for (const int size : {1, 6, 15, 16, 17, 18, 40, 300}) {
        LocalDictionary<int> dictionary;
        std::vector<std::string> keys;
        for (int i = 0; i < size; ++i) {
            dictionary.Set(Key(i), i);
            keys.push_back(Key(i));
            // Setting a present key again keeps its place.
            dictionary.Set(Key(0), 0);
        }
        SCOPED_TRACE(size);
        ExpectHolds(dictionary, keys);

        // Erasing from the front, the middle and the end keeps the others'
        // order and leaves each one findable, across the index threshold.
        while (!keys.empty()) {
            const std::size_t at = keys.size() % 3 == 0 ? 0 : keys.size() % 3 == 1 ? keys.size() / 2 : keys.size() - 1;
            EXPECT_TRUE(dictionary.Erase(keys[at]));
            EXPECT_FALSE(dictionary.Erase(keys[at]));
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(at));
            ExpectHolds(dictionary, keys);
        }
        // Refilled after shrinking to nothing, it indexes again.
        for (int i = 0; i < size; ++i) {
            dictionary[Key(i)] = i;
            keys.push_back(Key(i));
        }
        ExpectHolds(dictionary, keys);
        dictionary.clear();
        ExpectHolds(dictionary, {});
        dictionary.Set(Key(3), 3);
        ExpectHolds(dictionary, {Key(3)});
    }
}

TEST(LocalDictionaryTest, IndexOperatorEntersADefaultAtTheEndOnlyWhenAbsent) {
    LocalDictionary<int> dictionary;
    for (int i = 0; i < 20; ++i) {
        dictionary.Set(Key(i), i);
    }
    EXPECT_EQ(dictionary["k5"], 5);
    EXPECT_EQ(dictionary.size(), 20U);
    EXPECT_EQ(dictionary["k-new"], 0);
    EXPECT_EQ(DictionaryKeys(dictionary).back(), "k-new");
    EXPECT_EQ(dictionary.ValueOr("k-none", 7), 7);
}

}  // namespace
