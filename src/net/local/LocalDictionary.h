#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A dictionary keyed by name id that walks in insertion order: every list the
// local copy builds from one (answer objects, lookups) shows the order in
// which the server first named its keys.
//
// Most dictionaries of the copy are tiny (the six production slots of each
// of thousands of map items): those are searched in place, and the hash index
// is built only once a dictionary outgrows a short scan.
template <typename V>
class LocalDictionary {
public:
    using Entry = std::pair<std::string, V>;

    bool Contains(const std::string& key) const { return IndexOf(key) != kNone; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t count) { entries_.reserve(count); }

    // The value of a key, none when absent.
    const V* Find(const std::string& key) const {
        const std::size_t at = IndexOf(key);
        return at == kNone ? nullptr : &entries_[at].second;
    }
    V* Find(const std::string& key) {
        const std::size_t at = IndexOf(key);
        return at == kNone ? nullptr : &entries_[at].second;
    }
    V ValueOr(const std::string& key, V fallback) const {
        const V* value = Find(key);
        return value ? *value : fallback;
    }
    // The value of a key, entered with a default at the end when absent.
    V& operator[](const std::string& key) {
        if (V* value = Find(key)) {
            return *value;
        }
        Append(key, V{});
        return entries_.back().second;
    }
    void Set(const std::string& key, V value) {
        if (V* held = Find(key)) {
            *held = std::move(value);
            return;
        }
        Append(key, std::move(value));
    }
    // Removes a key, keeping the order of the others.
    bool Erase(const std::string& key) {
        const std::size_t at = IndexOf(key);
        if (at == kNone) {
            return false;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        if (!index_.empty()) {
            index_.clear();
            BuildIndex();
        }
        return true;
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Up to this many entries a scan beats hashing the key.
    static constexpr std::size_t kScanLimit = 16;

    std::size_t IndexOf(const std::string& key) const {
        if (entries_.size() <= kScanLimit) {
            const auto it =
                std::find_if(entries_.begin(), entries_.end(), [&key](const Entry& entry) { return entry.first == key; });
            return it == entries_.end() ? kNone : static_cast<std::size_t>(it - entries_.begin());
        }
        const auto it = index_.find(key);
        return it == index_.end() ? kNone : it->second;
    }
    void Append(const std::string& key, V value) {
        entries_.emplace_back(key, std::move(value));
        if (entries_.size() > kScanLimit) {
            if (index_.empty()) {
                BuildIndex();
            } else {
                index_.emplace(entries_.back().first, entries_.size() - 1);
            }
        }
    }
    void BuildIndex() {
        if (entries_.size() <= kScanLimit) {
            return;
        }
        index_.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            index_.emplace(entries_[i].first, i);
        }
    }

    std::vector<Entry> entries_;
    // Filled only while the dictionary holds more than kScanLimit entries.
    std::unordered_map<std::string, std::size_t> index_;
};
