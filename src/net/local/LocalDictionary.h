#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A dictionary keyed by name id that walks in insertion order: every list the
// local copy builds from one (answer objects, lookups) shows the order in
// which the server first named its keys.
template <typename V>
class LocalDictionary {
public:
    using Entry = std::pair<std::string, V>;

    bool Contains(const std::string& key) const { return index_.contains(key); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The value of a key, none when absent.
    const V* Find(const std::string& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const std::string& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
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
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    void Set(const std::string& key, V value) {
        if (V* held = Find(key)) {
            *held = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    // Removes a key, keeping the order of the others.
    bool Erase(const std::string& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) {
            return false;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
        index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            index_.emplace(entries_[i].first, i);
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
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};
