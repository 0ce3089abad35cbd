/*
 * Shows the chef's orders, the selected order with its ruby price, and the visit's bonus, and
 * carries out the completing of an order. The window's show event refreshes the cards, picks one
 * and fills the bonus; a tap on a card comes back through selectedElement, and the approve button
 * leads to Complete. Completing charges rubies if needed, has the chef complete the order, flies
 * the reward icons and refreshes, and sends the chef away once no open order is left. Orders and
 * bonus are read from ChefBehaviour's class-level data, while the selection and its price,
 * m_Rubies, are kept here.
 */
#include "src/farm/production/ChefUIBehaviour.h"

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/production/ChefElementUIBehaviour.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Color;
using engine::Vector2;

using ProductionHelpers::AddImage;
using ProductionHelpers::Format;
using ProductionHelpers::kGreen;
using ProductionHelpers::kInk;
using ProductionHelpers::kPaper;
using ProductionHelpers::kParchment;
using ProductionHelpers::kRuby;
using ProductionHelpers::kTitleInk;

constexpr Color kSelected{1.0f, 0.86f, 0.42f, 1.0f};
// The alpha below 1 lets the card's item show through the done overlay.
constexpr Color kDone{0.36f, 0.64f, 0.26f, 0.85f};
constexpr Color kMark{0.95f, 0.62f, 0.10f, 1.0f};

// An item widget: its icon over its count.
ItemCountElementUIBehaviour* AddItemWidget(engine::GameObject& parent, const std::string& name, Vector2 position,
                                           float side) {
    // The box is 40 taller than the icon to make room for the count. With side 100 it is 140 high:
    // the icon, moved up by 20, spans -30 to 70 and the count, centred at -50, spans -70 to -30,
    // so the two meet without overlapping.
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, {side, side + 40.f});
    auto* widget = object->AddComponent<ItemCountElementUIBehaviour>();
    widget->itemImage = AddImage(*object, "Icon", {0.f, 20.f}, {side, side}, {1, 1, 1, 1});
    widget->countText = BuiltInLook::AddText(*object, "Count", {0.f, -side * 0.5f}, {side + 40.f, 40.f}, 32, kInk);
    return widget;
}

}  // namespace

// --- the built-in body ---------------------------------------------------------------

void ChefUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    // A window without a body child gets the panel directly on its own object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject* panelObject = parent.CreateChild("Panel");
    BuiltInLook::Place(*panelObject, {0.f, 0.f}, {1500.f, 860.f});
    auto* panel = panelObject->AddComponent<engine::Image>();
    // Without the sprite the panel falls back to a flat colour, so the window stays readable.
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/window_background", ".png")) {
        panel->SetSprite(sprite);
        panel->SetType(engine::Image::Type::Sliced);
    } else {
        panel->SetColor(kParchment);
    }
    titleText = BuiltInLook::AddText(*panelObject, "Title", {0.f, 370.f}, {1200.f, 80.f}, 60, kTitleInk);
    descText = BuiltInLook::AddText(*panelObject, "Desc", {0.f, 300.f}, {1300.f, 60.f}, 34, kInk);
    timeText = BuiltInLook::AddText(*panelObject, "Time", {480.f, 370.f}, {420.f, 60.f}, 34, kInk);

    // The orders, left: one card each.
    engine::GameObject* orders = panelObject->CreateChild("Orders");
    BuiltInLook::Place(*orders, {-360.f, 130.f}, {700.f, 240.f});
    for (int i = 0; i < kOrderElements; ++i) {
        engine::GameObject* card = orders->CreateChild("Order" + std::to_string(i));
        // Positions run -230, 0, 230 for i = 0, 1, 2; with cards 200 wide that leaves gaps of 30.
        BuiltInLook::Place(*card, {-230.f + 230.f * static_cast<float>(i), 0.f}, {200.f, 220.f});
        auto* element = card->AddComponent<ChefElementUIBehaviour>();
        // White under the state tint, which gives the card its colour.
        engine::Image* background = AddImage(*card, "Background", {0.f, 0.f}, {200.f, 220.f}, {1, 1, 1, 1});
        auto* target = card->AddComponent<TargetUIBehaviour>();
        TargetUIBehaviour::Target look;
        look.hasColor = true;
        look.graphic = background;
        look.normalEffect.color = kPaper;
        look.selectedEffect.color = kSelected;
        look.highlightedEffect.color = kPaper;
        look.pressedEffect.color = kSelected;
        look.disabledEffect.color = kPaper;
        // The loop goes over pointers so that it changes the effects inside look itself, and it
        // has to run before push_back stores a copy of look.
        for (TargetUIBehaviour::Effect* effect : {&look.normalEffect, &look.selectedEffect, &look.highlightedEffect,
                                                  &look.pressedEffect, &look.disabledEffect}) {
            effect->mute = false;
        }
        target->targets.push_back(look);
        auto* button = card->AddComponent<engine::Button>();
        target->selectable = button;
        element->targetUI = target;
        element->button = button;
        element->itemCountUIBehaviour = AddItemWidget(*card, "Item", {0.f, 10.f}, 120.f);
        engine::Image* done = AddImage(*card, "Done", {0.f, 0.f}, {200.f, 220.f}, kDone);
        BuiltInLook::AddText(done->gameObject(), "Tick", {0.f, 0.f}, {180.f, 120.f}, 90, {1, 1, 1, 1})->SetText("OK");
        element->doneOverlay = &done->gameObject();
        // Hidden from the start; UpdateValues shows it once the card's order is completed.
        done->gameObject().SetActive(false);
        element->itemReadyImage = AddImage(*card, "Ready", {70.f, 80.f}, {40.f, 40.f}, kGreen);
    }

    // The selected order, right: the item owned against needed, its rewards,
    // the complete button with its price.
    engine::GameObject* selected = panelObject->CreateChild("Selected");
    BuiltInLook::Place(*selected, {400.f, 110.f}, {560.f, 300.f});
    AddImage(*selected, "Background", {0.f, 0.f}, {560.f, 300.f}, kPaper);
    engine::GameObject* progressObject = selected->CreateChild("Progress");
    BuiltInLook::Place(*progressObject, {-160.f, 40.f}, {180.f, 220.f});
    auto* progress = progressObject->AddComponent<ItemProgressElementUIBehaviour>();
    progress->itemBackground = AddImage(*progressObject, "ItemBackground", {0.f, 20.f}, {170.f, 170.f}, kParchment);
    progress->itemImage = AddImage(*progressObject, "Icon", {0.f, 20.f}, {140.f, 140.f}, {1, 1, 1, 1});
    progress->countText = BuiltInLook::AddText(*progressObject, "Count", {0.f, -90.f}, {200.f, 44.f}, 36, kInk);
    engine::Image* progressMark = AddImage(*progressObject, "Mark", {60.f, 80.f}, {40.f, 40.f}, kGreen);
    progress->markGameObject = &progressMark->gameObject();
    selectedProgressUI = progress;
    completedOrderMarkImage = AddImage(*selected, "CompletedMark", {-160.f, 60.f}, {120.f, 120.f}, kDone);
    completedOrderMarkImage->gameObject().SetActive(false);
    for (int i = 0; i < kRewardWidgets; ++i) {
        selectedCountUIs.emplace_back(
            AddItemWidget(*selected, "Reward" + std::to_string(i), {20.f + 120.f * static_cast<float>(i), 60.f}, 90.f));
    }
    engine::GameObject* completeObject = selected->CreateChild("CompleteButton");
    BuiltInLook::Place(*completeObject, {130.f, -90.f}, {300.f, 90.f});
    auto* completeImage = completeObject->AddComponent<engine::Image>();
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/button_green", ".png")) {
        completeImage->SetSprite(sprite);
        completeImage->SetType(engine::Image::Type::Sliced);
    } else {
        completeImage->SetColor(kGreen);
    }
    auto* complete = completeObject->AddComponent<engine::Button>();
    auto* approve = completeObject->AddComponent<RubyApproveBehaviour>();
    approve->button = complete;
    rubyApproveBehaviour = approve;
    // Kept apart from the approve component because selectedElement hides the whole button object
    // and UpdateCompleteButton resets its scale.
    m_CompleteButton = complete;
    completeButtonAnimation = completeObject->AddComponent<engine::Animation>();
    completeText = BuiltInLook::AddText(*completeObject, "Caption", {-30.f, 0.f}, {220.f, 80.f}, 36, {1, 1, 1, 1});
    priceText = BuiltInLook::AddText(*completeObject, "Price", {90.f, 0.f}, {70.f, 80.f}, 36, {1, 1, 1, 1});
    priceImage = AddImage(*completeObject, "RubyIcon", {130.f, 0.f}, {40.f, 40.f}, kRuby);

    // The bonus, below: base coins, bonus items, the day track.
    engine::GameObject* bonus = panelObject->CreateChild("Bonus");
    BuiltInLook::Place(*bonus, {0.f, -250.f}, {1400.f, 300.f});
    AddImage(*bonus, "Background", {0.f, 0.f}, {1400.f, 300.f}, kPaper);
    bonusText = BuiltInLook::AddText(*bonus, "BonusText", {0.f, 115.f}, {1200.f, 50.f}, 36, kTitleInk);
    rewardCountUI = AddItemWidget(*bonus, "Coins", {-560.f, 0.f}, 100.f);
    for (int i = 0; i < kBonusWidgets; ++i) {
        bonusCountUIs.emplace_back(
            AddItemWidget(*bonus, "BonusItem" + std::to_string(i), {-420.f + 130.f * static_cast<float>(i), 0.f}, 100.f));
    }
    engine::GameObject* days = bonus->CreateChild("Days");
    BuiltInLook::Place(*days, {300.f, -10.f}, {700.f, 120.f});
    // Initialize walks this object's children to collect the day labels, so their order of
    // creation is the order of the days.
    daysPanel = days;
    for (int i = 0; i < kDays; ++i) {
        engine::Text* day = BuiltInLook::AddText(*days, "Day" + std::to_string(i),
                                                 {-300.f + 100.f * static_cast<float>(i), 20.f}, {90.f, 50.f}, 34, kInk);
        // Labels start at 1 while the loop index and data.day start at 0, so index 2 reads "3".
        day->SetText(std::to_string(i + 1));
        // The mark is a child of its label, which is how Initialize finds the mark that belongs to
        // a day.
        AddImage(day->gameObject(), "Mark", {0.f, -50.f}, {36.f, 36.f}, kMark);
    }
    window.UpdateVisuals();
}

