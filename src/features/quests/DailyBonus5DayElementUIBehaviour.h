#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class DailyBonus5DayUIBehaviour;
class ItemCountElementUIBehaviour;
class TargetUIBehaviour;

// One day of the five-day window: its title, its reward, the tick of a day
// taken, the overlay over past days and the outline of today.
class DailyBonus5DayElementUIBehaviour : public engine::Component {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<ItemCountElementUIBehaviour> itemUI;
    engine::Ref<engine::GameObject> tick;
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::GameObject> outline;
    // The window whose streak the tile shows.
    engine::Ref<DailyBonus5DayUIBehaviour> window;

    // Shows day `number` of the cycle (zero-based).
    void Initialize(int number);
    // The tile's look against the window's day to take now.
    void UpdateValues();

    int number() const { return m_Number; }
    TargetUIBehaviour* targetUI() const { return m_TargetUI.Get(); }

private:
    engine::Ref<TargetUIBehaviour> m_TargetUI;
    int m_Number = 0;
};
