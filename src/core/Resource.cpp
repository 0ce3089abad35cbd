/*
 * Parses production and drop outputs from JSON, either one object or a whole list. The list parser
 * also filters out unusable entries and can split experience off from the outputs.
 */
#include "src/core/Resource.h"

#include <utility>

#include "src/core/Item.h"
#include "src/services/JSONUtilities.h"

MainManager::Resource::Resource(std::string name_id_, int count_, int interval_, bool isChance_)
    : name_id(std::move(name_id_)), count(count_), interval(interval_), isChance(isChance_) {}

std::vector<MainManager::Resource> MainManager::Resource::ParserToArray(const engine::JSONNode& jsonNode,
                                                                        bool isChance, bool isProb) {
    // Unlike the list parser, this does no filtering: an object without a name still gives one
    // element, with an empty name.
    return {Resource(JSONUtilities::GetStringFromJson(jsonNode, "name", ""),
                     JSONUtilities::GetIntFromJson(jsonNode, "count", 0),
                     JSONUtilities::GetIntFromJson(jsonNode, isProb ? "prob" : "interval", 0), isChance)};
}

std::vector<MainManager::Resource> MainManager::Resource::ParserListToArray(const engine::JSONNode& jsonNode, int& xp,
                                                                            bool isIgnoreXP, bool isChance,
                                                                            bool isProb) {
    // Cleared first, so the caller's old value never survives, even when no experience entry is
    // found.
    xp = 0;
    std::vector<Resource> result;
    const std::string clientXp = Item::ToClientNameId(NAME_ID_XP);
    for (const auto& [unused, element] : jsonNode.Children()) {
        if (!element.IsObject()) {
            continue;
        }
        std::string name = JSONUtilities::GetStringFromJson(element, "name", "");
        if (name.empty() || name == PARSER_EMTY) {
            continue;
        }
        // Experience has several spellings, the client's own among them; all become one id so that
        // later comparisons need only that.
        const bool isXp = name == NAME_ID_XP || name == clientXp || name == "exp";
        if (isXp) {
            name = std::string(NAME_ID_XP);
        }
        const int count = JSONUtilities::GetIntFromJson(element, "count", 0);
        if (isXp && isIgnoreXP) {
            xp = count;
            continue;
        }
        // `isProb` only picks the key to read, while `isChance` is stored as given, so the caller
        // must pass a matching pair.
        result.emplace_back(std::move(name), count,
                            JSONUtilities::GetIntFromJson(element, isProb ? "prob" : "interval", 0), isChance);
    }
    return result;
}
