/*
 * Shows the items an upgrade costs, one per widget, and decides what the upgrade button leads to.
 * Set hands the items to the widgets, keeps both callbacks and counts the rubies still needed; a
 * purchase in a widget counts them again, and a total below one animates the button. A click asks
 * ProfileManager what is missing: with nothing missing the window hides and OnUpgrade gets false,
 * otherwise the buy window takes over and either calls OnUpgrade with true or brings this window
 * back. The widgets are collected in Initialize, so Set needs that to have run.
 */
#include "src/farm/storage/StorageUpgradeUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StorageWindowLook.h"
#include "src/features/quests/PerkManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Vector2;

// The distance between the centres of neighbouring items; with items 190 wide it leaves a gap of
// 30.
constexpr float kElementPitch = 220.0f;
constexpr Vector2 kElementSize{190.0f, 260.0f};
// Added to the row's width to get the panel's. Three items need 660 + 200 = 860, which the minimum
// of 900 still covers.
constexpr float kPanelMargin = 200.0f;
constexpr float kPanelMinWidth = 900.0f;

}  // namespace

void StorageUpgradeUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A button that is already set stands for the whole look, so nothing is built over it.
    if (!button) {
        BuildLook(window);
    }
}

void StorageUpgradeUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = StorageWindowLook::Panel(parent, "Panel", {0.0f, 0.0f}, {kPanelMinWidth, 720.0f});
    // This rect and the row's are kept because the show handler resizes both.
    m_MainRectTransform = engine::RectTransform::Of(panel);
    headerText = BuiltInLook::AddText(panel, "Header", {0.0f, 300.0f}, {800.0f, 80.0f}, 56, StorageWindowLook::kTitleInk);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, 215.0f}, {800.0f, 80.0f}, 34, StorageWindowLook::kInk);
    engine::GameObject* row = panel.CreateChild("Items");
    BuiltInLook::Place(*row, {0.0f, 20.0f}, {kElementPitch * kElements, kElementSize.y});
    m_PanelRectTransform = engine::RectTransform::Of(*row);
    for (int i = 0; i < kElements; ++i) {
        engine::GameObject* elementObject = row->CreateChild("Item" + std::to_string(i));
        // The items start at -220, 0 and 220; the show handler places them again by how many are
        // visible.
        BuiltInLook::Place(*elementObject, {(static_cast<float>(i) - 1.0f) * kElementPitch, 0.0f}, kElementSize);
        auto* widget = elementObject->AddComponent<ItemProgressElementUIBehaviour>();
        widget->itemBackground =
            StorageWindowLook::Image(*elementObject, "Background", {0.0f, 40.0f}, {150.0f, 150.0f}, StorageWindowLook::kPanel);
        widget->itemImage = StorageWindowLook::Image(*elementObject, "Icon", {0.0f, 40.0f}, {130.0f, 130.0f}, {1, 1, 1, 1});
        // Held, the icon names the item in the tooltip.
        widget->itemTargetUIBehaviour = BuiltInLook::HoldableIcon(*widget->itemImage);
        widget->itemButton = widget->itemTargetUIBehaviour->gameObject().GetComponent<engine::Button>();
        widget->countText =
            BuiltInLook::AddText(*elementObject, "Count", {0.0f, -55.0f}, {180.0f, 44.0f}, 34, StorageWindowLook::kInk);
        engine::Image* mark =
            StorageWindowLook::Image(*elementObject, "Mark", {60.0f, 100.0f}, {36.0f, 36.0f}, StorageWindowLook::kGreen);
        widget->markGameObject = &mark->gameObject();
        // The two-tap buy control of what is missing.
        engine::Button* buy = StorageWindowLook::Button(*elementObject, "BuyButton", {0.0f, -110.0f}, {170.0f, 56.0f},
                                                        StorageWindowLook::kGreen);
        // The approve component sits on the buy button's own object. The widget keeps a reference
        // to it, through which the hide handler resets it.
        auto* approve = buy->gameObject().AddComponent<RubyApproveBehaviour>();
        approve->button = buy;
        // The price is moved 15 to the left to make room for the ruby: it spans -75 to 45, and the
        // icon takes 45 to 75.
        widget->buyText = BuiltInLook::AddText(buy->gameObject(), "Price", {-15.0f, 0.0f}, {120.0f, 50.0f}, 30,
                                               {1.0f, 1.0f, 1.0f, 1.0f});
        StorageWindowLook::Image(buy->gameObject(), "Ruby", {60.0f, 0.0f}, {30.0f, 30.0f}, {0.86f, 0.16f, 0.30f, 1.0f});
        widget->rubyApproveBehaviour = approve;
    }
    increaseCapacityButtonText =
        BuiltInLook::AddText(panel, "Capacity", {0.0f, -170.0f}, {800.0f, 60.0f}, 38, StorageWindowLook::kInk);
    engine::Button* upgrade =
        StorageWindowLook::Button(panel, "UpgradeButton", {0.0f, -270.0f}, {380.0f, 100.0f}, StorageWindowLook::kGreen);
    button = upgrade;
    BuiltInLook::AddText(upgrade->gameObject(), "Caption", {0.0f, 0.0f}, {360.0f, 90.0f}, 38, {1, 1, 1, 1})
        ->SetText(LocalizationManager::GetText("INVENTORY_UPGRADE_WINDOW_UPGRADE_BUTTON"));
    buttonAnimation = upgrade->gameObject().AddComponent<engine::Animation>();
    // The clip loops, so it runs until UpdateCompleteButton stops it.
    buttonAnimation->AddClip(kButtonAnimation, 1.0f, engine::Animation::WrapMode::Loop);
    window.UpdateVisuals();
}

void StorageUpgradeUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // Subscribing a second time would make one click run the upgrade twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!button) {
        BuildLook(window);
    }
    // The widgets are taken in the order of the row's children, and Set pairs them with the items
    // by that order. Children without the widget are passed over.
    m_Elements.clear();
    if (engine::RectTransform* row = m_PanelRectTransform.Get()) {
        for (engine::GameObject* child : row->gameObject().children()) {
            if (auto* widget = child->GetComponent<ItemProgressElementUIBehaviour>()) {
                m_Elements.emplace_back(widget);
            }
        }
    }
    const engine::Ref<StorageUpgradeUIBehaviour> self(this);
    // The layout is worked out on each show, from the widgets that are active at that moment.
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        StorageUpgradeUIBehaviour* w = self.Get();
        if (w == nullptr) {
            return;
        }
        // The row of shown items, centred, and the window as wide as it.
        int shown = 0;
        for (const auto& element : w->m_Elements) {
            shown += element && element->gameObject().activeSelf() ? 1 : 0;
        }
        int at = 0;
        for (const auto& element : w->m_Elements) {
            if (element && element->gameObject().activeSelf()) {
                // Positions are centred on 0: two shown items land at -110 and 110, three at -220,
                // 0 and 220. Inactive widgets take no place, since only shown ones advance the
                // index.
                const float x = (static_cast<float>(at++) - static_cast<float>(shown - 1) * 0.5f) * kElementPitch;
                engine::RectTransform::Of(element->gameObject())->SetAnchoredPosition({x, 0.0f});
            }
        }
        // With nothing shown the row still keeps the width of one item.
        const float rowWidth = kElementPitch * static_cast<float>(std::max(shown, 1));
        if (engine::RectTransform* row = w->m_PanelRectTransform.Get()) {
            row->SetSizeDelta({rowWidth, row->sizeDelta().y});
        }
        if (engine::RectTransform* main = w->m_MainRectTransform.Get()) {
            main->SetSizeDelta({std::max(kPanelMinWidth, rowWidth + kPanelMargin), main->sizeDelta().y});
        }
        // A return from the buy window shows this window without calling Set, so the stored text
        // is written again here.
        StorageWindowLook::SetText(w->descriptionText.Get(), w->description);
    }));
    // A two-tap purchase that was begun but not confirmed must not carry over to the next show.
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (StorageUpgradeUIBehaviour* w = self.Get()) {
            for (const auto& element : w->m_Elements) {
                if (element && element->rubyApproveBehaviour) {
                    element->rubyApproveBehaviour->ResetState();
                }
            }
        }
    }));
    // Only the back button runs OnBack. Hiding the window in another way does not, which matters
    // when the buy window takes over.
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (StorageUpgradeUIBehaviour* w = self.Get()) {
                // The action is copied because Forget clears the field. Forgetting before the call
                // also lets the action call Set again without losing the new callbacks.
                const std::function<void()> action = w->OnBack;
                w->Forget();
                if (action) {
                    action();
                }
            }
        }));
    }
    if (engine::Button* upgrade = button.Get()) {
        m_Subscriptions.push_back(upgrade->onClick().Subscribe([self] {
            if (StorageUpgradeUIBehaviour* w = self.Get()) {
                w->OnUpgradeClick();
            }
        }));
    }
}