// --- start-up ----------------------------------------------------------------------------

void ChefUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The body is built only when one of these two references is unset. BuildLook sets both, so
    // the same test in Initialize does not build a second body after this one.
    if (!rubyApproveBehaviour || !selectedProgressUI) {
        BuildLook(window);
    }
}

void ChefUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second call would add the show and hide subscriptions again, and each event would then run
    // its handler twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (!rubyApproveBehaviour || !selectedProgressUI) {
        BuildLook(window);
    }
    // The callbacks below hold this Ref instead of a bare pointer and test it on each call,
    // because they are kept by other objects.
    const engine::Ref<ChefUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (ChefUIBehaviour* chef = self.Get()) {
            chef->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (ChefUIBehaviour* chef = self.Get()) {
            chef->OnHide();
        }
    }));
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        // The first callback completes the selected order and keeps the selection where it is,
        // since it passes false for findNext. The second tells whether the selected order costs no
        // rubies; it reads m_Rubies when called, so it follows every change of selection.
        approve->Initialize(
            [self] {
                if (ChefUIBehaviour* chef = self.Get()) {
                    chef->Complete(false);
                }
            },
            [self] {
                const ChefUIBehaviour* chef = self.Get();
                return chef != nullptr && chef->m_Rubies == 0;
            });
    }
    // The three day lists run in parallel: entry i of each belongs to the same day. A child
    // without a text is skipped for all of them, and a day without a mark still adds an empty Ref,
    // so the indexes stay aligned for UpdateRewards.
    m_DayTexts.clear();
    m_DayMarks.clear();
    m_DayMaterials.clear();
    if (engine::GameObject* days = daysPanel.Get()) {
        for (engine::GameObject* child : days->children()) {
            auto* text = child->GetComponent<engine::Text>();
            if (text == nullptr) {
                continue;
            }
            m_DayTexts.emplace_back(text);
            // The label's own material is remembered here, before UpdateRewards can swap in the
            // grayscale one, so that it can be put back.
            m_DayMaterials.push_back(text->material());
            m_DayMarks.emplace_back(child->GetComponentInChildren<engine::Image>(true));
        }
    }
    m_ChefElementUIs.clear();
    int number = 0;
    for (ChefElementUIBehaviour* element : window.gameObject().GetComponentsInChildren<ChefElementUIBehaviour>(true)) {
        element->window = this;
        // The number is the card's position among the elements found, and it serves as the index
        // into the visit's orders, both for display and for CompleteOrder. Reordering the cards
        // therefore changes which order each one shows.
        element->Initialize(number++);
        m_ChefElementUIs.emplace_back(element);
    }
    if (engine::Text* text = titleText.Get()) {
        text->SetText(LocalizationManager::GetText("CHEF_WINDOW_TITLE"));
    }
    if (engine::Text* text = descText.Get()) {
        text->SetText(LocalizationManager::GetText("CHEF_WINDOW_DESC"));
    }
    if (engine::Text* text = completeText.Get()) {
        text->SetText(LocalizationManager::GetText("CHEF_WINDOW_COMPLETE_BUTTON"));
    }
}

