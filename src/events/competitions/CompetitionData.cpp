#include "src/events/competitions/CompetitionData.h"

#include "src/core/NotInClient.h"

bool CompetitionData::IsParticipatedMinimal() const {
    NotInClient::Reached("CompetitionData::IsParticipatedMinimal");
    return false;
}
