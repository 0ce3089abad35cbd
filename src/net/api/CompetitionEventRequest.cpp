/*
 * Builds a flat list of alternating names and values, player id first and command path last;
 * "check_repeat" is fixed at "0", and the two arguments fill in event and zone.
 */
#include "src/net/api/CompetitionEventRequest.h"

#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"

std::vector<std::string> CompetitionEventRequest::Get(std::string_view event, int timeZoneGroup) {
    return {WWWManager::FIELD_UID,   WWWRequestManager::myUID,      WWWManager::FIELD_CHECK_REPEAT,
            "0",                     WWWManager::FIELD_EVENT,       std::string(event),
            WWWManager::FIELD_ZONE,  std::to_string(timeZoneGroup), WWWManager::FIELD_URL_PATH,
            "Competitionevents/get"};
}
