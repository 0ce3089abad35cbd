/*
 * Makes the rows of the scrolling list that the two level windows share, and lets a row fetch its
 * own content. CreateList gives the list a factory for rows, ShowCount sets the number of entries
 * and refreshes them, and OnVirtualNumberSet looks the name id up in the window that the row's
 * state selects. That window has to store its ids before it calls ShowCount.
 */
#include "src/features/quests/LevelUpElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/features/quests/LevelInfoUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

constexpr float kLevelUpIconSide = 110.0f;

}  // namespace

void LevelUpElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    BuiltInLook::SetText(text.Get(), LocalizationManager::GetText("NEW_LEVEL_WINDOW_NEW_TEXT"));
}

// Returns a reference to the window's own vector or to one shared empty vector. Callers need no
// null test, but must not hold on to an element across a change of the window's list.
const std::vector<std::string>& LevelUpElementUIBehaviour::NameIds() const {
    static const std::vector<std::string> none;
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return none;
    }
    if (state == State::Up) {
        const LevelUpUIBehaviour* window = ui->levelUpUI.Get();
        return window != nullptr ? window->mainScrollRectNameIds : none;
    }
    const BaseUIBehaviour* base = ui->levelInfoUI.Get();
    const LevelInfoUIBehaviour* window = base != nullptr ? base->gameObject().GetComponent<LevelInfoUIBehaviour>() : nullptr;
    return window != nullptr ? window->mainScrollRectNameIds : none;
}

// Goes by realNumber and not by the argument. With three ids, 0 to 2 show an item, while -1 or 3
// clear the widget; with the window absent the list is empty and the widget is cleared as well.
void LevelUpElementUIBehaviour::OnVirtualNumberSet(int /*virtualNumber*/) {
    const std::vector<std::string>& ids = NameIds();
    ItemCountElementUIBehaviour* item = itemCountElementUIBehaviour.Get();
    if (item == nullptr) {
        return;
    }
    const int n = realNumber();
    if (n < 0 || n >= static_cast<int>(ids.size())) {
        item->SetItem(std::nullopt);
        return;
    }
    item->gameObject().SetActive(true);
    item->SetItem(MainManager::Item(ids[static_cast<std::size_t>(n)], 1));
}

// The view is exactly `columns` rows wide: five at a pitch of 176 give 880, each row being 160
// wide with a gap of 16. The factory copies `state` and `rowSize`, as it may be called after this
// method has returned.
ScrollRectUIBehaviour& LevelUpElementUIBehaviour::CreateList(engine::GameObject& parent, const std::string& name,
                                                             engine::Vector2 position, State state, float pitch,
                                                             int columns, float height) {
    const engine::Vector2 view{pitch * static_cast<float>(columns), height};
    const engine::Vector2 rowSize{pitch - 16.0f, height - 10.0f};
    return BuiltInLook::ScrollList(parent, name, position, view, true, {columns, 1},
                                   [state, rowSize](engine::GameObject& holder) -> engine::GameObject* {
        engine::GameObject* object = holder.CreateChild("Row");
        BuiltInLook::Place(*object, {0.0f, 1.0f}, {0.0f, 0.0f}, rowSize);
        auto* row = object->AddComponent<LevelUpElementUIBehaviour>();
        row->state = state;
        BuiltInLook::Image(*object, "Paper", {0.0f, 0.0f}, rowSize, BuiltInLook::kPaper);
        row->text = BuiltInLook::AddText(*object, "New", {0.0f, rowSize.y * 0.5f - 23.0f}, {rowSize.x - 8.0f, 36.0f},
                                         28, BuiltInLook::kBadge);
        engine::GameObject* itemObject = object->CreateChild("Item");
        BuiltInLook::Place(*itemObject, {0.0f, -14.0f}, {kLevelUpIconSide, kLevelUpIconSide});
        // Gets no countText, as a row shows an item of one.
        auto* item = itemObject->AddComponent<ItemCountElementUIBehaviour>();
        item->itemImage = BuiltInLook::Image(*itemObject, "Icon", {0.0f, 0.0f}, {kLevelUpIconSide, kLevelUpIconSide}, {1, 1, 1, 1});
        row->itemCountElementUIBehaviour = item;
        return object;
    });
}

void LevelUpElementUIBehaviour::ShowCount(ScrollRectUIBehaviour& list, int count) {
    if (!list.isInited()) {
        list.Initialize();
    }
    list.realElementsCount(count);
    // Two levels can unlock the same number of things, so an unchanged count does not mean
    // unchanged ids.
    list.RefreshAll();
}

std::vector<LevelUpElementUIBehaviour*> LevelUpElementUIBehaviour::Rows(const ScrollRectUIBehaviour* list) {
    std::vector<LevelUpElementUIBehaviour*> rows;
    if (list == nullptr) {
        return rows;
    }
    for (int i = 0; i < list->poolSize(); ++i) {
        // Null elements and those of another type fail the cast and are left out.
        if (auto* row = dynamic_cast<LevelUpElementUIBehaviour*>(list->GetElement(i))) {
            rows.push_back(row);
        }
    }
    return rows;
}
