/*
 * Fills a window with received items and runs its closing sequence. Initialize builds a default
 * layout when no text is bound, collects the item elements and prepares the window with
 * placeholders; Set then writes the real content, re-arms the closing and shows the window.
 * OnBackPressed runs the caller's callback, sends the icons to the HUD and hides the window at
 * once or after a delay, depending on the registry slot it holds. m_Elements and m_ElementItems
 * are parallel lists, and isOnHide lets one close through per Set.
 */
#include "src/ui/ReceivedUIBehaviour.h"

#include <utility>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/core/MainManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/MessageDialogLook.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Waits out the delay, then hides the window only if the flag is still up; Set lowers it, so a
// window filled within those seconds stays on screen. The reference is looked up after the wait
// because the window may have been destroyed meanwhile.
engine::Routine HideAfterInit(engine::Ref<ReceivedUIBehaviour> self, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    ReceivedUIBehaviour* window = self.Get();
    if (window != nullptr && window->isNeedHideAfterInit) {
        window->isNeedHideAfterInit = false;
        if (BaseUIBehaviour* base = window->baseUI.Get()) {
            base->HideAfterPrepare();
        }
    }
}

// The delayed steps of a close run on the application's root, so that they
// complete even when the window's own object is switched off meanwhile.
void RunLater(std::function<void()> action, float seconds, engine::Component& fallback) {
    engine::Component* host = MainManager::Singleton();
    if (host == nullptr) {
        host = UIManager::Singleton();
    }
    if (host == nullptr) {
        host = &fallback;
    }
    host->StartRoutine(MainManager::DelayedInvoke(std::move(action), seconds));
}

}  // namespace

void ReceivedUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

// Creates the elements as children of the window, so it has to run before Initialize searches the
// children and subscribes to the back button.
void ReceivedUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    constexpr float kWidth = MessageDialogLook::kPanelWidth;
    constexpr float kHeight = MessageDialogLook::kPanelHeight;
    engine::GameObject* panelObject = parent.CreateChild("Panel");
    BuiltInLook::Place(*panelObject, {0.0f, 0.0f}, {kWidth, kHeight});
    auto* panel = panelObject->AddComponent<engine::Image>();
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/window_background", ".png")) {
        panel->SetSprite(sprite);
        panel->SetType(engine::Image::Type::Sliced);
    } else {
        panel->SetColor({0.98f, 0.92f, 0.78f, 1.0f});
    }
    headerText = BuiltInLook::AddText(*panelObject, "Header", {0.0f, kHeight * 0.5f - 80.0f},
                                      {kWidth - 160.0f, 100.0f}, 64, {0.45f, 0.24f, 0.08f, 1.0f});
    engine::GameObject* picture = panelObject->CreateChild("Picture");
    BuiltInLook::Place(*picture, {0.0f, 130.0f}, {220.0f, 160.0f});
    image = picture->AddComponent<engine::RawImage>();
    picture->SetActive(false);
    descriptionText = BuiltInLook::AddText(*panelObject, "Description", {0.0f, 10.0f},
                                           {kWidth - 200.0f, 90.0f}, 40, {0.30f, 0.19f, 0.09f, 1.0f});
    engine::GameObject* row = panelObject->CreateChild("Items");
    BuiltInLook::Place(*row, {0.0f, -110.0f}, {kWidth - 120.0f, 140.0f});
    constexpr float kStep = 170.0f;
    for (int i = 0; i < kLookElements; ++i) {
        engine::GameObject* element = row->CreateChild("Item" + std::to_string(i));
        // Centres the row on x = 0: with six elements and a step of 170, the first sits at (0 -
        // 2.5) * 170 = -425 and the last at 425, leaving 30 between the 140-wide boxes.
        BuiltInLook::Place(*element, {(static_cast<float>(i) - (kLookElements - 1) * 0.5f) * kStep, 0.0f},
                           {140.0f, 140.0f});
        auto* widget = element->AddComponent<ItemCountElementUIBehaviour>();
        // Each element shows the item's icon with its count under it.
        widget->itemImage = BuiltInLook::Image(*element, "Icon", {0.0f, 15.0f}, {110.0f, 110.0f}, {1, 1, 1, 1});
        // Held, the icon names the item in the tooltip.
        widget->itemTargetUIBehaviour = BuiltInLook::HoldableIcon(*widget->itemImage);
        widget->itemButton = widget->itemTargetUIBehaviour->gameObject().GetComponent<engine::Button>();
        widget->countText = BuiltInLook::AddText(*element, "Count", {0.0f, -60.0f}, {160.0f, 44.0f}, 36,
                                                 {0.30f, 0.19f, 0.09f, 1.0f});
    }
    // The take button is the window's back button: the back key and a tap
    // on the curtain close the window the same way.
    engine::GameObject* take = panelObject->CreateChild("TakeButton");
    BuiltInLook::Place(*take, {0.0f, -kHeight * 0.5f + 90.0f},
                       {MessageDialogLook::kButtonWidth, MessageDialogLook::kButtonHeight});
    auto* takeImage = take->AddComponent<engine::Image>();
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/button_green", ".png")) {
        takeImage->SetSprite(sprite);
        takeImage->SetType(engine::Image::Type::Sliced);
    } else {
        takeImage->SetColor({0.40f, 0.74f, 0.24f, 1.0f});
    }
    auto* button = take->AddComponent<engine::Button>();
    buttonText = BuiltInLook::AddText(*take, "Label", {0.0f, 2.0f},
                                      {MessageDialogLook::kButtonWidth - 24.0f, 90.0f}, 44, {1, 1, 1, 1});
    // The previous back button is switched off, since Initialize subscribes only to the button
    // stored in backButton.
    if (engine::Button* old = window.backButton.Get()) {
        old->gameObject().SetActive(false);
    }
    window.backButton = button;
    window.UpdateVisuals();
}

void ReceivedUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!headerText && !descriptionText && !buttonText) {
        BuildLook(window);
    }
    const engine::Ref<ReceivedUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        // The handler holds a reference that it checks, not a bare pointer, so a click arriving
        // after the component is gone does nothing.
        m_Subscriptions.push_back(back->onClick().Subscribe([self]() {
            if (self) {
                self->OnBackPressed();
            }
        }));
    }
    m_Elements.clear();
    for (ItemCountElementUIBehaviour* element :
         window.gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_Elements.emplace_back(element);
    }
    // Kept the same length as m_Elements, since OnBackPressed reads both with one index.
    m_ElementItems.assign(m_Elements.size(), std::nullopt);
    const MainManager::Item placeholders[] = {{"ruby", 0}, {"coins", 0}, {"material_fertilizer", 0}};
    // With six elements, the first three take the zero-count placeholders and the other three get
    // nullopt, which switches them off.
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        GiveElement(i, i < std::size(placeholders) ? std::optional<MainManager::Item>(placeholders[i]) : std::nullopt);
    }
    isNeedHideAfterInit = true;
    window.PrepareShow();
    StartRoutine(HideAfterInit(self, kHideAfterInitDelay));
}

// Records the item in its slot first, even if the element itself is gone, then updates the view.
// The plus flag is written before SetItem so that it is current when the item is applied.
void ReceivedUIBehaviour::GiveElement(std::size_t index, const std::optional<MainManager::Item>& item) {
    if (index >= m_Elements.size()) {
        return;
    }
    m_ElementItems[index] = item;
    if (ItemCountElementUIBehaviour* element = m_Elements[index].Get()) {
        element->plusses = m_Plusses;
        if (item) {
            element->SetItem(*item);
        }
        // An element without an item is left out of the row.
        element->gameObject().SetActive(item.has_value());
    }
}

