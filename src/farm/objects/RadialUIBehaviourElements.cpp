// The menu's element slots: binding the opening's items and the drops.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/objects/RadialLayoutsUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"

void RadialUIBehaviour::AddElementSlot(RadialUIBehaviour& /*menu*/, engine::RectTransform& /*slot*/) {}
void RadialUIBehaviour::AddHelpElement(RadialUIBehaviour& /*menu*/, engine::RectTransform& /*slot*/) {}
void RadialUIBehaviour::AddStoneAnimalElement(RadialUIBehaviour& /*menu*/, engine::RectTransform& /*slot*/) {}

void RadialUIBehaviour::Initialize() {
    if (RadialLayoutsUIBehaviour* layouts = radialLayoutsUIBehaviour.Get()) {
        layouts->Initialize();
    }
    if (!actionTreeHelpItem) {
        actionTreeHelpItem = MainManager::Item("action_request_chop_tree", 0);
    }
}

bool RadialUIBehaviour::IsDragingElements() const { return false; }

DragDropElementUIBehaviour* RadialUIBehaviour::GetElementByNumber(int /*number*/) const { return nullptr; }

DragDropElementUIBehaviour* RadialUIBehaviour::GetElementByNameId(std::string_view /*name_id*/) const {
    return nullptr;
}

void RadialUIBehaviour::ResetElements() {}

void RadialUIBehaviour::BindElements(const Opening& opening) {
    bool axe = false;
    for (const MainManager::Item& item : opening.items) {
        axe = axe || item.name_id == "recipe_axe";
    }
    if (engine::RectTransform* arrow = dropArrow.Get()) {
        arrow->gameObject().SetActive(axe);
    }
    if (engine::Button* help = helpButton.Get()) {
        help->gameObject().SetActive(isHelpButtonShown);
    }
}

void RadialUIBehaviour::DragHandler(DragDropElementUIBehaviour& /*element*/) {}
void RadialUIBehaviour::StoneAnimalHandler(DragDropElementUIBehaviour& /*element*/) {}
void RadialUIBehaviour::HelpHandler() {}
void RadialUIBehaviour::OnHelpHintShowHandler(engine::RectTransform* /*rect*/) {}
