/*
 * Shows what a fishing spot costs to unlock, lets the player buy what is short, and takes the
 * items once nothing is missing. Set fills the window for one spot and must come before Unlock,
 * which does nothing while isActive is false. Each purchase in a row leads back to OnCheckItems,
 * which refreshes the rows, the ruby total and the button's look. Unlock then either takes the
 * items and calls OnUnlock, or opens the resource purchase window with callbacks that fill and
 * show this one again. m_Items is the full requirement, while m_Elements are the rows that display
 * as much of it as fits.
 */
#include "src/outmap/fishing/UnlockFishingSpotUIBehaviour.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Vector2;

// Rows are 240 wide and set 30 apart in a strip of 900, so three need 3 * 240 + 2 * 30 = 780 and
// fit, while a fourth would bring it to 1050. Check this before changing kElementCount or the row
// width.
constexpr Vector2 kUnlockSpotPanelSize{1100.0f, 780.0f};
constexpr Vector2 kUnlockSpotRowSize{240.0f, 300.0f};
constexpr Vector2 kUnlockSpotButtonSize{400.0f, 116.0f};
// The unlock button greys until nothing is missing.
constexpr engine::Color kUnlockSpotWaiting{0.62f, 0.66f, 0.58f, 1.0f};

// One requirement: the item's icon over its have/need and, while short, a
// button selling the missing part for its rubies.
void UnlockSpotRow(engine::GameObject& panel, int index) {
    engine::GameObject* object = panel.CreateChild("Element" + std::to_string(index));
    // The position is only a placeholder: the layout group on the parent arranges the rows.
    BuiltInLook::Place(*object, {0.0f, 0.0f}, kUnlockSpotRowSize);
    BuiltInLook::Image(*object, "Frame", {0.0f, 30.0f}, {220.0f, 230.0f}, BuiltInLook::kPaper);
    auto* element = object->AddComponent<ItemProgressElementUIBehaviour>();
    element->colorFill = ItemProgressElementUIBehaviour::ColorFill::Missing;
    engine::Image* icon = BuiltInLook::Image(*object, "Icon", {0.0f, 60.0f}, {150.0f, 150.0f}, {1, 1, 1, 1});
    icon->SetPreserveAspect(true);
    element->itemImage = icon;
    element->countText = BuiltInLook::AddText(*object, "Count", {0.0f, -45.0f}, {220.0f, 50.0f}, 38,
                                              BuiltInLook::kInk);

    engine::GameObject* buyObject = object->CreateChild("BuyButton");
    BuiltInLook::Place(*buyObject, {0.0f, -120.0f}, {200.0f, 70.0f});
    engine::Image* face = buyObject->AddComponent<engine::Image>();
    face->SetColor(BuiltInLook::kGreen);
    face->SetRaycastTarget(true);
    auto* buy = buyObject->AddComponent<engine::Button>();
    auto* approve = buyObject->AddComponent<RubyApproveBehaviour>();
    // The approval component is tied to the button here and to the row just below. ShowRowPurchase
    // depends on both links, since it reaches the button through the row's approval component.
    approve->button = buy;
    element->rubyApproveBehaviour = approve;
    element->buyText = BuiltInLook::AddText(*buyObject, "Price", {-25.0f, 0.0f}, {110.0f, 60.0f}, 36,
                                            {1, 1, 1, 1});
    engine::Image* ruby = BuiltInLook::Image(*buyObject, "Ruby", {55.0f, 0.0f}, {48.0f, 48.0f}, {1, 1, 1, 1});
    BuiltInLook::SetIcon(ruby, "ruby");
}

// A row sells its missing part only where the catalogue prices it.
void ShowRowPurchase(ItemProgressElementUIBehaviour& row) {
    if (RubyApproveBehaviour* approve = row.rubyApproveBehaviour.Get()) {
        // Both conditions are needed: an empty row has nothing to sell, and an item without a ruby
        // price cannot be sold here. In either case the whole button is hidden.
        BuiltInLook::SetShown(approve->button.Get(), row.needItem.has_value() && row.hasNeedRubies());
    }
}

}  // namespace

// Null when there is no UIManager, no registered window or no such component on it, so the result
// has to be checked.
UnlockFishingSpotUIBehaviour* UnlockFishingSpotUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->unlockFishingSpotUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<UnlockFishingSpotUIBehaviour>() : nullptr;
}

void UnlockFishingSpotUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The button and the header stand for the whole look. If either is unset everything is built,
    // so a window with its own widgets has to set both.
    if (!unlockButton || !headerText) {
        BuildLook(window);
    }
}

