#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class TargetUIBehaviour;

// One price line of a season prize: the item's icon, its name and
// "held/needed" in colour, a tick once the amount is held. A tap sends the
// player to where the item comes from; a long press shows its tooltip.
class SeasonEventElementPriceItemUIBehaviour : public engine::Component {
public:
    enum class ColorFill { None = 0, Missing = 1, Full = 2 };

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> itemBackground;
    engine::Ref<engine::Text> itemText;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Button> itemButton;
    engine::Ref<TargetUIBehaviour> itemTargetUIBehaviour;
    engine::Ref<engine::GameObject> tick;

    bool show = true;
    bool showIgnoreFull = false;
    bool isShowCountIgnoreFull = true;
    bool isShowHintIgnoreFull = true;
    bool split = false;
    ColorFill colorFill = ColorFill::None;
    // Count texts longer than this break before the needed amount.
    int textDelimiterLength = 8;
    int hasDec = 0;
    // Shown by the tooltip instead of the item's name; a single blank
    // switches the tooltip off.
    std::optional<std::string> specialItemHintText;

    // Shows one price item (none hides the line); `isFull`: the prize is
    // already collected.
    void SetItem(const std::optional<MainManager::Item>& item, bool isFull);
    // The count, the tick, the name and the button together.
    void isActive(bool value);
    const std::optional<MainManager::Item>& item() const { return m_Item; }
    const std::optional<MainManager::Item>& needItem() const { return m_NeedItem; }
    bool canShow() const { return m_CanShow; }
    bool isHint() const { return m_IsHint; }

    void OnHintShowHandler(engine::RectTransform* target);
    void OnClick();

    // The count text a line writes for `have` of `need` (rich-text colours
    // included).
    static std::string CountText(long long have, long long need, bool split, int delimiterLength,
                                 ColorFill fill);

    void Start() override;

private:
    std::optional<MainManager::Item> m_Item;
    std::optional<MainManager::Item> m_NeedItem;
    bool m_CanShow = false;
    bool m_IsHint = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
