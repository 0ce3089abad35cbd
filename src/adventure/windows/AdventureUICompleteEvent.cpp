#include "src/adventure/windows/AdventureUICompleteEvent.h"

#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureUICompleteEvent::Set(const std::shared_ptr<Adventures::AdventureInfo>& /*adventure*/) {
    NotInClient::Reached("Adventures::UIComponents::AdventureUICompleteEvent::Set");
}

}  // namespace Adventures::UIComponents