// The built-in look: a parchment panel with the spot's name, the line that
// says what the rakes are for, the row of requirements and the unlock button
// with the rubies still missing.
void UnlockFishingSpotUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "UnlockSpotPanel", {0.0f, 0.0f}, kUnlockSpotPanelSize);
    BuiltInLook::CornerClose(window, panel, kUnlockSpotPanelSize, 40.0f);
    headerText = BuiltInLook::AddText(panel, "Header", {0.0f, kUnlockSpotPanelSize.y * 0.5f - 60.0f},
                                      {900.0f, 80.0f}, 56, BuiltInLook::kTitleInk);
    descriptionText = BuiltInLook::AddText(panel, "Description", {0.0f, 235.0f}, {940.0f, 90.0f}, 36,
                                           BuiltInLook::kInk);
    engine::GameObject* items = panel.CreateChild("ItemsPanel");
    BuiltInLook::Place(*items, {0.0f, 10.0f}, {900.0f, kUnlockSpotRowSize.y});
    auto* row = items->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(30.0f);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The group only positions its children and neither resizes nor stretches them, so the rows
    // keep the size UnlockSpotRow gave them and stay together in the middle when there are few.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    for (int i = 0; i < kElementCount; ++i) {
        UnlockSpotRow(*items, i);
    }

    engine::GameObject* buttonObject = panel.CreateChild("UnlockButton");
    BuiltInLook::Place(*buttonObject, {0.0f, -280.0f}, kUnlockSpotButtonSize);
    engine::Image* face = BuiltInLook::Image(*buttonObject, "Face", {0.0f, 0.0f}, kUnlockSpotButtonSize, {1, 1, 1, 1},
                                             true);
    // The waiting colour belongs to the Normal state and green to Selected; UpdateCompleteButton
    // chooses between the two.
    TargetUIBehaviour* look = BuiltInLook::ColourStates(*buttonObject, *face, kUnlockSpotWaiting, BuiltInLook::kGreen,
                                                        std::nullopt, BuiltInLook::kGreen);
    auto* button = buttonObject->AddComponent<engine::Button>();
    // UpdateCompleteButton finds the look again by casting the button's targetGraphic(), so this
    // has to be the TargetUIBehaviour and not the plain face image.
    button->SetTargetGraphic(look);
    look->selectable = button;
    unlockButton = button;
    unlockButtonText = BuiltInLook::AddText(*buttonObject, "Caption", {-50.0f, 0.0f}, {260.0f, 90.0f}, 42,
                                            {1, 1, 1, 1});
    rubyText = BuiltInLook::AddText(*buttonObject, "Rubies", {100.0f, 0.0f}, {90.0f, 80.0f}, 40, {1, 1, 1, 1});
    rubyImage = BuiltInLook::Image(*buttonObject, "RubyIcon", {162.0f, 0.0f}, {52.0f, 52.0f}, {1, 1, 1, 1});
    BuiltInLook::SetIcon(rubyImage.Get(), "ruby");
}

void UnlockFishingSpotUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Keeps a repeated call from subscribing twice; with two click handlers on the unlock button,
    // one press would run Unlock twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (!unlockButton || !headerText) {
        BuildLook(window);
    }
    const engine::Ref<UnlockFishingSpotUIBehaviour> self(this);
    // Resets each row's ruby approval whenever the window hides, whichever path hid it. m_Elements
    // is read when the event fires, so it does not matter that the list is filled further down.
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        UnlockFishingSpotUIBehaviour* unlock = self.Get();
        if (unlock == nullptr) {
            return;
        }
        for (const auto& element : unlock->m_Elements) {
            if (ItemProgressElementUIBehaviour* row = element.Get()) {
                if (RubyApproveBehaviour* approve = row->rubyApproveBehaviour.Get()) {
                    approve->ResetState();
                }
            }
        }
    }));
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (UnlockFishingSpotUIBehaviour* unlock = self.Get()) {
                unlock->Close();
            }
        }));
    }
    if (engine::Text* text = descriptionText.Get()) {
        BuiltInLook::SetText(text, LocalizationManager::GetText("FISHING_SPOT_UNLOCK_WINDOW_DESC"));
    }
    if (engine::Text* text = unlockButtonText.Get()) {
        BuiltInLook::SetText(text, LocalizationManager::GetText("FISHING_SPOT_UNLOCK_WINDOW_UNLOCK_BUTTON"));
    }

    m_MainRectTransform = engine::RectTransform::Of(window.gameObject());
    m_PanelRectTransform = nullptr;
    // The rows are taken from the first horizontal layout group found under the window, and from
    // nowhere else. Without such a group the list stays empty: nothing is displayed and the rows'
    // ruby total is 0, yet Unlock still checks m_Items against the wallet.
    m_Elements.clear();
    if (auto* group = window.gameObject().GetComponentInChildren<engine::HorizontalLayoutGroup>(true)) {
        m_PanelRectTransform = engine::RectTransform::Of(group->gameObject());
        for (ItemProgressElementUIBehaviour* element :
             group->gameObject().GetComponentsInChildren<ItemProgressElementUIBehaviour>(true)) {
            m_Elements.emplace_back(element);
        }
    }
    if (engine::Button* button = unlockButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (UnlockFishingSpotUIBehaviour* unlock = self.Get()) {
                unlock->Unlock();
            }
        }));
    }
}

