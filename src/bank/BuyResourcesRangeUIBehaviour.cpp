/*
 * Sells a chosen amount of one item through an amount chooser and the item widget tied to it.
 * Initialize wires the back button and starts the chooser, after BuildLook has made one if none
 * was assigned. Set then writes the texts, points the chooser at the item and hands OnBuy to the
 * chooser's widget, while OnBack stays in this component for the back button to run once.
 */
#include "src/bank/BuyResourcesRangeUIBehaviour.h"

#include <climits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/BankLook.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

void BuyResourcesRangeUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void BuyResourcesRangeUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The subscription below must be made once, or one tap would run the handler twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!inputRangeUI) {
        BuildLook(window);
    }
    const engine::Ref<BuyResourcesRangeUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        // Before the window's own close, which hides it.
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (BuyResourcesRangeUIBehaviour* range = self.Get()) {
                // The exchange empties OnBack before the action runs. A second tap then finds
                // nothing to run, and an action that calls Set again keeps the new callback it
                // stores.
                if (auto action = std::exchange(range->OnBack, nullptr)) {
                    action();
                }
            }
        }));
    }
    // Comes after BuildLook, which is what fills inputRangeUI when it was empty.
    if (InputRangeUIBehaviour* chooser = inputRangeUI.Get()) {
        chooser->Initialize();
    }
}

void BuyResourcesRangeUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BankLook::Panel(parent, "Panel", {0.0f, 0.0f}, {860.0f, 680.0f});
    headerText = BuiltInLook::AddText(panel, "Header", {0.0f, 270.0f}, {780.0f, 80.0f}, 56, BankLook::kTitleInk);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, 185.0f}, {780.0f, 80.0f}, 34, BankLook::kInk);
    engine::GameObject* object = panel.CreateChild("Amount");
    BuiltInLook::Place(*object, {0.0f, 70.0f}, {460.0f, 90.0f});
    BuiltInLook::Image(*object, "Background", {0.0f, 0.0f}, {300.0f, 80.0f}, BuiltInLook::kPaper);
    auto* chooser = object->AddComponent<InputRangeUIBehaviour>();
    chooser->step = 1;
    chooser->limitK = 10.0f;
    chooser->delay = 0.2f;
    chooser->hasGrayscale = true;
    chooser->text = BuiltInLook::AddText(*object, "Value", {0.0f, 0.0f}, {200.0f, 70.0f}, 44, BankLook::kInk);
    engine::Ref<engine::Text> minus, plus;
    chooser->decButton =
        BuiltInLook::LabelledButton(*object, "Dec", {-195.0f, 0.0f}, {70.0f, 70.0f}, BuiltInLook::kBadge, &minus);
    chooser->incButton =
        BuiltInLook::LabelledButton(*object, "Inc", {195.0f, 0.0f}, {70.0f, 70.0f}, BuiltInLook::kGreen, &plus);
    minus->SetText("-");
    plus->SetText("+");
    // The chosen amount's widget, bought behind the ruby confirmation.
    ItemCountElementUIBehaviour* element = BuiltInLook::ItemCountCell(panel, "Item", {0.0f, -90.0f}, 130.0f, 36);
    element->instant = true;
    engine::Ref<engine::Text> caption;
    engine::Button* buy = BuiltInLook::LabelledButton(panel, "BuyButton", {0.0f, -250.0f}, {320.0f, 100.0f},
                                                      BankLook::kGreen, &caption);
    element->buyText = caption;
    auto* approve = buy->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = buy;
    element->rubyApproveBehaviour = approve;
    // Set reaches the widget through this link alone, so without it OnBuy would have nowhere to
    // go.
    chooser->itemCountElementUIBehaviour = element;
    inputRangeUI = chooser;
    window.UpdateVisuals();
}

void BuyResourcesRangeUIBehaviour::Set(const std::string& header, const std::string& description,
                                       const std::string& name_id, std::function<void()> OnBuy,
                                       std::function<void()> onBack) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    // Initialize may still have to build the texts and the chooser, so this comes before they are
    // used.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    BankLook::SetText(headerText.Get(), header);
    BankLook::SetText(descriptionText.Get(), description);
    OnBack = std::move(onBack);
    InputRangeUIBehaviour* chooser = inputRangeUI.Get();
    // With no chooser there is no widget to hold OnBuy, so only the texts and the back action are
    // set.
    if (chooser == nullptr) {
        return;
    }
    chooser->SetNameId(name_id);
    // The lower bound of 1 rules out buying zero; INT_MAX leaves the upper end open as far as an
    // int allows.
    chooser->Set(1, INT_MAX);
    if (ItemCountElementUIBehaviour* element = chooser->itemCountElementUIBehaviour.Get()) {
        element->OnBuy = std::move(OnBuy);
    }
}
