#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class InputRangeUIBehaviour;
class ItemCountElementUIBehaviour;
class RubyApproveBehaviour;
class TargetUIBehaviour;

// One goods row of the chooser: the goods with the count kept in storage.
class MarketStandRightElementUIBehaviour : public engine::Component {
public:
    engine::Ref<ItemCountElementUIBehaviour> itemCountUI;
    engine::Ref<engine::Button> button;
    std::string name_id;
    // Shows the stored count less what is being sold.
    void Show(int selling);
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
    engine::Ref<InputRangeUIBehaviour> itemInputRangeUI, coinsInputRangeUI;
    engine::Ref<BaseUIBehaviour> baseUI;
    std::vector<engine::Ref<MarketStandRightElementUIBehaviour>> goodsRows;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    void Update() override;

    void slotNumber(int value);
    int slotNumber() const { return m_SlotNumber; }
    SelectedTab selectedTab() const { return m_SelectedTab; }
    void selectedTab(SelectedTab value);
    static SelectedTab nonEmptyTab();
    static SelectedTab GetTab(const std::string& name_id);
    MarketStandRightElementUIBehaviour* selectedElement() const { return m_SelectedElement.Get(); }
    void selectedElement(MarketStandRightElementUIBehaviour* row);
    const std::vector<std::string>& mainScrollRectNameIds() const { return m_NameIds; }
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

    SelectedTab m_SelectedTab = SelectedTab::None;
    SelectedTab m_PreviousTab = SelectedTab::Barn;
    engine::Ref<MarketStandRightElementUIBehaviour> m_SelectedElement;
    std::vector<std::string> m_NameIds;
    int m_SlotNumber = 0;
    bool isClosing = false;
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