void ReceivedUIBehaviour::Set(const std::vector<MainManager::Item>& items, const std::string& header,
                              const std::string& description, const std::string& button,
                              const engine::RawImage* rawImage, bool plusses, std::function<void()> OnBack_,
                              RateTheGameUIBehaviour::TriggerType trigger) {
    BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr) {
        window->CheckIsInitialized();
    }
    TextUtil::SetText(headerText.Get(), header);
    TextUtil::SetText(descriptionText.Get(), description);
    TextUtil::SetText(buttonText.Get(), button);
    m_Plusses = plusses;
    // Goes over the elements, not the items: two items leave four of six elements switched off,
    // and with eight items the last two are not shown.
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        GiveElement(i, i < items.size() ? std::optional<MainManager::Item>(items[i]) : std::nullopt);
    }
    if (engine::RawImage* picture = image.Get()) {
        // A source without a texture counts as no picture; the old texture may stay set, but its
        // object is switched off.
        const bool shown = rawImage != nullptr && rawImage->texture() != nullptr;
        if (shown) {
            picture->SetTexture(rawImage->texture());
            picture->SetUvRect(rawImage->uvRect());
        }
        picture->gameObject().SetActive(shown);
    }
    OnBack = std::move(OnBack_);
    triggerType = trigger;
    // Cancels the pending start-up hide before the window goes up; otherwise HideAfterInit could
    // close it while the player is reading.
    isNeedHideAfterInit = false;
    isOnHide = false;
    if (window == nullptr) {
        return;
    }
    // The exchange window skips the UI manager's Show and is shown directly; any other window is
    // requested by its object's name, and nothing is shown if there is no manager.
    if (IsRegistryWindow(true)) {
        window->Show();
    } else if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
}

// Without a UI manager the result is false for both slots, so a close then takes the plain delayed
// hide.
bool ReceivedUIBehaviour::IsRegistryWindow(bool exchange) const {
    const UIManager* ui = UIManager::Singleton();
    const ReceivedUIBehaviour* registered = ui == nullptr ? nullptr : (exchange ? ui->exchangeUI : ui->rewardUI).Get();
    return registered == this;
}

void ReceivedUIBehaviour::OnBackPressed() {
    if (isOnHide) {
        return;
    }
    isOnHide = true;
    const bool isExchange = IsRegistryWindow(true);
    BaseUIBehaviour* window = baseUI.Get();
    if (isExchange && window != nullptr) {
        window->Hide();
    }
    // Noted before the call, because the callback may refill this window and replace OnBack.
    const bool hadOnBack = static_cast<bool>(OnBack);
    // Runs a copy, so that a callback which calls Set does not destroy the function object while
    // it is executing.
    if (std::function<void()> back = OnBack) {
        back();
    }
    UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
        for (std::size_t i = 0; i < m_Elements.size(); ++i) {
            const std::optional<MainManager::Item>& item = m_ElementItems[i];
            ItemCountElementUIBehaviour* element = m_Elements[i].Get();
            if (!item || item->name_id.empty() || element == nullptr) {
                continue;
            }
            // Only top-panel items pass their amount to the flight; for the rest the count is 0,
            // though the icon still flies.
            const int count = MainManager::IsTopPanelItem(item->name_id) ? item->itemCount() : 0;
            hud->InstateMovingWithSize(
                HudUIBehaviour::Icon(item->name_id, engine::RectTransform::Of(element->gameObject())), count, true,
                false, true, kFlightSpreadSize, false, {});
        }
    }
    const engine::Ref<BaseUIBehaviour> closes(window);
    if (IsRegistryWindow(false) && !hadOnBack && !RateTheGameUIBehaviour::isShown) {
        // Copied now, since another Set during the delay would overwrite triggerType.
        const RateTheGameUIBehaviour::TriggerType trigger = triggerType;
        // The tutorials wait for the flight; the hold goes with the call, run
        // or dropped with this window.
        RunLater(
            [closes, trigger, hold = TutorialManager::RaisePauseLock()]() mutable {
                if (BaseUIBehaviour* w = closes.Get()) {
                    w->Hide();
                }
                RateTheGameUIBehaviour::CheckToShow(trigger);
                // Let go last, so the tutorials stay held while CheckToShow runs.
                hold.reset();
            },
            kRateTheGameDelay, *this);
    } else if (!isExchange) {
        RunLater(
            [closes]() {
                if (BaseUIBehaviour* w = closes.Get()) {
                    w->Hide();
                }
            },
            kHideDelay, *this);
    }
}
