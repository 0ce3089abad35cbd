/*
 * Builds one milestone from its settings and prepares the prizes its wheel shows.
 * UpdateDataFromProfile reports a collected milestone to the competition and passes the profile's
 * prize list and winners to SetRewards, which picks out this milestone's share by orderInList.
 * ShuffleRewards then turns the pool indexes into rewardList, keeping the winner among the first
 * rewardMinCount places where it can. The random generator is shared by all milestones.
 */
#include "src/events/competitions/CompetitionMilestoneData.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>

#include "src/events/competitions/CompetitionData.h"

namespace {

constexpr const char* kRuby = "ruby";
// The wheel shows its two fixed rubies at these places.
constexpr std::size_t kSecondRubyPlace = 7;

std::uint32_t TimeSeed() {
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Tells a real 0 from text that merely reads as 0. "3" and " 0 " name an index, while "abc" and an
// empty text do not.
bool NamesAnIndex(const engine::JSONNode& value) {
    if (value.IsNumber()) {
        return true;
    }
    if (!value.IsString()) {
        return false;
    }
    if (value.AsInt() != 0) {
        return true;
    }
    const std::string text = value.Value();
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first != std::string::npos && text.substr(first, last - first + 1) == "0";
}

}  // namespace

std::mt19937 CompetitionMilestoneData::rng{TimeSeed()};

CompetitionMilestoneData::CompetitionMilestoneData(const engine::JSONNode& jsonNodePoints,
                                                   const engine::JSONNode& jsonNodeRewards, const std::string& key)
    : id(key) {
    int number = 0;
    const char* end = key.data() + key.size();
    // The whole key has to be a number: "3" gives order 2, while "3a" or an empty key leaves
    // orderInList at its default.
    if (const auto [ptr, ec] = std::from_chars(key.data(), end, number); ec == std::errc() && ptr == end) {
        orderInList = number - 1;
    }
    needPoints = jsonNodePoints.AsInt();
    if (jsonNodeRewards.IsArray()) {
        baseRewardList = MainManager::Item::ParserArray(jsonNodeRewards);
    }
}

// Chains the milestones: with 100 points before it and 50 needed, this one spans 100 to 150 and
// hands 150 on. The first parameter is a copy, so one variable can serve as both arguments.
void CompetitionMilestoneData::SetTotalPoints(int totalPoint, int& outTotalPoint) {
    totalMinPoints = totalPoint;
    totalMaxPoints = totalPoint + needPoints;
    outTotalPoint = totalMaxPoints;
}

void CompetitionMilestoneData::UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent, CompetitionData& data) {
    const engine::JSONNode milestone = jsonNodeProfileEvent.IsNull() ? engine::JSONNode() : jsonNodeProfileEvent["milestone"];
    engine::JSONNode prizeData;
    if (milestone.IsObject()) {
        prizeData = milestone["data"];
        if (isMilestoneRewardCollected) {
            data.OnCollectMilestone(*this);
        } else if (data.GetPointsCountFromProfile() > 0 && milestone.HasKey("collected")) {
            // "collected" works as a count against a 0-based order: a value of 2 covers orders 0
            // and 1.
            if (orderInList < milestone["collected"].AsInt()) {
                data.OnCollectMilestone(*this);
            }
        }
    }
    // Prizes are taken from the profile once; later updates leave the wheel as it is.
    if (prizeData.IsObject() && !isRewardsInited) {
        SetRewards(prizeData["list"], prizeData["winners"]);
    }
}

void CompetitionMilestoneData::SetRewards(const engine::JSONNode& jsonNodeRewards, const engine::JSONNode& jsonNodeWinners) {
    const int poolSize = static_cast<int>(baseRewardList.size());
    const engine::JSONNode listed = jsonNodeRewards.IsArray() ? jsonNodeRewards[orderInList] : engine::JSONNode();
    // Without a list for this milestone the earlier indexes stay. Within a list, indexes outside
    // the pool are dropped.
    if (listed.IsArray()) {
        availableRewardIndexes.clear();
        for (const auto& [key, element] : listed.Children()) {
            const int index = element.AsInt();
            if (index >= 0 && index < poolSize) {
                availableRewardIndexes.push_back(index);
            }
        }
    }
    if (jsonNodeWinners.IsArray()) {
        // Winners come as numbers or as text like the list ("3" is 3). A
        // winner the list does not name, or text that is no number, is no
        // winner: it must not make the pool's first prize the winner.
        const engine::JSONNode winner = jsonNodeWinners[orderInList];
        const int index = winner.AsInt();
        if (NamesAnIndex(winner) && index >= 0 && index < poolSize) {
            rewardItem = baseRewardList[static_cast<std::size_t>(index)];
            rewardItemIndex = index;
        }
    }
    // Comes after the winner is set, because the shuffle reads rewardItem and rewardItemIndex to
    // keep it in view.
    if (!isRewardsShuffled) {
        ShuffleRewards();
    }
    isRewardsInited = true;
}