void UnlockFishingSpotUIBehaviour::Set(FishingSpotBehaviour& spotData, UnlockAction onUnlock) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        // Has to come first, because the header and the rows used below exist only after the
        // window's initialization, and Set may be called before the window was ever shown.
        window->CheckIsInitialized();
    }
    if (engine::Text* text = headerText.Get()) {
        // A spot the configuration has not named yet goes by its map object's name.
        std::string nameId = spotData.info.name_id;
        if (nameId.empty()) {
            if (const BaseMapObjectBehaviour* base = spotData.baseMapObjectBehaviour.Get()) {
                nameId = base->name_id();
            }
        }
        BuiltInLook::SetText(text, LocalizationManager::GetTextByNameId(nameId));
    }
    // A copy, so the requirement shown, checked and finally taken stays the same even if the
    // spot's record changes while the window is open.
    m_Items = spotData.info.unlock.items;
    m_Spot = &spotData;
    const engine::Ref<UnlockFishingSpotUIBehaviour> self(this);
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        ItemProgressElementUIBehaviour* row = m_Elements[i].Get();
        if (row == nullptr) {
            continue;
        }
        // Rows beyond the requirement are emptied, which also clears what an earlier spot left
        // there. With two items and three rows, the third gets nullopt.
        row->SetItem(i < m_Items.size() ? std::optional(m_Items[i]) : std::nullopt);
        ShowRowPurchase(*row);
        // Both callbacks are replaced on every Set. A purchase refreshes the whole window, while a
        // failed one closes it through OnTryToBuyItems.
        row->OnBuy = [self] {
            if (UnlockFishingSpotUIBehaviour* unlock = self.Get()) {
                unlock->OnCheckItems();
            }
        };
        row->OnFailedBuy = [self](const std::string& price) {
            if (UnlockFishingSpotUIBehaviour* unlock = self.Get()) {
                unlock->OnTryToBuyItems(price);
            }
        };
    }
    // Run after all rows have their items, since the total on the button is summed from the rows.
    OnCheckItems();
    OnUnlock = std::move(onUnlock);
    isActive = true;
    if (engine::RectTransform* panel = m_PanelRectTransform.Get()) {
        // Arranges the rows at once, so they are in place for the new content without waiting for
        // a later layout pass.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    }
}

// Adds up the rubies the rows still ask for, either from rows holding an item or from all of them.
// Rows that no longer exist are skipped.
std::int32_t UnlockFishingSpotUIBehaviour::RowsRubies(bool onlyRowsWithItems) const {
    std::int64_t total = 0;
    for (const auto& element : m_Elements) {
        const ItemProgressElementUIBehaviour* row = element.Get();
        if (row == nullptr || (onlyRowsWithItems && !row->item())) {
            continue;
        }
        total += row->needRubies();
    }
    // The sum is kept in 64 bits and clamped at the end. Two rows of 2,000,000,000 make
    // 4,000,000,000, which becomes 2,147,483,647; a wrapped negative number would pass the "less
    // than 1" test in Unlock as if nothing were owed.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void UnlockFishingSpotUIBehaviour::OnCheckItems() {
    // A row tells of its purchase before it looks at the wallet again, so
    // every row is brought up to date first.
    for (const auto& element : m_Elements) {
        if (ItemProgressElementUIBehaviour* row = element.Get(); row != nullptr && row->item()) {
            // Copied first, so that SetItem does not read the very value it is replacing. Setting
            // the same item again is what makes the row count anew.
            const std::optional<MainManager::Item> same = row->item();
            row->SetItem(same);
            ShowRowPurchase(*row);
        }
    }
    m_RubyCount = RowsRubies(true);
    if (engine::Text* text = rubyText.Get()) {
        BuiltInLook::SetText(text, std::to_string(m_RubyCount));
    }
    // At zero both the number and the ruby icon disappear. Rows asking for 5 and 0 rubies show "5"
    // with the icon; once the first is bought, only the caption is left.
    BuiltInLook::SetShown(rubyText.Get(), m_RubyCount > 0);
    BuiltInLook::SetShown(rubyImage.Get(), m_RubyCount > 0);
    UpdateCompleteButton();
}

