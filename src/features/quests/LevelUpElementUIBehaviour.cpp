#include "src/features/quests/LevelUpElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/features/quests/LevelInfoUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

constexpr float kIconSide = 110.0f;

}  // namespace

void LevelUpElementUIBehaviour::Initialize() {
    BuiltInLook::SetText(text.Get(), LocalizationManager::GetText("NEW_LEVEL_WINDOW_NEW_TEXT"));
}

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

void LevelUpElementUIBehaviour::OnVirtualNumberSet(int n) {
    const std::vector<std::string>& ids = NameIds();
    ItemCountElementUIBehaviour* item = itemCountElementUIBehaviour.Get();
    if (item == nullptr) {
        return;
    }
    if (n < 0 || n >= static_cast<int>(ids.size())) {
        item->SetItem(std::nullopt);
        return;
    }
    item->gameObject().SetActive(true);
    item->SetItem(MainManager::Item(ids[static_cast<std::size_t>(n)], 1));
}

void LevelUpElementUIBehaviour::ShowRows(engine::RectTransform& content,
                                         std::vector<engine::Ref<LevelUpElementUIBehaviour>>& rows, int count,
                                         State state, float pitch) {
    while (static_cast<int>(rows.size()) < count) {
        const int index = static_cast<int>(rows.size());
        engine::GameObject* object = content.gameObject().CreateChild("Row" + std::to_string(index));
        // From the content's origin: the content's x places the whole row.
        BuiltInLook::Place(*object, {static_cast<float>(index) * pitch, 0.0f}, {pitch - 16.0f, 190.0f});
        auto* row = object->AddComponent<LevelUpElementUIBehaviour>();
        row->state = state;
        BuiltInLook::Image(*object, "Paper", {0.0f, 0.0f}, {pitch - 16.0f, 190.0f}, BuiltInLook::kPaper);
        row->text = BuiltInLook::AddText(*object, "New", {0.0f, 72.0f}, {pitch - 24.0f, 36.0f}, 28, BuiltInLook::kBadge);
        engine::GameObject* itemObject = object->CreateChild("Item");
        BuiltInLook::Place(*itemObject, {0.0f, -14.0f}, {kIconSide, kIconSide});
        auto* item = itemObject->AddComponent<ItemCountElementUIBehaviour>();
        item->itemImage = BuiltInLook::Image(*itemObject, "Icon", {0.0f, 0.0f}, {kIconSide, kIconSide}, {1, 1, 1, 1});
        row->itemCountElementUIBehaviour = item;
        row->Initialize();
        rows.emplace_back(row);
    }
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        LevelUpElementUIBehaviour* row = rows[static_cast<std::size_t>(i)].Get();
        if (row == nullptr) {
            continue;
        }
        row->gameObject().SetActive(i < count);
        if (i < count) {
            row->OnVirtualNumberSet(i);
        }
    }
}
