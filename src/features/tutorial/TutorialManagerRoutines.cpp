#include "src/features/tutorial/TutorialManager.h"

#include "src/core/NotInClient.h"

// The catalogue of tutorial routines. A builder only makes its routine; the
// engine runs it when its turn comes. The steps of these tutorials come with
// their features: until then each builder gives none (its trigger then queues
// nothing and stores no mark) and reports that it was asked.

TutorialRoutine TutorialManager::AdventureCompetitionStartTutorial() {
    NotInClient::Reached("TutorialManager::AdventureCompetitionStartTutorial");
    return {};
}

TutorialRoutine TutorialManager::AdventureCompetitionTutorial() {
    NotInClient::Reached("TutorialManager::AdventureCompetitionTutorial");
    return {};
}

TutorialRoutine TutorialManager::AdventureCollectionsTutorial() {
    NotInClient::Reached("TutorialManager::AdventureCollectionsTutorial");
    return {};
}
