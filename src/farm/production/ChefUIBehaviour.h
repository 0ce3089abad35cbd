#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Material;
class Text;
}  // namespace engine
class ChefElementUIBehaviour;
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class RubyApproveBehaviour;

// The chef's window: one element per order, the selected order's item with
// the owned and needed counts and its rewards, the time until the chef
// leaves, and the bonus for completing every order (base coins, bonus items
// and the track of bonus days). Its complete button completes the selected
// order, buying the missing amount for rubies when needed; completing the
// last open order sends the chef away with the bonus.
class ChefUIBehaviour : public engine::Component,
                        public BaseUIBehaviour::IPreInitialize,
                        public BaseUIBehaviour::IInitialize {
public:
    static constexpr int kOrderElements = 3;
    static constexpr int kRewardWidgets = 3;
    static constexpr int kBonusWidgets = 3;
    static constexpr int kDays = 7;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<ItemProgressElementUIBehaviour> selectedProgressUI;
    engine::Ref<engine::GameObject> daysPanel;
    engine::Ref<engine::Image> priceImage;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> completedOrderMarkImage;
    engine::Ref<engine::Text> titleText, descText, timeText, bonusText, completeText;
    engine::Ref<ItemCountElementUIBehaviour> rewardCountUI;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> selectedCountUIs;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> bonusCountUIs;
    engine::Ref<engine::Animation> completeButtonAnimation;
    engine::Ref<engine::Button> m_CompleteButton;

    engine::Ref<BaseUIBehaviour> baseUI;

    // The built-in body: what the scene's author gives the window.
    void BuildLook(BaseUIBehaviour& window);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    ChefElementUIBehaviour* selectedElement() const { return m_SelectedElement.Get(); }
    void selectedElement(ChefElementUIBehaviour* value);

    void UpdateOrders();
    void UpdateSelectedElement(bool findNext);
    void UpdateRewards();
    void UpdateCompleteButton();
    // Grants the bonus; the chef calls it while he leaves after the last order.
    void GetBonus();
    // The bonus's holdings and the record of it, with the window's flights
    // when a window is given.
    static void GrantBonus(ChefUIBehaviour* window);
    // The completion of the confirmed complete button, with the selection
    // moving on to the next open order.
    void CompleteHandler() { Complete(true); }
    // The complete button's confirmed action.
    void Complete(bool findNext);

    // The chef's leaving routine holds the back button while the bonus flies.
    void SetBackInteractable(bool value);
    void PressBack();

    const std::vector<engine::Ref<ChefElementUIBehaviour>>& elements() const { return m_ChefElementUIs; }
    const std::vector<engine::Ref<engine::Text>>& dayTexts() const { return m_DayTexts; }
    const std::vector<engine::Ref<engine::Image>>& dayMarks() const { return m_DayMarks; }
    int rubies() const { return m_Rubies; }

protected:
    void Update() override;

private:
    void OnShow();
    void OnHide();
    void FlyIcon(ItemCountElementUIBehaviour& widget, int count) const;

    std::vector<engine::Ref<ChefElementUIBehaviour>> m_ChefElementUIs;
    engine::Ref<ChefElementUIBehaviour> m_SelectedElement;
    std::vector<engine::Ref<engine::Text>> m_DayTexts;
    std::vector<engine::Ref<engine::Image>> m_DayMarks;
    std::vector<std::shared_ptr<const engine::Material>> m_DayMaterials;
    int m_Rubies = 0;
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