// Copies one item per index, so a repeated index gives a repeated prize.
std::vector<MainManager::Item> CompetitionMilestoneData::ItemsAt(const std::vector<int>& indexes) const {
    std::vector<MainManager::Item> items;
    items.reserve(indexes.size());
    for (const int index : indexes) {
        if (index >= 0 && index < static_cast<int>(baseRewardList.size())) {
            items.push_back(baseRewardList[static_cast<std::size_t>(index)]);
        }
    }
    return items;
}

void CompetitionMilestoneData::ShuffleRewards() {
    const int poolSize = static_cast<int>(baseRewardList.size());
    const int min = rewardMinCount;
    std::vector<int> rubies;
    std::vector<int> others;
    int winner = -1;
    for (const int index : availableRewardIndexes) {
        if (index < 0 || index >= poolSize) {
            continue;
        }
        (baseRewardList[static_cast<std::size_t>(index)].name_id == kRuby ? rubies : others).push_back(index);
        // A winner counts only if the list names it and rewardItem is set; otherwise the order is
        // left to chance.
        if (index == rewardItemIndex && rewardItem) {
            winner = index;
        }
    }
    // Repeat the rubies (or, without any, the other prizes) up to the wheel's size.
    for (std::size_t b = 0; static_cast<int>(rubies.size() + others.size()) < min; ++b) {
        if (b < rubies.size()) {
            rubies.push_back(rubies[b]);
        } else if (b < others.size()) {
            others.push_back(others[b]);
        } else {
            break;
        }
    }
    Shuffle(rubies);
    Shuffle(others);
    // The places left for other prizes: 8 places and 3 rubies leave 5. A winner at index 6 then
    // trades with a random index from 0 to 4, while one already below 5 stays.
    const int range = min - static_cast<int>(rubies.size());
    const auto found = winner >= 0 ? std::find(others.begin(), others.end(), winner) : others.end();
    if (found != others.end()) {
        const int j = static_cast<int>(found - others.begin());
        // More rubies than places leave no range to draw from: the front.
        const int r = range > 0 ? RandomIndex(range) : 0;
        if (j >= range || range <= 0) {
            std::swap(others[static_cast<std::size_t>(j)], others[static_cast<std::size_t>(r)]);
        }
    }
    std::vector<int> order = others;
    const auto insertAt = [&order](std::size_t place, int index) {
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(place, order.size())), index);
    };
    // Surplus rubies go in at random first and the two fixed ones last, since an earlier fixed
    // ruby would be pushed along by later inserts. A place beyond the end is clipped to the end.
    if (rubies.size() > 2) {
        for (std::size_t i = 2; i < rubies.size(); ++i) {
            insertAt(static_cast<std::size_t>(RandomIndex(static_cast<int>(order.size()))), rubies[i]);
        }
    }
    if (!rubies.empty()) {
        insertAt(0, rubies[0]);
    }
    if (rubies.size() >= 2) {
        insertAt(kSecondRubyPlace, rubies[1]);
    }
    KeepWinnerInSight(order, winner, rubies.size() >= 2);
    rewardList = ItemsAt(order);
    isRewardsShuffled = true;
}

// Only a wheel with more rubies than places can push the winner past them:
// it then trades places with a ruby in sight, not one of the two fixed ones.
void CompetitionMilestoneData::KeepWinnerInSight(std::vector<int>& order, int winner, bool twoFixedRubies) const {
    if (winner < 0 || rewardMinCount < 2) {
        return;
    }
    const auto at = std::find(order.begin(), order.end(), winner);
    const std::size_t min = static_cast<std::size_t>(rewardMinCount);
    if (at == order.end() || static_cast<std::size_t>(at - order.begin()) < min) {
        return;
    }
    std::vector<std::size_t> free;
    // Place 0 is left alone. With 8 places and two fixed rubies, the candidates are 1 to 6.
    for (std::size_t place = 1; place < min && place < order.size(); ++place) {
        if (!(twoFixedRubies && place == kSecondRubyPlace)) {
            free.push_back(place);
        }
    }
    if (free.empty()) {
        return;
    }
    const std::size_t target = free[static_cast<std::size_t>(RandomIndex(static_cast<int>(free.size())))];
    std::iter_swap(at, order.begin() + static_cast<std::ptrdiff_t>(target));
}

// Compares instead of subtracting, so extreme orders cannot overflow.
int CompetitionMilestoneData::Sort(const CompetitionMilestoneData& item1, const CompetitionMilestoneData& item2) {
    return item1.orderInList < item2.orderInList ? -1 : (item1.orderInList > item2.orderInList ? 1 : 0);
}

int CompetitionMilestoneData::RandomIndex(int n) {
    if (n <= 1) {
        return 0;
    }
    // Rejection keeps every value equally likely, with any standard library.
    const std::uint32_t bound = static_cast<std::uint32_t>(n);
    // A multiple of bound, so each remainder is equally frequent below it. For n = 10 the limit is
    // 4294967290, and the six values from there up are drawn again.
    const std::uint32_t limit = std::mt19937::max() - (std::mt19937::max() % bound);
    std::uint32_t value = 0;
    do {
        value = static_cast<std::uint32_t>(rng());
    } while (value >= limit);
    return static_cast<int>(value % bound);
}
