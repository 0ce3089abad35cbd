#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Reading the loosely typed configuration and request values the rules
// work with: numbers may come as text, absent members read as null.
namespace testserver::rulejson {

inline const nlohmann::json& Member(const nlohmann::json& object, const std::string& key) {
    static const nlohmann::json none;
    if (!object.is_object()) return none;
    const auto it = object.find(key);
    return it != object.end() ? *it : none;
}

inline std::string TextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return {};
}

inline long long CountOf(const nlohmann::json& value) {
    if (value.is_number()) return value.get<long long>();
    if (value.is_string()) {
        try {
            return std::stoll(value.get<std::string>());
        } catch (...) {
        }
    }
    return 0;
}

// A member that configures a number, or the fallback when it is absent or no number.
inline long long NumberOr(const nlohmann::json& object, const std::string& key, long long fallback) {
    const nlohmann::json& value = Member(object, key);
    return value.is_number() ? value.get<long long>() : fallback;
}

// A configured item ({"name", "count"}) that names something: not empty, not "-".
inline bool NamesItem(const nlohmann::json& item) {
    const std::string name = TextOf(Member(item, "name"));
    return !name.empty() && name != "-";
}

// The parts of a comma-separated request value ("ids", "plot_ids"), the
// empty ones dropped: "1,,2," names two. Where a list's places pair with
// another list's (a kind and its amount), the empty parts are kept so each
// stays at its place: "1,,2," has four, "" one.
enum class EmptyParts { Drop, Keep };
inline std::vector<std::string> SplitList(const std::string& text, EmptyParts empty = EmptyParts::Drop) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = text.find(',', from);
        const std::size_t to = comma == std::string::npos ? text.size() : comma;
        if (to > from || empty == EmptyParts::Keep) parts.push_back(text.substr(from, to - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return parts;
}

// What `count` units at `unit` rubies each cost, for the rules that sell
// for rubies, in an order whose earlier lines cost `before`; a purchase that
// is no sale names its refusal instead. The caps hold every sum far inside
// 64 bits: no purchase of goods or tokens is larger, no price sane, and an
// order that names a kind again is held to what one line may cost.
struct RubyCost {
    long long rubies = 0;
    const char* refusal = nullptr;  // null: a sale
};
inline constexpr long long kMostUnitsForRubies = 1000000;
inline constexpr long long kMostRubiesPerUnit = 1000000000;
inline constexpr long long kMostRubiesForAnOrder = kMostUnitsForRubies * kMostRubiesPerUnit;
inline RubyCost RubiesFor(long long count, long long unit, long long before = 0) {
    if (count <= 0) return {0, "nothing to buy"};
    if (count > kMostUnitsForRubies) return {0, "too many units"};
    if (unit <= 0 || unit > kMostRubiesPerUnit) return {0, "not sold for rubies"};
    if (count * unit > kMostRubiesForAnOrder - before) return {0, "too many units"};
    return {count * unit, nullptr};
}

// A map item whose last product was taken (or none was made): its
// "collected" is absent or 1. The animals' rules and the farm's answers read
// it alike; one copy here, as the folder's sources compile in batches where
// two files' helpers of one name clash.
inline bool Collected(const nlohmann::json& item) {
    return !item.contains("collected") || CountOf(item["collected"]) == 1;
}

inline bool Lists(const nlohmann::json& list, const std::string& name) {
    if (!list.is_array()) return false;
    for (const auto& entry : list) {
        if (TextOf(entry) == name) return true;
    }
    return false;
}

}  // namespace testserver::rulejson
