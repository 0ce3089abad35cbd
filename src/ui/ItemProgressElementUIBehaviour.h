#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/ui/HintUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class DragDropElementUIBehaviour;
class RubyApproveBehaviour;
class TargetUIBehaviour;

// One requirement inside a window: an item's icon with have/need, the text
// coloured when short, a tick when met, and the missing amount for sale for
// rubies. A tap on the icon shows where the item is obtained; a long press
// opens the item tooltip.
class ItemProgressElementUIBehaviour : public engine::Component {
public:
    enum class ColorFill { None = 0, Missing = 1, Full = 2, OnlyHaveCount = 3, OnlyNeedCount = 4 };

    ItemProgressElementUIBehaviour() = default;

    // The needed item and amount; none hides the element.
    virtual void SetItem(const std::optional<MainManager::Item>& value);
    virtual const std::optional<MainManager::Item>& item() const { return m_Item; }
    // Opens the tooltip at that rectangle.
    virtual void OnHintShowHandler(engine::RectTransform* rect);

    // The rubies for the missing amount; 0 when nothing is missing or the
    // item has no instant price.
    int needRubies() const;
    bool hasNeedRubies() const;
    // Shows or hides the amount, tick, name, icon button, buy button and the
    // confirmation's button together.
    void SetActive(bool isActive);
    void Buy();
    void DefaultHintShow();
    void OnItemClick();

    // The have/need text as the element writes it.
    std::string CountText(int have, int need) const;

    // Set in the editor.
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::GameObject> markGameObject;
    engine::Ref<TargetUIBehaviour> itemTargetUIBehaviour;
    bool show = true;
    bool showIgnoreCount = false;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> itemBackground;
    engine::Ref<engine::Image> searchIconImage;
    engine::Ref<engine::Text> itemText;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> buyText;
    engine::Ref<engine::Button> itemButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> useButton;
    bool split = false;
    ColorFill colorFill = ColorFill::None;
    int textDelimiterLength = 8;
    int defaultIconSize = 0;
    std::string specialItemHintText;
    bool isCheckHintConstraints = false;
    HintUIBehaviour::PositionConstraintsType hintConstraintsType =
        HintUIBehaviour::PositionConstraintsType::None;
    bool isProgress = false;
    int progressCount = 0;
    int hasDec = 0;

    std::optional<MainManager::Item> needItem;

    std::function<void()> OnBuy;
    std::function<void(const std::string&)> OnFailedBuy;
    std::function<void(ItemProgressElementUIBehaviour&)> OnUse;
    std::function<void()> OnClick;

    // The drag element the widget sits in, when it can be dragged out.
    engine::Ref<DragDropElementUIBehaviour> dragDropElementUIBehaviour;

    int rubyCount() const { return m_RubyCount; }
    bool canShow() const { return m_CanShow; }
    bool isHint() const { return m_IsHint; }

protected:
    void Start() override;

    std::optional<MainManager::Item> m_Item;
    int m_RubyCount = 0;
    bool m_CanShow = false;
    bool m_IsHint = false;

private:
    std::vector<engine::Subscription> subscriptions_;
};
