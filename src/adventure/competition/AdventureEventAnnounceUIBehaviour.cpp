#include "src/adventure/competition/AdventureEventAnnounceUIBehaviour.h"

#include "src/core/NotInClient.h"

void AdventureEventAnnounceUIBehaviour::Set(const std::shared_ptr<Adventures::AdventureInfo>& /*adventure*/,
                                            bool /*isFromGameStart*/) {
    NotInClient::Reached("AdventureEventAnnounceUIBehaviour::Set");
}

void AdventureEventCompleteUIBehaviour::AddWindowToQueue(const std::shared_ptr<Adventures::AdventureInfo>& /*adventure*/) {
    NotInClient::Reached("AdventureEventCompleteUIBehaviour::AddWindowToQueue");
}

void AdventureEventCompleteUIBehaviour::Set(const std::shared_ptr<Adventures::AdventureInfo>& /*adventure*/,
                                            bool /*ignoreOpenWindow*/) {
    NotInClient::Reached("AdventureEventCompleteUIBehaviour::Set");
}
