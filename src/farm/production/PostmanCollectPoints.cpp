/*
 * Spans one collect: the constructor notes the ready rewards, AddDrop adds the day's points to the
 * drops, and Finish hands the earlier count to PostmanBehaviour for comparison.
 */
#include "src/farm/production/PostmanCollectPoints.h"

#include "src/core/Item.h"
#include "src/events/competitions/PostmanBehaviour.h"

PostmanCollectPoints::PostmanCollectPoints()
    : m_Contest(PostmanBehaviour::IsActiveCompetition()),
      m_RewardsBefore(m_Contest ? PostmanBehaviour::canTakeRewardCount() : 0) {}

int PostmanCollectPoints::DayPoints(const std::string& nameId) const {
    // The contest flag dates from construction, but the data is looked up at each call, so both
    // are checked.
    if (!m_Contest || !PostmanBehaviour::m_CompetitionData) {
        return 0;
    }
    const auto day = PostmanBehaviour::m_CompetitionData->GetCurrentItem();
    if (!day || day->sname != nameId || day->points <= 0) {
        return 0;
    }
    return day->points;
}

void PostmanCollectPoints::AddDrop(std::vector<MainManager::Item>& drops, const std::string& nameId) const {
    if (const int points = DayPoints(nameId); points > 0) {
        drops.emplace_back(std::string(MainManager::NAME_ID_POSTMAN_CURRENCY), points);
    }
}

void PostmanCollectPoints::Finish() const { PostmanBehaviour::NoteHarvest(m_RewardsBefore); }
