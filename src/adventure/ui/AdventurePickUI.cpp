#include "src/adventure/ui/AdventurePickUI.h"

#include "src/core/NotInClient.h"

namespace Adventures {

engine::GameObject* AdventurePickUI::GetElementByIdAndScroll(std::string_view /*id*/) {
    NotInClient::Reached("Adventures::AdventurePickUI::GetElementByIdAndScroll");
    return nullptr;
}

}  // namespace Adventures
