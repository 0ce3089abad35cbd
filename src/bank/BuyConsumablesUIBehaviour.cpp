/*
 * Fills a window with the packs of one item and closes it once a pack is bought. Initialize does
 * its wiring a single time: it builds the panel if no widgets are assigned, resets the ruby
 * confirmations when the window hides, and gives the widgets an OnBuy that hides the window. The
 * setter name_id then takes an item id, has the window initialized, and writes the texts and the
 * packs. Both halves meet in m_Elements, which must be filled before the setter walks it.
 */
#include "src/bank/BuyConsumablesUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankLook.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

constexpr int kPackWidgets = 3;

}  // namespace

void BuyConsumablesUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void BuyConsumablesUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A repeated call only refreshes the window reference; going on would subscribe to HideAction
    // a second time.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (m_Elements.empty()) {
        BuildLook(window);
    }
    // The handlers test this Ref on each call instead of using a bare this, so an empty one makes
    // them do nothing.
    const engine::Ref<BuyConsumablesUIBehaviour> self(this);
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (BuyConsumablesUIBehaviour* consumables = self.Get()) {
            for (const auto& element : consumables->m_Elements) {
                if (element && element->rubyApproveBehaviour) {
                    element->rubyApproveBehaviour->ResetState();
                }
            }
        }
    }));
    // The back button hides the window by the window's own wiring; a bought
    // pack closes it too.
    for (const auto& element : m_Elements) {
        if (ItemCountElementUIBehaviour* widget = element.Get()) {
            widget->OnBuy = [self] {
                if (BuyConsumablesUIBehaviour* consumables = self.Get()) {
                    if (BaseUIBehaviour* shown = consumables->baseUI.Get()) {
                        shown->Hide();
                    }
                }
            };
        }
    }
}

void BuyConsumablesUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BankLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1000.0f, 640.0f});
    headerText = BuiltInLook::AddText(panel, "Header", {0.0f, 250.0f}, {900.0f, 80.0f}, 56, BankLook::kTitleInk);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, 165.0f}, {900.0f, 80.0f}, 34, BankLook::kInk);
    for (int i = 0; i < kPackWidgets; ++i) {
        // Centres the three cells on the panel: i = 0, 1, 2 gives x = -300, 0, 300. The offset of
        // 1 fits three cells, so it has to change along with kPackWidgets.
        const float x = (static_cast<float>(i) - 1.0f) * 300.0f;
        ItemCountElementUIBehaviour* element =
            BuiltInLook::ItemCountCell(panel, "Pack" + std::to_string(i), {x, 0.0f}, 140.0f, 36);
        engine::Ref<engine::Text> caption;
        engine::Button* buy = BuiltInLook::LabelledButton(element->gameObject(), "BuyButton", {0.0f, -170.0f},
                                                          {240.0f, 90.0f}, BankLook::kGreen, &caption);
        element->buyText = caption;
        auto* approve = buy->gameObject().AddComponent<RubyApproveBehaviour>();
        approve->button = buy;
        element->rubyApproveBehaviour = approve;
        element->gameObject().SetActive(false);
        m_Elements.emplace_back(element);
    }
    window.UpdateVisuals();
}

void BuyConsumablesUIBehaviour::name_id(const std::string& value) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    // Has to come before the texts and widgets are touched, since Initialize is what builds them
    // when none are assigned.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    m_NameId = value;
    const std::string name = LocalizationManager::GetTextByNameId(value);
    BankLook::SetText(headerText.Get(), LocalizationManager::GetText("BUY_RESOURCE_WINDOW_TITLE", name));
    BankLook::SetText(descriptionText.Get(), LocalizationManager::GetText("BUY_RESOURCE_WINDOW_DESC", name));
    const std::vector<std::string> packs = StoreManager::GetResourcePacks(value);
    // Runs over the widgets, not the packs: with three widgets, two packs leave the third with
    // nullopt, and five packs show the first three.
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        ItemCountElementUIBehaviour* widget = m_Elements[i].Get();
        if (widget == nullptr) {
            continue;
        }
        if (i < packs.size()) {
            widget->SetResourcePack(StoreManager::ResourcePack{packs[i], MainManager::Item(packs[i], 1)});
        } else {
            widget->SetResourcePack(std::nullopt);
        }
    }
}
