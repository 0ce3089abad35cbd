/*
 * Prices a requirement against what the player holds and carries the unlock through. Set turns the
 * level and the items into rows, reads from each row's element what is missing, and leaves the
 * total in m_RubyCount and the bought items in m_BuyItems. OnShow, the one-tap condition and
 * Unlock read those results, so Set has to run before the window is shown. Initialize comes
 * earlier still: it gathers the elements Set fills and binds the window's events. Unlock and
 * OnBackButton both hide the window, and OnHide then drops the land zone's selection.
 */
#include "src/farm/map/UnlockUIBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

// The text takes no raycasts, so the captions laid over the unlock button do not catch its taps.
engine::Text* AddText(engine::GameObject& parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                      int fontSize) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, size);
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(BuiltInLook::kInk);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

void UnlockUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // Initialize repeats this test; whichever runs first builds the look and sets both references,
    // so the other builds nothing. A scene that sets only one of the two has its other references
    // replaced by the built ones.
    if (!rubyApproveBehaviour || !nameText) {
        BuildLook(window);
    }
}

// The built-in look, what the scene's author gives the window: a parchment
// panel with the title, the description, a row of requirement elements and
// the unlock button with its ruby price.
void UnlockUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    // A window without a body child gets the panel directly under its own object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject* panelObject = parent.CreateChild("Panel");
    panel = BuiltInLook::Place(*panelObject, {0.f, 0.f}, {1200.f, 720.f});
    auto* background = panelObject->AddComponent<engine::Image>();
    background->SetColor(BuiltInLook::kParchment);
    nameText = AddText(*panelObject, "Name", {0.f, 300.f}, {1000.f, 80.f}, 56);
    descriptionText = AddText(*panelObject, "Description", {0.f, 200.f}, {1000.f, 100.f}, 40);
    engine::GameObject* centre = panelObject->CreateChild("CenterPanel");
    centerPanel = BuiltInLook::Place(*centre, {0.f, 0.f}, {1100.f, 260.f});
    for (int i = 0; i < kElementCount; ++i) {
        engine::GameObject* row = centre->CreateChild("Element" + std::to_string(i));
        // The four rows are centred: x runs -390, -130, 130, 390, and with a width of 220 they
        // span -500 to 500 inside the 1100 wide panel. Another kElementCount needs another start
        // value to stay centred.
        BuiltInLook::Place(*row, {-390.f + 260.f * static_cast<float>(i), 0.f}, {220.f, 240.f});
        auto* element = row->AddComponent<ItemProgressElementUIBehaviour>();
        engine::GameObject* icon = row->CreateChild("Icon");
        BuiltInLook::Place(*icon, {0.f, 30.f}, {150.f, 150.f});
        element->itemImage = icon->AddComponent<engine::Image>();
        element->countText = AddText(*row, "Count", {0.f, -90.f}, {220.f, 50.f}, 36);
    }
    descriptionText2 = AddText(*panelObject, "Description2", {0.f, -170.f}, {1000.f, 60.f}, 32);
    engine::GameObject* buttonObject = panelObject->CreateChild("UnlockButton");
    BuiltInLook::Place(*buttonObject, {0.f, -280.f}, {360.f, 110.f});
    buttonObject->AddComponent<engine::Image>()->SetColor(BuiltInLook::kGreen);
    auto* button = buttonObject->AddComponent<engine::Button>();
    // The button's look follows its state through a state graphic, and a
    // gentle pulse draws the eye to a free unlock.
    auto* look = buttonObject->CreateChild("StateGraphic")->AddComponent<TargetUIBehaviour>();
    BuiltInLook::Place(look->gameObject(), {0.f, 0.f}, {360.f, 110.f});
    button->SetTargetGraphic(look);
    auto* pulse = buttonObject->AddComponent<engine::Animation>();
    pulse->AddClip(kUnlockButtonClip, 1.f, engine::Animation::WrapMode::Loop);
    unlockButtonAnimation = pulse;
    auto* approve = buttonObject->AddComponent<RubyApproveBehaviour>();
    // unlockButton() reaches the button only through this reference; Set and OnShow depend on it.
    approve->button = button;
    rubyApproveBehaviour = approve;
    buttonText = AddText(*buttonObject, "Caption", {-40.f, 0.f}, {240.f, 90.f}, 40);
    buttonText2 = AddText(*buttonObject, "Price", {110.f, 0.f}, {100.f, 90.f}, 40);
    engine::GameObject* ruby = buttonObject->CreateChild("RubyIcon");
    BuiltInLook::Place(*ruby, {160.f, 0.f}, {60.f, 60.f});
    buttonIcon = ruby->AddComponent<engine::Image>();
    BuiltInLook::SetIcon(buttonIcon.Get(), "ruby");
}

void UnlockUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second pass would subscribe the handlers again, and one tap on the back button would then
    // call OnBack twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (!rubyApproveBehaviour || !nameText) {
        BuildLook(window);
    }
    // The handlers capture a Ref and test it on each call, so a call that finds no component does
    // nothing.
    const engine::Ref<UnlockUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (UnlockUIBehaviour* unlock = self.Get()) {
            unlock->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (UnlockUIBehaviour* unlock = self.Get()) {
            unlock->OnHide();
        }
    }));
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (UnlockUIBehaviour* unlock = self.Get()) {
                unlock->OnBackButton();
            }
        }));
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize(
            [self] {
                if (UnlockUIBehaviour* unlock = self.Get()) {
                    unlock->Unlock();
                }
            },
            // A free unlock takes one tap.
            [self] {
                // The count is read when the condition is asked, not when it is bound, so it
                // follows the latest Set.
                const UnlockUIBehaviour* unlock = self.Get();
                return unlock != nullptr && unlock->m_RubyCount == 0;
            });
    }
    // This has to come after BuildLook, whose elements are found here as well. Their order decides
    // which row of a requirement each one shows.
    m_Elements.clear();
    for (ItemProgressElementUIBehaviour* element :
         window.gameObject().GetComponentsInChildren<ItemProgressElementUIBehaviour>(true)) {
        m_Elements.emplace_back(element);
    }
}

void UnlockUIBehaviour::Set(const Info& requirement, UnlockAction onUnlock, BackAction onBack,
                            const std::string& header, const std::string& description, const std::string& button) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    if (engine::Text* text = nameText.Get()) {
        text->SetText(header);
    }
    if (engine::Text* text = buttonText.Get()) {
        text->SetText(button);
    }
    if (engine::Text* text = descriptionText.Get()) {
        text->SetText(description);
    }
    if (engine::Text* text = descriptionText2.Get()) {
        text->SetText(LocalizationManager::GetText("WINDOW_UNLOCK_SLOT_DESC_2"));
    }
    if (engine::RectTransform* centre = centerPanel.Get()) {
        engine::Vector2 position = centre->anchoredPosition();
        // Without a description the row of elements moves from 0 to the offset, 50 by default,
        // towards the space left free.
        position.y = description.empty() ? centerPanelDescriptionEmptyPoistionY : 0.f;
        centre->SetAnchoredPosition(position);
    }

    std::vector<MainManager::Item> rows;
    // The level takes the first row when one is required, and the items follow in their own order.
    if (requirement.lvl > 0) {
        rows.emplace_back("lvl", requirement.lvl);
    }
    rows.insert(rows.end(), requirement.items.begin(), requirement.items.end());

    m_RubyCount = 0;
    // An empty record differs from null here: with instant prices Unlock adds just what this list
    // holds, even nothing when only the level was paid for, and does not turn to NeedItems.
    m_BuyItems = requirement.instant ? std::make_shared<Info>() : nullptr;
    bool possible = true;
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        ItemProgressElementUIBehaviour* element = m_Elements[i].Get();
        if (element == nullptr) {
            continue;
        }
        // Elements past the last row are given no item, which clears what an earlier Set left in
        // them. A row that lacks nothing has no needItem and adds nothing to the price.
        element->SetItem(i < rows.size() ? std::optional(rows[i]) : std::nullopt);
        if (!element->needItem) {
            continue;
        }
        const std::string& missing = element->needItem->name_id;
        // An instant price is flat, charged in full however little is missing. With 10 required, 7
        // held and a price of 5, the count rises by 5 and all 10 go to m_BuyItems; Unlock then
        // adds 10, takes 10 and leaves the player his 7.
        if (requirement.instant) {
            const auto price = requirement.instant->find(missing);
            // One missing row without a price blocks the whole unlock, but the loop goes on
            // because the remaining elements still need their new rows.
            if (price == requirement.instant->end()) {
                possible = false;
                continue;
            }
            m_RubyCount += price->second;
            // A level can be paid for but is not an item, so it only adds to the price.
            if (missing != "lvl" && element->item()) {
                // The whole required count is bought: the player keeps what he had.
                m_BuyItems->items.push_back(*element->item());
            }
        } else if (element->hasNeedRubies()) {
            m_RubyCount += element->needRubies();
        } else {
            possible = false;
        }
    }

    if (engine::Button* unlock = unlockButton()) {
        unlock->SetInteractable(possible);
    }
    if (engine::Text* price = buttonText2.Get()) {
        price->SetText(std::to_string(m_RubyCount));
    }
    // An impossible unlock shows no price, since the count then covers only the rows that could be
    // priced.
    const bool priced = possible && m_RubyCount > 0;
    BuiltInLook::SetShown(buttonText2.Get(), priced);
    BuiltInLook::SetShown(buttonIcon.Get(), priced);

    // A copy is kept, so the caller's record may go away while the window is open.
    m_Requirement = std::make_shared<const Info>(requirement);
    OnUnlock = std::move(onUnlock);
    OnBack = std::move(onBack);
    m_Active = true;
}

