/*
 * Keeps the configured leagues and turns a co-op's trophy record into counts per league and place.
 * Initialize fills two views of the same shared league objects: a list whose order gives a league
 * its position, and a dictionary by configured index, which is how co-op records name a league.
 * CoopTrophy sizes its table from the list and reads records by position, so the leagues have to
 * be loaded before a trophy record is built. Totals are summed during that read, and
 * GetTrophiesCount adds up the stored totals.
 */
#include <string>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"

CoopHouseBehaviour::CoopLeague::State CoopHouseBehaviour::CoopLeague::state;

namespace {

constexpr int kPlaces = 3;

std::vector<CoopHouseBehaviour::CoopTrophyItem> ZeroPlaces() {
    std::vector<CoopHouseBehaviour::CoopTrophyItem> items;
    for (int place = 0; place < kPlaces; ++place) {
        items.emplace_back(place, 0);
    }
    return items;
}

}  // namespace

// May run again with a new configuration: a known index is updated in place, so pointers held by
// co-ops stay valid and its list position does not move. New leagues go to the end of the list.
void CoopHouseBehaviour::CoopLeague::Initialize(const engine::JSONNode& leagues) {
    if (leagues.IsNull()) {
        // Without a configured list the trophy records still get one league
        // to count in; it is no league a co-op record can name.
        if (leagueList.empty()) {
            leagueList.push_back(std::make_shared<CoopLeague>());
        }
        return;
    }
    for (const auto& [key, child] : leagues.Children()) {
        if (!child.IsObject()) {
            continue;
        }
        const int index = child["index"].AsInt();
        if (const auto found = leagueDictionary.find(index); found != leagueDictionary.end()) {
            found->second->UpdateParams(child);
            continue;
        }
        auto league = std::make_shared<CoopLeague>(child);
        leagueDictionary.emplace(league->index, league);
        leagueList.push_back(std::move(league));
    }
}

void CoopHouseBehaviour::CoopLeague::UpdateParams(const engine::JSONNode& record) {
    index = record["index"].AsInt();
    if (record.HasKey("title")) {
        localeTitle = record["title"].Value();
    }
    // The text is looked up once here and stored. An update without a title keeps the old key but
    // looks the text up again.
    title = localeTitle.empty() ? std::string() : LocalizationManager::GetText(localeTitle);
    countToLowerLeague = record["down"].AsInt();
    countToUpperLeague = record["up"].AsInt();
}

CoopHouseBehaviour::CoopLeague::Ptr CoopHouseBehaviour::CoopLeague::AtPosition(int position) {
    if (position < 0 || position >= static_cast<int>(leagueList.size())) {
        return nullptr;
    }
    return leagueList[static_cast<std::size_t>(position)];
}

CoopHouseBehaviour::CoopLeague::Ptr CoopHouseBehaviour::CoopLeague::GetByIndex(int index) {
    const auto found = leagueDictionary.find(index);
    return found == leagueDictionary.end() ? nullptr : found->second;
}

// Compares addresses, so a copy of a listed league gives -1, as null does.
int CoopHouseBehaviour::CoopLeague::PositionOf(const CoopLeague* league) {
    for (std::size_t i = 0; i < leagueList.size(); ++i) {
        if (leagueList[i].get() == league) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Places count from 0 and image names from 1: place 0 gets ui_coop_event_cup_1. Outside 0 to 2 the
// image name stays empty.
CoopHouseBehaviour::CoopTrophyItem::CoopTrophyItem(int place, int count) : index(place), trophiesCount(count) {
    if (place >= 0 && place < kPlaces) {
        trophyImageName = "ui_coop_event_cup_" + std::to_string(place + 1);
    }
}

std::shared_ptr<const engine::Sprite> CoopHouseBehaviour::CoopTrophyItem::sprite() const {
    return MainManagerSprites::LoadSpriteIcon(trophyImageName, false);
}

CoopHouseBehaviour::CoopTrophy::CoopTrophy(const engine::JSONNode& value) {
    for (std::size_t i = 0; i < CoopLeague::leagueList.size(); ++i) {
        itemByLeagueList.push_back(ZeroPlaces());
    }
    itemTotalList = ZeroPlaces();
    UpdateParams(value);
}

void CoopHouseBehaviour::CoopTrophy::UpdateParams(const engine::JSONNode& value) {
    int totals[kPlaces] = {0, 0, 0};
    // The league list can have grown since this table was sized; the smaller size keeps both
    // indexes in range.
    const std::size_t leagues = std::min(CoopLeague::leagueList.size(), itemByLeagueList.size());
    if (value.IsArray() && value.Count() > kPlaces) {
        // Flat: three counts per league position, in list order.
        for (std::size_t p = 0; p < leagues; ++p) {
            for (int k = 0; k < kPlaces; ++k) {
                // For the second league (p = 1) and third place (k = 2) this reads element 1 * 3 +
                // 2 = 5.
                const int count = value[p * kPlaces + static_cast<std::size_t>(k)].AsInt();
                totals[k] += count;
                itemByLeagueList[p][static_cast<std::size_t>(k)].UpdateParams(count);
            }
        }
    } else if (!value.IsNull()) {
        // Keyed by list position + 1, then by place + 1; a league left out
        // keeps its counts and adds nothing.
        for (std::size_t p = 0; p < leagues; ++p) {
            const std::string key = std::to_string(p + 1);
            if (!value.HasKey(key)) {
                continue;
            }
            const engine::JSONNode league = value[key];
            for (int k = 0; k < kPlaces; ++k) {
                const int count = league[std::to_string(k + 1)].AsInt();
                totals[k] += count;
                itemByLeagueList[p][static_cast<std::size_t>(k)].UpdateParams(count);
            }
        }
    }
    for (int k = 0; k < kPlaces && static_cast<std::size_t>(k) < itemTotalList.size(); ++k) {
        itemTotalList[static_cast<std::size_t>(k)].UpdateParams(totals[k]);
    }
}

int CoopHouseBehaviour::CoopTrophy::GetTrophiesCount() const {
    int count = 0;
    for (const CoopTrophyItem& item : itemTotalList) {
        count += item.trophiesCount;
    }
    return count;
}
