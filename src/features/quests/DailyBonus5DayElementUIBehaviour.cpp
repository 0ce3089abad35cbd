/*
 * Shows one day of a bonus cycle as a tile. Initialize fixes the day number and fills the title
 * and reward from the shared bonus info; UpdateValues then compares that number with the owner
 * window's data to set the marks. Initialize has to come first, since it also finds the target
 * that UpdateValues recolours.
 */
#include "src/features/quests/DailyBonus5DayElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

void DailyBonus5DayElementUIBehaviour::Initialize(int number) {
    m_TargetUI = gameObject().GetComponentInChildren<TargetUIBehaviour>(true);
    m_Number = number;
    // Days count from zero in code and from one on screen, so number 0 is titled with 1.
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("DAILY_BONUS_WINDOW_NODE_TITLE",
                                                                       std::to_string(number + 1)));
    if (ItemCountElementUIBehaviour* item = itemUI.Get()) {
        const auto& items = DailyBonus5DayUIBehaviour::info().items;
        // A day without an entry in the info gets an empty widget instead of a read past the end.
        if (number >= 0 && number < static_cast<int>(items.size())) {
            item->gameObject().SetActive(true);
            item->SetItem(items[static_cast<std::size_t>(number)]);
        } else {
            item->SetItem(std::nullopt);
        }
    }
}

void DailyBonus5DayElementUIBehaviour::UpdateValues() {
    const DailyBonus5DayUIBehaviour* owner = window.Get();
    // Without a window or its data this is -1, which no zero-based day equals or falls below, so
    // the tile looks like a day still to come.
    const int taken = owner != nullptr && owner->data() ? owner->data()->taken_number : -1;
    // With taken_number 2, days 0 and 1 are past, day 2 is today, and days 3 and 4 match neither
    // and stay normal.
    const bool past = m_Number < taken;
    const bool today = m_Number == taken;
    if (engine::GameObject* mark = tick.Get()) {
        mark->SetActive(past || today);
    }
    if (engine::GameObject* line = outline.Get()) {
        line->SetActive(today);
    }
    if (engine::GameObject* shade = overlay.Get()) {
        shade->SetActive(past);
    }
    if (TargetUIBehaviour* target = m_TargetUI.Get()) {
        target->SetState(past    ? TargetUIBehaviour::State::Disabled
                         : today ? TargetUIBehaviour::State::Selected
                                 : TargetUIBehaviour::State::Normal);
    }
}
