#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
}  // namespace engine
class CountUIBehaviour;
class ItemCountElementUIBehaviour;
class TargetUIBehaviour;

// An achievement's row: its icon and level, the bar towards the current
// tier, the tier's rewards and, once the tier is reached, the collect button.
class AchievementsElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    static constexpr const char* BUTTON_ANIMATION = "achievement_collect_attention";

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    void UpdateElement();
    // The collect button's action: the tier is paid, its rewards fly to the
    // HUD and the list and the badges follow.
    void Collect();

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Animation> buttonAnimation;
    engine::Ref<CountUIBehaviour> progressBar;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> trophieBackground;
    engine::Ref<engine::Image> trophieItemImage;
    std::string name_id;
    // The current tier's rewards, experience first.
    std::vector<MainManager::Item> m_Rewards;
    // Every reward widget under the row, in hierarchy order.
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;

private:
    std::vector<engine::Subscription> m_Subscriptions;
};
