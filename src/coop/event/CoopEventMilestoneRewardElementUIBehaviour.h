#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class TargetUIBehaviour;

// One reward slot of a milestone row: the item in the visual of its state
// (locked, open, to pick, waiting for a shuffle, taken). A long press opens
// the item's tooltip unless the slot is locked by the event's progress; a
// tap that opened a tooltip does not pick the slot.
class CoopEventMilestoneRewardElementUIBehaviour : public engine::Component {
public:
    enum class State {
        LockedByLeague = 0,
        Locked = 1,
        LockedByEvent = 2,
        Unlocked = 3,
        Active = 4,
        Selected = 5,
        Collected = 6,
        WaitNewData = 7,
    };

    const std::optional<MainManager::Item>& item() const { return m_Item; }
    // None hides the slot.
    void item(const std::optional<MainManager::Item>& value);
    State state() const { return m_State; }
    void state(State value);
    // The item flown from the active picture; none without an item.
    std::optional<HudUIBehaviour::Icon> icon() const;

    // What a tap on the slot does.
    void OnItemClick();
    // The touch target's long press.
    void OnHintShow();
    // Binds the tap and the hold once; the row calls it as it takes the slot.
    void BindHandlers();

    engine::Ref<engine::GameObject> markGameObject;
    engine::Ref<TargetUIBehaviour> itemTargetUIBehaviour;
    engine::Ref<engine::Button> itemButton;
    engine::Ref<engine::GameObject> lockedPanel, unlockedPanel, activePanel, collectedPanel, waitPanel;
    engine::Ref<engine::Image> unlockedItemImage, activeItemImage, waitItemImage, collectedItemImage;
    engine::Ref<engine::Text> unlockedCountText, activeCountText, waitCountText, collectedCountText;
    bool m_IsHint = false;
    int index = 0;
    // Set by the row to its slot handler.
    std::function<void(CoopEventMilestoneRewardElementUIBehaviour&)> OnClick;

protected:
    void OnEnable() override;

private:
    std::optional<MainManager::Item> m_Item;
    State m_State = State::Locked;
    bool m_Bound = false;
    engine::Subscription m_Click;
};