// The answer comes from the active flag of the window's object, or of this component's own object
// when no window is bound; m_Active is not consulted.
bool UnlockUIBehaviour::isActive() const {
    const BaseUIBehaviour* window = baseUI.Get();
    return window != nullptr ? window->gameObject().activeSelf() : gameObject().activeSelf();
}

engine::Button* UnlockUIBehaviour::unlockButton() const {
    const RubyApproveBehaviour* approve = rubyApproveBehaviour.Get();
    return approve != nullptr ? approve->button.Get() : nullptr;
}

void UnlockUIBehaviour::Unlock() {
    // The items are copied because the callback below may call Set, which replaces m_Requirement.
    const std::vector<MainManager::Item> items = m_Requirement ? m_Requirement->items : std::vector<MainManager::Item>{};
    bool bought = false;
    if (m_RubyCount >= 1) {
        // When the rubies cannot be taken, the method ends before any item is added or taken, and
        // OnUnlock is not called.
        if (!ProfileManager::TryTakeItem(std::string(MainManager::NAME_ID_RUBY), m_RubyCount, true)) {
            // The bank opens instead; the curtain stays up for it.
            MainManager::block_curtain_hide = true;
            m_Active = false;
            if (BaseUIBehaviour* window = baseUI.Get()) {
                window->Hide();
            }
            return;
        }
        // The purchase is added before TakeItems runs, so the full required count is there to be
        // taken. NeedItems also has to be asked before the taking changes what the player holds.
        ProfileManager::AddItems(m_BuyItems ? m_BuyItems->items : ProfileManager::NeedItems(items));
        bought = true;
    }
    ProfileManager::TakeItems(items);
    // Kept: the callback may fill the window again.
    const UnlockAction unlocked = OnUnlock;
    if (unlocked) {
        unlocked(bought);
    }
    m_Active = false;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

void UnlockUIBehaviour::OnShow() {
    if (GrassBehaviour* grass = grassBehaviour.Get()) {
        grass->ActivateSelection();
    }
    if (engine::RectTransform* root = panel.Get()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    }
    // From here on the method works on what Set left behind: the button's interactable flag and
    // m_RubyCount.
    engine::Button* unlock = unlockButton();
    if (unlock == nullptr) {
        return;
    }
    engine::Animation* pulse = unlockButtonAnimation.Get();
    if (unlock->interactable() && m_RubyCount == 0) {
        if (pulse != nullptr) {
            pulse->Play();
        }
        return;
    }
    // A priced or impossible unlock stands still at its own size.
    if (pulse != nullptr) {
        pulse->Stop();
    }
    engine::RectTransform::Of(unlock->gameObject())->SetLocalScale({1.f, 1.f, 1.f});
    if (!unlock->interactable()) {
        // A button authored in the scene may have another kind of target graphic; it is then left
        // as it is.
        if (auto* look = dynamic_cast<TargetUIBehaviour*>(unlock->targetGraphic())) {
            look->SetState(TargetUIBehaviour::State::Disabled);
        }
    }
}

void UnlockUIBehaviour::OnHide() {
    if (GrassBehaviour* grass = grassBehaviour.Get()) {
        grass->DeactivateSelection();
    }
    // The zone is forgotten on each hide, so a caller that wants an outline sets it again before
    // the next show.
    grassBehaviour = nullptr;
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
}

void UnlockUIBehaviour::OnBackButton() {
    m_Active = false;
    // The copy keeps the running callback alive if it calls Set, which replaces OnBack.
    const BackAction back = OnBack;
    if (back) {
        back();
    }
    // The callback may already have started hiding the window; the test avoids a second Hide.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && !window->isHiding()) {
        window->Hide();
    }
}
