/*
 * Builds the window of an animal house and fills it for one house at a time. Initialize wires the
 * back button, makes the widgets that are absent and numbers the rows from 0 in the order the
 * search returns them. Set then writes the texts, stores the animal's name id and count on the
 * window, and refreshes the rows last. The rows share the window's requireShown flag, so each pass
 * clears it before the first row.
 */
#include "src/farm/production/AnimalHouseUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AnimalHouseElementUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIWindowTable.h"

void AnimalHouseUIBehaviour::MakeParts() {
    engine::GameObject* body = gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : gameObject();
    const auto part = [](engine::GameObject& into, const std::string& name, engine::Vector2 size) {
        engine::GameObject* object = into.CreateChild(name);
        engine::RectTransform::Of(*object)->SetSizeDelta(size);
        return object;
    };
    if (!headerText) {
        headerText = part(parent, "Header", {800.f, 80.f})->AddComponent<engine::Text>();
    }
    if (!descriptionText) {
        descriptionText = part(parent, "Description", {800.f, 120.f})->AddComponent<engine::Text>();
    }
    // One existing row is enough to skip the default ones, so a template's own number of rows
    // stands.
    if (parent.GetComponentsInChildren<AnimalHouseElementUIBehaviour>(true).empty()) {
        engine::GameObject* rows = part(parent, "Rows", {1000.f, 400.f});
        for (int i = 0; i < kDefaultRows; ++i) {
            part(*rows, "Slot" + std::to_string(i), {140.f, 180.f})->AddComponent<AnimalHouseElementUIBehaviour>();
        }
    }
}

void AnimalHouseUIBehaviour::PreInitialize(BaseUIBehaviour& ui) { baseUI = &ui; }

void AnimalHouseUIBehaviour::Initialize(BaseUIBehaviour& ui) {
    baseUI = &ui;
    // The click handler looks the window up through this Ref at each click, so a click that finds
    // no window does nothing.
    const engine::Ref<BaseUIBehaviour> window(&ui);
    if (engine::Button* back = ui.backButton.Get()) {
        m_Back = back->onClick().Subscribe([window] {
            if (BaseUIBehaviour* shown = window.Get()) {
                shown->Hide();
            }
        });
    }
    // The parts come before the row search below; a bare window would otherwise end up with an
    // empty list.
    MakeParts();
    // Clearing first lets a second initialisation rebuild the list without doubling it.
    m_Elements.clear();
    int number = 0;
    for (AnimalHouseElementUIBehaviour* row : gameObject().GetComponentsInChildren<AnimalHouseElementUIBehaviour>(true)) {
        m_Elements.emplace_back(row);
        row->Initialize(number++);
    }
}

void AnimalHouseUIBehaviour::Set(AnimalHouseBehaviour* house) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    if (m_Elements.empty() && baseUI) {
        // A window no initialisation reached still gets its rows.
        Initialize(*baseUI);
    }
    // Stored before the null check: Set(nullptr) drops the previous house but leaves texts, count
    // and rows as they were.
    animalHouseBehaviour = house;
    if (house == nullptr) {
        return;
    }
    const std::string& houseId = house->info().name_id;
    animalsNameId = MainManager::GetRareAnimalNameId(houseId);
    animalsCount = MapObjectsManager::GetMapObjectsCountByName(animalsNameId);
    if (engine::Text* header = headerText.Get()) {
        header->SetText(LocalizationManager::GetTextByNameId(houseId));
    }
    if (engine::Text* description = descriptionText.Get()) {
        description->SetText(LocalizationManager::GetText("RARE_ANIMAL_BUILDING_WINDOW_DESC",
                                                          LocalizationManager::GetTextByNameId(animalsNameId)));
    }
    UpdateElements();
}

void AnimalHouseUIBehaviour::UpdateElements() {
    requireShown = false;
    for (const engine::Ref<AnimalHouseElementUIBehaviour>& row : m_Elements) {
        if (AnimalHouseElementUIBehaviour* element = row.Get()) {
            element->UpdateValues();
        }
    }
}
