#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class InputRangeUIBehaviour;
class ItemCountElementUIBehaviour;
class MarketStandRightUIBehaviour;
class CapacityIndicatorUIBehaviour;
class RubyApproveBehaviour;
class ScrollRectUIBehaviour;
class TargetUIBehaviour;

// One goods row of the chooser, a view of its recycling list: the goods of
// the row number it is bound to, with the count kept in storage.
class MarketStandRightElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    engine::Ref<ItemCountElementUIBehaviour> itemCountUI;
    engine::Ref<engine::Button> button;
    std::string name_id;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    // Shows the stored count less what is being sold.
    void Show(int selling);

private:
    engine::Ref<MarketStandRightUIBehaviour> m_Chooser;
    engine::Subscription m_Click;
};

// The goods chooser: puts goods from the silo or the barn on a free slot,
// with their count, their price within the goods' range and, while a
// promotion is free (or paid off), an advertisement.
class MarketStandRightUIBehaviour : public engine::Component,
                                    public BaseUIBehaviour::IPreInitialize,
                                    public BaseUIBehaviour::IInitialize {
public:
    enum class SelectedTab { None = 0, Silo = 1, Barn = 2 };

    static MarketStandRightUIBehaviour* Current();
    // Opens the chooser for a free slot.
    static void Open(int slot);

    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Text> m_PromoPriceText, promoDescText, title, sellText;
    engine::Ref<engine::GameObject> promoGroup, promoMark, rubyPriceImage;
    engine::Ref<engine::Button> siloButton, barnButton, sellButton, backButton;
    engine::Ref<TargetUIBehaviour> siloTarget, barnTarget;
    engine::Ref<engine::Text> siloText, barnText;
    // The gauge of the storage the tab shows: 0 the silo, 1 the barn.
    engine::Ref<CapacityIndicatorUIBehaviour> capacityIndicator;
    engine::Ref<InputRangeUIBehaviour> itemInputRangeUI, coinsInputRangeUI;
    engine::Ref<BaseUIBehaviour> baseUI;
    // The goods list: one row per name id of the tab, as many as the storage holds.
    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    void slotNumber(int value);
    int slotNumber() const { return m_SlotNumber; }
    SelectedTab selectedTab() const { return m_SelectedTab; }
    void selectedTab(SelectedTab value);
    static SelectedTab nonEmptyTab();
    static SelectedTab GetTab(const std::string& name_id);
    MarketStandRightElementUIBehaviour* selectedElement() const { return m_SelectedElement.Get(); }
    void selectedElement(MarketStandRightElementUIBehaviour* row);
    const std::vector<std::string>& mainScrollRectNameIds() const { return m_NameIds; }
    // The rows the list shows now, bound to their goods.
    std::vector<MarketStandRightElementUIBehaviour*> shownRows() const;
    // What a bound row takes off its stored count: the count being sold of
    // the chosen goods, else nothing.
    int SellingOf(const std::string& name_id) const;
    bool promoted() const;

    void OnCountChanged(int count);
    void Sell();
    void TogglePromotion();
    void Back();

private:
    void OnShow();
    void OnHide();
    void OnHidden();
    void UpdatePromoText();
    void ShowCounts();

    SelectedTab m_SelectedTab = SelectedTab::None;
    SelectedTab m_PreviousTab = SelectedTab::Barn;
    engine::Ref<MarketStandRightElementUIBehaviour> m_SelectedElement;
    std::string m_SelectedNameId;
    std::vector<std::string> m_NameIds;
    int m_SlotNumber = 0;
    engine::Subscription m_PerSecond;
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
