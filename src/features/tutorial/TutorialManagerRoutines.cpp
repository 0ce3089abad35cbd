#include "src/features/tutorial/TutorialManager.h"

#include "src/core/NotInClient.h"

// The catalogue of tutorial routines. A builder only makes its routine; the
// engine runs it when its turn comes. The steps of these tutorials come with
// their features: until then each builder gives none (its trigger then queues
// nothing and stores no mark) and reports that it was asked.

TutorialRoutine TutorialManager::BalloonSellerTaskEventTutorial() {
    NotInClient::Reached("TutorialManager::BalloonSellerTaskEventTutorial");
    return {};
}

TutorialRoutine TutorialManager::PostmanTutorial() {
    NotInClient::Reached("TutorialManager::PostmanTutorial");
    return {};
}

TutorialRoutine TutorialManager::SeasonEventType1Tutorial() {
    NotInClient::Reached("TutorialManager::SeasonEventType1Tutorial");
    return {};
}

TutorialRoutine TutorialManager::SeasonEventType2Tutorial() {
    NotInClient::Reached("TutorialManager::SeasonEventType2Tutorial");
    return {};
}

TutorialRoutine TutorialManager::SeasonEventType3Tutorial() {
    NotInClient::Reached("TutorialManager::SeasonEventType3Tutorial");
    return {};
}

TutorialRoutine TutorialManager::SiloIsFullTutorial() {
    NotInClient::Reached("TutorialManager::SiloIsFullTutorial");
    return {};
}

TutorialRoutine TutorialManager::WildSanctuaryUnlockTutorial() {
    NotInClient::Reached("TutorialManager::WildSanctuaryUnlockTutorial");
    return {};
}

TutorialRoutine TutorialManager::WildSanctuaryAnimalUnlockTutorial() {
    NotInClient::Reached("TutorialManager::WildSanctuaryAnimalUnlockTutorial");
    return {};
}

TutorialRoutine TutorialManager::WildSanctuaryBoatTutorial() {
    NotInClient::Reached("TutorialManager::WildSanctuaryBoatTutorial");
    return {};
}

TutorialRoutine TutorialManager::WildSanctuaryPineconeTutorial() {
    NotInClient::Reached("TutorialManager::WildSanctuaryPineconeTutorial");
    return {};
}

TutorialRoutine TutorialManager::WildSanctuaryReachLevelTutorial() {
    NotInClient::Reached("TutorialManager::WildSanctuaryReachLevelTutorial");
    return {};
}

TutorialRoutine TutorialManager::ShipOrderFirstCompleteTutorial(long long /*arrivesTS*/,
                                                                ShipOrderElementUIBehaviour& /*place*/) {
    NotInClient::Reached("TutorialManager::ShipOrderFirstCompleteTutorial");
    return {};
}

TutorialRoutine TutorialManager::ShipOrderTutorial() {
    NotInClient::Reached("TutorialManager::ShipOrderTutorial");
    return {};
}

TutorialRoutine TutorialManager::AdventureCompetitionStartTutorial() {
    NotInClient::Reached("TutorialManager::AdventureCompetitionStartTutorial");
    return {};
}

TutorialRoutine TutorialManager::AdventureCompetitionTutorial() {
    NotInClient::Reached("TutorialManager::AdventureCompetitionTutorial");
    return {};
}

TutorialRoutine TutorialManager::NewspaperTutorial() {
    NotInClient::Reached("TutorialManager::NewspaperTutorial");
    return {};
}

TutorialRoutine TutorialManager::MineTutorial() {
    NotInClient::Reached("TutorialManager::MineTutorial");
    return {};
}

TutorialRoutine TutorialManager::PirateDrakeTutorial() {
    NotInClient::Reached("TutorialManager::PirateDrakeTutorial");
    return {};
}

TutorialRoutine TutorialManager::AdventureReachLevelTutorial() {
    NotInClient::Reached("TutorialManager::AdventureReachLevelTutorial");
    return {};
}

TutorialRoutine TutorialManager::AvatarTutorial() {
    NotInClient::Reached("TutorialManager::AvatarTutorial");
    return {};
}

TutorialRoutine TutorialManager::AdventureCollectionsTutorial() {
    NotInClient::Reached("TutorialManager::AdventureCollectionsTutorial");
    return {};
}

void TutorialManager::TreeWitheredChopTutorial(TreeBehaviour* /*tree*/) {
    NotInClient::Reached("TutorialManager::TreeWitheredChopTutorial");
}
