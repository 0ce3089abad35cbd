#pragma once

#include <string>
#include <string_view>
#include <vector>

// The values of the request that reads a points race of the
// "Competitionevents" kind. The races differ only by the event they name
// and the zone they are asked for, so one builder serves them all.
class CompetitionEventRequest {
public:
    static std::vector<std::string> Get(std::string_view event, int timeZoneGroup);
};
