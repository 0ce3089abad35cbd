/*
 * Parses one prize band: the place text is split at dashes into distinct places with their
 * smallest and largest, and the reward array becomes items. The two inputs are independent, so one
 * of the wrong JSON type leaves only its own fields empty.
 */
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace {

// A whole piece of digits (an optional sign allowed) that fits a 32-bit int.
bool ParsePlace(std::string_view piece, int& out) {
    while (!piece.empty() && piece.front() == ' ') {
        piece.remove_prefix(1);
    }
    while (!piece.empty() && piece.back() == ' ') {
        piece.remove_suffix(1);
    }
    if (piece.empty()) {
        return false;
    }
    const char* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, out);
    // Both checks are needed: "4th" yields 4 but stops before the end, and a number too large for
    // an int sets the error code.
    return ec == std::errc() && ptr == end;
}

}  // namespace

CompetitionLeaderboardRewardData::CompetitionLeaderboardRewardData(const engine::JSONNode& jsonNodePositions,
                                                                   const engine::JSONNode& jsonNodeRewards) {
    if (jsonNodePositions.IsString()) {
        std::string text = jsonNodePositions.Value();
        std::erase(text, '"');
        std::string_view rest = text;
        while (true) {
            const std::size_t dash = rest.find('-');
            // Without a further dash this takes the whole remainder. "1-3" gives the pieces "1"
            // and "3", so placeList holds 1 and 3 but not 2, with minPlace 1 and maxPlace 3. An
            // empty piece, as after a trailing dash, is skipped.
            const std::string_view piece = rest.substr(0, dash);
            int place = 0;
            if (ParsePlace(piece, place) && place > 0 &&
                std::find(placeList.begin(), placeList.end(), place) == placeList.end()) {
                placeList.push_back(place);
                // Zero means not set yet, so the first accepted place becomes both minimum and
                // maximum.
                if (minPlace < 1 || place < minPlace) {
                    minPlace = place;
                }
                if (maxPlace < 1 || place > maxPlace) {
                    maxPlace = place;
                }
            }
            if (dash == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(dash + 1);
        }
    }
    if (jsonNodeRewards.IsArray()) {
        rewardList = MainManager::Item::ParserArray(jsonNodeRewards);
    }
}
