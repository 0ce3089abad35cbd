/*
 * The currency id is ignored and no window is queued; only NotInClient hears of the call.
 */
#include "src/adventure/windows/AdventureUIBank.h"

#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureUIBank::Set(const std::string& /*currencyId*/) {
    NotInClient::Reached("Adventures::UIComponents::AdventureUIBank::Set");
}

}  // namespace Adventures::UIComponents