// Affects the look alone. Unlock does its own check on a press, so the colour set here does not
// decide whether the spot opens.
void UnlockFishingSpotUIBehaviour::UpdateCompleteButton() {
    engine::Button* button = unlockButton.Get();
    auto* look = button != nullptr ? dynamic_cast<TargetUIBehaviour*>(button->targetGraphic()) : nullptr;
    if (look != nullptr) {
        // An item without a ruby price costs nothing here yet is still
        // missing: the button shows ready only once every item is held.
        const bool ready = m_RubyCount <= 0 && ProfileManager::NeedItems(m_Items).empty();
        look->SetState(ready ? TargetUIBehaviour::State::Selected : TargetUIBehaviour::State::Normal);
    }
}

void UnlockFishingSpotUIBehaviour::OnTryToBuyItems(const std::string& /*price*/) {
    // Set ahead of Hide so that the flag is already true when hiding begins; the other paths that
    // set it keep the same order.
    MainManager::block_curtain_hide = true;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
    // The unlock callback is dropped and the window made inactive, so a press that still arrives
    // during the hiding does nothing. Set has to run again before the spot can be unlocked from
    // here.
    OnUnlock = nullptr;
    isActive = false;
}

void UnlockFishingSpotUIBehaviour::Close() {
    // Closing may be asked for while the window is already on its way out; Hide is then not
    // repeated, but the state below is cleared all the same. The callback is dropped without being
    // called.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && !window->isHiding()) {
        window->Hide();
    }
    OnUnlock = nullptr;
    isActive = false;
}

void UnlockFishingSpotUIBehaviour::Unlock() {
    // After a successful unlock isActive is false, so another press during the hiding cannot take
    // the items a second time.
    if (!isActive) {
        return;
    }
    // Counted afresh over every row, whether or not it holds an item, and not taken from the total
    // that OnCheckItems last displayed.
    m_RubyCount = RowsRubies(false);
    // Items past the rows are not shown, so the wallet is asked too: a
    // requirement the player cannot meet never unlocks for nothing.
    const std::vector<MainManager::Item> missing = ProfileManager::NeedItems(m_Items);
    // Both tests must pass. Rows totalling 12 rubies lead to the purchase window, and so does a
    // total of 0 when an item without a ruby price is still missing.
    if (m_RubyCount < 1 && missing.empty()) {
        // The items are taken before the callback runs, so the callback already sees the wallet
        // after payment.
        ProfileManager::TakeItems(m_Items);
        // Kept: the callback may fill the window again.
        const UnlockAction unlocked = OnUnlock;
        if (unlocked) {
            unlocked(false);
        }
        isActive = false;
        if (BaseUIBehaviour* window = baseUI.Get()) {
            window->Hide();
        }
        return;
    }
    UIManager* ui = UIManager::Singleton();
    BuyResourcesUIBehaviour* buy = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr;
    FishingSpotBehaviour* spot = m_Spot.Get();
    // Without the purchase window or the spot there is nowhere to go. Nothing has been taken, and
    // the window stays open and active, so the button can be pressed again.
    if (buy == nullptr || spot == nullptr) {
        return;
    }
    const engine::Ref<UnlockFishingSpotUIBehaviour> self(this);
    const engine::Ref<FishingSpotBehaviour> spotRef(spot);
    // Held by the way back itself, since the OnUnlock member may be cleared or replaced before the
    // purchase window reports.
    const UnlockAction onUnlock = OnUnlock;
    // Bought or not, the player comes back to this window for the same spot.
    const auto back = [self, spotRef, onUnlock] {
        MainManager::block_curtain_hide = true;
        UnlockFishingSpotUIBehaviour* unlock = self.Get();
        FishingSpotBehaviour* same = spotRef.Get();
        if (unlock == nullptr || same == nullptr) {
            return;
        }
        // Filling the window anew reads the wallet again, so items bought meanwhile count, and it
        // sets isActive back to true. It comes before Show so that the window appears with current
        // content.
        unlock->Set(*same, onUnlock);
        if (UIManager* registry = UIManager::Singleton(); registry != nullptr && unlock->baseUI) {
            registry->Show(unlock->baseUI->gameObject().name());
        }
    };
    // Only the missing part is offered, not the whole requirement. The same callback is passed
    // twice, once for each outcome.
    buy->Set(LocalizationManager::GetText("FISHING_SPOT_BUY_MATERIALS_WINDOW_TITLE"),
             LocalizationManager::GetText("FISHING_SPOT_BUY_MATERIALS_WINDOW_DESC"), missing, back, back, false,
             "FISHING_SPOT_BUY_MATERIALS_WINDOW_BUY_BUTTON", true);
    buy->Open();
    MainManager::block_curtain_hide = true;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
    // Inactive while the purchase window is up; OnUnlock is kept, unlike in Close, and the way
    // back passes its own copy to Set.
    isActive = false;
}
