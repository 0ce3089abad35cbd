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
// empty ones dropped: "1,,2," names two.
inline std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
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
