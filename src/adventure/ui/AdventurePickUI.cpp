#include "src/adventure/ui/AdventurePickUI.h"

#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/core/NotInClient.h"

namespace Adventures {

engine::GameObject* AdventurePickUI::GetElementByIdAndScroll(std::string_view id) {
    if (owner == nullptr) {
        return nullptr;
    }
    PickAdventureUIBehaviour::Row* row = owner->ScrollTo(id);
    return row != nullptr ? row->root.Get() : nullptr;
}

engine::GameObject* AdventurePickUI::GetFirstElement() {
    if (owner == nullptr || owner->rows.empty()) {
        return nullptr;
    }
    engine::GameObject* first = owner->rows.front()->root.Get();
    return first != nullptr && first->activeSelf() ? first : nullptr;
}

void AdventurePickUI::InitStaticParams(const engine::JSONNode& /*settings*/) {
    // The adventure scene's pick map comes with the adventure windows.
    NotInClient::Reached("Adventures::AdventurePickUI::InitStaticParams");
}

}  // namespace Adventures
