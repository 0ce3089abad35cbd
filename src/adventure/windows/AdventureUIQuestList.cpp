/*
 * Both calls only report their own qualified name to NotInClient::Reached; neither reads or
 * changes the selected quest id or any other state.
 */
#include "src/adventure/windows/AdventureUIQuestList.h"

#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureUIQuestList::Set() {
    NotInClient::Reached("Adventures::UIComponents::AdventureUIQuestList::Set");
}

void AdventureUIQuestList::UpdateQuestList() {
    NotInClient::Reached("Adventures::UIComponents::AdventureUIQuestList::UpdateQuestList");
}

}  // namespace Adventures::UIComponents