void StorageUpgradeUIBehaviour::Set(const std::string& storageNameId, const std::string& description_,
                                    const std::vector<MainManager::Item>& items, int nextCapacity_,
                                    std::function<void(bool)> OnUpgrade_, std::function<void()> OnBack_) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    // m_Elements is filled by Initialize; without it the loop below would have no widgets to give
    // the items to.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    StorageWindowLook::SetText(headerText.Get(), LocalizationManager::GetText(storageNameId));
    description = description_;
    nextCapacity = nextCapacity_;
    StorageWindowLook::SetText(descriptionText.Get(), description);
    const engine::Ref<StorageUpgradeUIBehaviour> self(this);
    // The loop goes over the widgets, not the items. Spare widgets are given an empty item, and
    // items beyond the last widget get none, though m_Items keeps the full list for the check on
    // click.
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        ItemProgressElementUIBehaviour* widget = m_Elements[i].Get();
        if (widget == nullptr) {
            continue;
        }
        widget->SetItem(i < items.size() ? std::optional<MainManager::Item>(items[i]) : std::nullopt);
        widget->OnFailedBuy = [self](const std::string&) {
            if (StorageUpgradeUIBehaviour* w = self.Get()) {
                w->OnTryToBuyItems();
            }
        };
        // A purchase changes what is still needed, so the total and the button's animation are
        // worked out again.
        widget->OnBuy = [self] {
            if (StorageUpgradeUIBehaviour* w = self.Get()) {
                w->OnCheckItems();
            }
        };
    }
    // The text promises the capacity with the storage perk, rounded down: a multiplier of 1.5 and
    // a next capacity of 75 give 112.5, shown as 112. nextCapacity itself stays unscaled.
    const int promised =
        static_cast<int>(std::floor(PerkManager::GetStorageMultiplier(storageNameId) * static_cast<float>(nextCapacity)));
    StorageWindowLook::SetText(increaseCapacityButtonText.Get(),
                      LocalizationManager::GetText("INVENTORY_UPGRADE_WINDOW_DESC_2", std::to_string(promised)));
    OnUpgrade = std::move(OnUpgrade_);
    OnBack = std::move(OnBack_);
    m_Items = items;
    m_StorageNameId = storageNameId;
    isActive = true;
    // Counting comes last because it reads the needs from the widgets, which must hold their new
    // items by then.
    OnCheckItems();
}

// Counts from zero each time, so it can be called as often as needed. Needs of 4, 0 and 3 rubies
// give 7; hidden widgets are left out, as they may belong to no item.
void StorageUpgradeUIBehaviour::OnCheckItems() {
    m_RubyCount = 0;
    for (const auto& element : m_Elements) {
        if (const ItemProgressElementUIBehaviour* widget = element.Get();
            widget != nullptr && widget->gameObject().activeSelf()) {
            m_RubyCount += widget->needRubies();
        }
    }
    UpdateCompleteButton();
}

