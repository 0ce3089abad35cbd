#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"

#include "src/core/NotInClient.h"

void PostmanCompetitionUIBehaviour::AnimateShowButton() {
    NotInClient::Reached("PostmanCompetitionUIBehaviour::AnimateShowButton");
}
