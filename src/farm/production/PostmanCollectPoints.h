#pragma once

#include <string>
#include <vector>

#include "src/core/MainManager.h"

// What one collect of a field, a tree or an animal's product owes the
// postman's contest. Made just before the collect, it notes how many of the
// contest's rewards were ready; the day's material pays the day's points with
// the collect's drops; once the collect is done, a change in the ready rewards
// tells the player and refreshes the postman's badge. Fields, trees and
// animals share it so the three collects cannot drift apart.
class PostmanCollectPoints {
public:
    PostmanCollectPoints();

    // The day's points when `nameId` is the day's material and the contest
    // runs; 0 otherwise.
    int DayPoints(const std::string& nameId) const;
    // Appends the day's points to a collect's drops as the contest's currency.
    void AddDrop(std::vector<MainManager::Item>& drops, const std::string& nameId) const;
    // After the collect.
    void Finish() const;

private:
    bool m_Contest = false;
    int m_RewardsBefore = 0;
};