void StorageUpgradeUIBehaviour::UpdateCompleteButton() {
    engine::Animation* animation = buttonAnimation.Get();
    if (animation == nullptr) {
        return;
    }
    // Nothing is left to buy, so the button draws attention to itself. The check keeps a repeated
    // count from starting the clip over.
    if (m_RubyCount < 1) {
        if (!animation->IsPlaying(kButtonAnimation)) {
            animation->Play(kButtonAnimation);
        }
        return;
    }
    // A clip can be stopped in the middle of a movement, so the button's scale is put back to
    // normal by hand.
    animation->Stop();
    engine::Transform::Of(animation->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
}

bool StorageUpgradeUIBehaviour::isAnimated() const {
    const engine::Animation* animation = buttonAnimation.Get();
    return animation != nullptr && animation->isPlaying();
}

// Runs when a purchase in one of the widgets fails. The flag is raised before Hide so that
// whatever reacts to the hide already sees it. The callbacks are dropped uncalled: neither
// OnUpgrade nor OnBack runs on this path.
void StorageUpgradeUIBehaviour::OnTryToBuyItems() {
    MainManager::block_curtain_hide = true;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
    Forget();
}

// Drops the callbacks without calling them. A caller that still needs one has to copy it first.
// The items, the storage name and the texts stay.
void StorageUpgradeUIBehaviour::Forget() {
    OnUpgrade = nullptr;
    OnBack = nullptr;
    isActive = false;
}

void StorageUpgradeUIBehaviour::OnUpgradeClick() {
    OnCheckItems();
    BaseUIBehaviour* window = baseUI.Get();
    // The decision rests on the profile and the full item list, not on m_RubyCount, which only
    // drives the animation.
    const std::vector<MainManager::Item> missing = ProfileManager::NeedItems(m_Items);
    if (missing.empty()) {
        // Copied before Forget empties the field. The window is hidden and forgotten before the
        // call, so the action may call Set on it again and keep what it sets.
        const std::function<void(bool)> upgrade = OnUpgrade;
        if (window != nullptr) {
            window->Hide();
        }
        Forget();
        if (upgrade) {
            upgrade(false);
        }
        return;
    }
    UIManager* ui = UIManager::Singleton();
    BuyResourcesUIBehaviour* buy = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr;
    // The buy window is in charge from here. The callbacks are not forgotten, because cancelling
    // there comes back to this window.
    isActive = false;
    if (buy == nullptr) {
        return;
    }
    const std::string storageName = LocalizationManager::GetText(m_StorageNameId);
    // The text depends on the number of entries, not on amounts: one item short by five units
    // still gets the first text.
    const char* descriptionKey =
        missing.size() == 1 ? "INVENTORY_BUY_AND_UPGRADE_WINDOW_DESC_1" : "INVENTORY_BUY_AND_UPGRADE_WINDOW_DESC";
    const engine::Ref<StorageUpgradeUIBehaviour> self(this);
    // Held by the handler itself, so a confirmed purchase still leads to the upgrade when this
    // component is gone or has forgotten its callbacks.
    const std::function<void(bool)> upgrade = OnUpgrade;
    buy->Set(LocalizationManager::GetText("INVENTORY_BUY_AND_UPGRADE_WINDOW_TITLE", storageName),
             LocalizationManager::GetText(descriptionKey, storageName), missing,
             [self, upgrade] {
                 if (StorageUpgradeUIBehaviour* w = self.Get()) {
                     w->Forget();
                 }
                 if (upgrade) {
                     upgrade(true);
                 }
             },
             [self] {
                 // The window is shown again by its object's name, without Set. Its items and
                 // callbacks are still in place on this path, so the upgrade and back buttons work
                 // as before.
                 MainManager::block_curtain_hide = true;
                 if (StorageUpgradeUIBehaviour* w = self.Get()) {
                     UIManager* registry = UIManager::Singleton();
                     if (registry != nullptr && w->baseUI) {
                         registry->Show(w->baseUI->gameObject().name());
                     }
                     w->isActive = true;
                 }
             },
             true, "INVENTORY_BUY_AND_UPGRADE_WINDOW_BUY_BUTTON", false);
    buy->Open();
    // Raised just before Hide, as in OnTryToBuyItems, and after the buy window has opened.
    MainManager::block_curtain_hide = true;
    if (window != nullptr) {
        window->Hide();
    }
}