void ChefUIBehaviour::OnShow() {
    // The cards must be refreshed first: the selection below is chosen from the order state and
    // the completable flag that UpdateValues stores in them.
    UpdateOrders();
    UpdateSelectedElement(true);
    UpdateRewards();
}

void ChefUIBehaviour::OnHide() {
    if (ChefElementUIBehaviour* selected = m_SelectedElement.Get()) {
        if (TargetUIBehaviour* target = selected->targetUI.Get()) {
            // Only the highlight is taken off. m_SelectedElement keeps its value, and the next
            // OnShow chooses afresh.
            target->SetState(TargetUIBehaviour::State::Normal);
        }
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
}

// --- orders and selection ---------------------------------------------------------------------

void ChefUIBehaviour::UpdateOrders() {
    for (const auto& element : m_ChefElementUIs) {
        if (ChefElementUIBehaviour* e = element.Get()) {
            e->UpdateValues();
        }
    }
}

// Chooses the first open order that can be completed, or else the first open one. If order 0 is
// done, 1 lacks its item and 2 has it, the choice is 2; if 2 lacked its item as well, it would be
// 1. With no open order the choice is null, which Complete takes as the sign that all are done.
void ChefUIBehaviour::UpdateSelectedElement(bool findNext) {
    ChefElementUIBehaviour* firstCompletable = nullptr;
    ChefElementUIBehaviour* firstOpen = nullptr;
    for (const auto& element : m_ChefElementUIs) {
        ChefElementUIBehaviour* e = element.Get();
        if (e == nullptr || !e->isOpen()) {
            continue;
        }
        if (firstOpen == nullptr) {
            firstOpen = e;
        }
        if (firstCompletable == nullptr && e->canBeCompleted()) {
            firstCompletable = e;
        }
    }
    ChefElementUIBehaviour* candidate = firstCompletable != nullptr ? firstCompletable : firstOpen;
    // Without findNext the present selection stays, even when its order has just been completed,
    // so the player sees it marked as done. This holds only while some other order is open; after
    // the last one the null candidate has to go through.
    if (!findNext && m_SelectedElement && firstOpen != nullptr) {
        candidate = m_SelectedElement.Get();
    }
    selectedElement(candidate);
}

void ChefUIBehaviour::selectedElement(ChefElementUIBehaviour* value) {
    // The old card is reset before the new one is highlighted, so choosing the same card again
    // leaves it highlighted.
    if (ChefElementUIBehaviour* previous = m_SelectedElement.Get()) {
        if (TargetUIBehaviour* target = previous->targetUI.Get()) {
            target->SetState(TargetUIBehaviour::State::Normal);
        }
    }
    const ChefBehaviour::Order* order = value != nullptr ? value->order() : nullptr;
    const bool open = value != nullptr && value->isOpen();
    ItemProgressElementUIBehaviour* progress = selectedProgressUI.Get();
    if (progress != nullptr) {
        // A completed order still shows its item here; only a missing order or one without items
        // clears the widget.
        progress->SetItem(order != nullptr && !order->items.empty() ? std::optional(order->items.front())
                                                                    : std::nullopt);
    }
    if (value != nullptr) {
        if (TargetUIBehaviour* target = value->targetUI.Get()) {
            target->SetState(TargetUIBehaviour::State::Selected);
        }
        // Read after SetItem above, so that the price belongs to the newly selected order.
        m_Rubies = progress != nullptr ? progress->needRubies() : 0;
        if (engine::Text* text = priceText.Get()) {
            text->SetText(std::to_string(m_Rubies));
        }
    }
    for (std::size_t i = 0; i < selectedCountUIs.size(); ++i) {
        if (ItemCountElementUIBehaviour* widget = selectedCountUIs[i].Get()) {
            // Where open is true, order is not null, because isOpen() and order() both depend on
            // m_HasOrder. Rewards are shown for open orders only, and widgets beyond the reward
            // list are emptied: with two rewards, the widgets from index 2 on get nullopt.
            widget->SetItem(open && i < order->rewards.size() ? std::optional(order->rewards[i]) : std::nullopt);
        }
    }
    if (engine::Button* button = m_CompleteButton.Get()) {
        button->gameObject().SetActive(open);
    }
    if (progress != nullptr) {
        BuiltInLook::SetShown(progress->countText.Get(), open);
    }
    // A price of 0 is not shown, so the button then carries its caption alone.
    BuiltInLook::SetShown(priceImage.Get(), m_Rubies != 0);
    BuiltInLook::SetShown(priceText.Get(), m_Rubies != 0);
    const bool completed = order != nullptr && order->isCompleted;
    BuiltInLook::SetShown(completedOrderMarkImage.Get(), completed);
    // For a completed order the item's background and its ready mark give way to the completed
    // mark. The other branch turns the background on again, because the same widget serves every
    // selection.
    if (completed && progress != nullptr) {
        if (engine::Image* background = progress->itemBackground.Get()) {
            background->SetEnabled(false);
        }
        if (engine::GameObject* mark = progress->markGameObject.Get()) {
            mark->SetActive(false);
        }
    } else if (progress != nullptr && progress->itemBackground) {
        progress->itemBackground->SetEnabled(true);
    }
    // Stored only now, since the code above needs the previous selection, but before
    // UpdateCompleteButton, which reads the new one.
    m_SelectedElement = value;
    UpdateCompleteButton();
}

void ChefUIBehaviour::UpdateCompleteButton() {
    const ChefElementUIBehaviour* selected = m_SelectedElement.Get();
    engine::Animation* animation = completeButtonAnimation.Get();
    // The button animates only while the player already owns what the selected order wants; an
    // order that would cost rubies leaves it still.
    if (selected != nullptr && selected->canBeCompleted()) {
        if (animation != nullptr) {
            animation->Play();
        }
        return;
    }
    if (animation != nullptr) {
        animation->Stop();
    }
    if (engine::Button* button = m_CompleteButton.Get()) {
        // Stopping partway could leave the button at a scale set by the animation, so it is put
        // back to full size.
        engine::Transform::Of(button->gameObject())->SetLocalScale({1.f, 1.f, 1.f});
    }
}

void ChefUIBehaviour::UpdateRewards() {
    const ChefBehaviour::Data& data = ChefBehaviour::m_Data();
    if (ItemCountElementUIBehaviour* coins = rewardCountUI.Get()) {
        coins->SetItem(data.rewards.empty() ? std::nullopt : std::optional(data.rewards.front()));
    }
    for (std::size_t i = 0; i < bonusCountUIs.size(); ++i) {
        if (ItemCountElementUIBehaviour* widget = bonusCountUIs[i].Get()) {
            // Bonuses beyond the number of widgets are not shown, though GrantBonus still pays
            // them; widgets beyond the bonuses are emptied.
            widget->SetItem(i < data.bonuses.size() ? std::optional(data.bonuses[i]) : std::nullopt);
        }
    }
    const UIManager* ui = UIManager::Singleton();
    for (std::size_t i = 0; i < m_DayTexts.size(); ++i) {
        const int index = static_cast<int>(i);
        if (engine::Text* text = m_DayTexts[i].Get()) {
            // With data.day 2, indexes 0 to 2 keep their own material and show their mark, while
            // index 3 and later turn gray and lose it. If there is no UI manager or no grayscale
            // material, the label keeps its own look.
            text->SetMaterial(data.day < index && ui != nullptr && ui->grayscaleMaterial ? ui->grayscaleMaterial
                                                                                         : m_DayMaterials[i]);
        }
        if (i < m_DayMarks.size()) {
            if (engine::Image* mark = m_DayMarks[i].Get()) {
                mark->gameObject().SetActive(data.day >= index);
            }
        }
    }
    if (engine::Text* text = bonusText.Get()) {
        // The day is counted from 0 in the data, so day 2 is written as 3.
        text->SetText(Format("CHEF_WINDOW_BONUS_TEXT", std::to_string(data.day + 1)));
    }
}

// --- completing ---------------------------------------------------------------------------------

void ChefUIBehaviour::Complete(bool findNext) {
    ChefElementUIBehaviour* selected = m_SelectedElement.Get();
    ChefBehaviour* chef = ChefBehaviour::Instance();
    // The selection may be old by the time of the press, so the order must still be open, and the
    // chef must still be waiting: one who is already walking off takes no more orders.
    if (selected == nullptr || !selected->isOpen() || chef == nullptr || !chef->idle()) {
        return;
    }
    // The price as the holdings stand now, not as they stood when the order was selected.
    if (ItemProgressElementUIBehaviour* progress = selectedProgressUI.Get()) {
        // The item is copied out and set again unchanged, which brings needRubies up to date for
        // the same order.
        const std::optional<MainManager::Item> wanted = progress->item();
        progress->SetItem(wanted);
        m_Rubies = progress->needRubies();
    }
    bool bought = false;
    if (m_Rubies >= 1) {
        // When the rubies cannot be taken the method ends here, with no item added and no order
        // completed.
        if (!ProfileManager::TryTakeItem("ruby", m_Rubies, true)) {
            MainManager::block_curtain_hide = true;
            if (UIManager* ui = UIManager::Singleton()) {
                ui->Hide(0);
            }
            return;
        }
        if (const ItemProgressElementUIBehaviour* progress = selectedProgressUI.Get(); progress && progress->needItem) {
            // The item the rubies pay for is added to the profile before CompleteOrder is called.
            ProfileManager::AddItem(*progress->needItem);
        }
        bought = true;
    }
    // The number is the order's position in the list, not its order_id. False means there is no
    // such order or it is already completed, and then no reward icons fly.
    if (!chef->CompleteOrder(selected->number(), bought)) {
        return;
    }
    if (bought) {
        // Read after CompleteOrder, so that it is not an id left from before the completion.
        ProfileManager::lastRubyRequestId = WWWRequestManager::lastRequestId;
    }
    // Must come before UpdateSelectedElement: if the completed order stays selected,
    // selectedElement empties these reward widgets and there would be nothing left to fly.
    for (const auto& reward : selectedCountUIs) {
        if (ItemCountElementUIBehaviour* widget = reward.Get(); widget && widget->item()) {
            FlyIcon(*widget, widget->item()->amount());
        }
    }
    UpdateOrders();
    UpdateSelectedElement(findNext);
    // An empty selection after the refresh means that no order is open. With three orders,
    // completing the third gives a null candidate and the chef leaves as having completed them
    // all; after the second, a card is still selected and he stays.
    if (m_SelectedElement.Get() == nullptr) {
        chef->Disappear(true);
    }
}

// Only the display: this method adds nothing to the profile. It does nothing without a HUD or an
// icon, or when the widget is not active in the scene.
void ChefUIBehaviour::FlyIcon(ItemCountElementUIBehaviour& widget, int count) const {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    const std::optional<HudUIBehaviour::Icon> icon = widget.icon();
    if (hud == nullptr || !icon || !widget.gameObject().activeInHierarchy()) {
        return;
    }
    // The count is passed on only for items of the top panel; an amount of 50 goes as 50 for those
    // and as 0 for others.
    hud->InstateMovingWithSize(*icon, MainManager::IsTopPanelItem(icon->name_id) ? count : 0, true, false, false,
                               100.f, false, {});
}

void ChefUIBehaviour::GetBonus() { GrantBonus(this); }

// Works on the class-level data, so the bonus can be paid with no window: a null window skips the
// flying icons, and the items are added all the same.
void ChefUIBehaviour::GrantBonus(ChefUIBehaviour* window) {
    ChefBehaviour::Data& data = ChefBehaviour::m_Data();
    // Once a visit, whoever asks.
    if (data.isGotBonus) {
        return;
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(std::string(AudioManager::COMPLETE_ORDER));
    }
    // Payment comes from the data and not from the widgets, so what is paid does not depend on
    // what the window shows.
    ProfileManager::AddItems(data.rewards);
    if (window != nullptr && window->rewardCountUI && !data.rewards.empty()) {
        window->FlyIcon(*window->rewardCountUI, data.rewards.front().amount());
    }
    ProfileManager::AddItems(data.bonuses);
    if (window != nullptr) {
        // The icons, by contrast, come from the widgets as UpdateRewards last filled them.
        for (const auto& bonus : window->bonusCountUIs) {
            if (ItemCountElementUIBehaviour* widget = bonus.Get(); widget && widget->item()) {
                window->FlyIcon(*widget, widget->item()->amount());
            }
        }
    }
    // Set once both lists are paid; it makes every later call return at the top until the visit's
    // data is replaced.
    data.isGotBonus = true;
}

void ChefUIBehaviour::SetBackInteractable(bool value) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        if (engine::Button* back = window->backButton.Get()) {
            back->SetInteractable(value);
        }
    }
}

void ChefUIBehaviour::PressBack() {
    // The press is passed on only while the window is active, so calling this on a closed window
    // has no effect.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive()) {
        window->PressBackButton();
    }
}

void ChefUIBehaviour::Update() {
    const ChefBehaviour* chef = ChefBehaviour::Instance();
    // Without a chef the timer shows zero, but the closing test below also asks for a chef, so his
    // absence alone does not close the window.
    const double left = chef != nullptr ? chef->leftTime() : 0.0;
    if (engine::Text* text = timeText.Get()) {
        text->SetText(Format("CHEF_WINDOW_TIMER_TEXT", MainManager::SecondsToTimeLapseHMS(left)));
    }
    BaseUIBehaviour* window = baseUI.Get();
    // His time ran out: the window closes with him.
    if (chef != nullptr && left <= 0 && window != nullptr && window->isActive() && !window->isInTransition()) {
        window->PressBackButton();
    }
}
