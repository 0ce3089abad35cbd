/*
 * Fills one bank tile from the target its window hands out for the tile's number, and keeps the
 * limit line and buy button in step with the clock. Initialize has to come first, since it gathers
 * the item widgets and wires the button. UpdateValues then takes its own copy of the target, picks
 * the panel and sets the texts, and ends in UpdateTimer, which Update repeats while a target is
 * held. The two share m_Drawn: UpdateValues clears it so that the next UpdateTimer draws again.
 * After a purchase the widgets of the shown panel go back to the window for their flight.
 */
#include "src/bank/BankTargetElementUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

namespace bank_target_tile {

// Switches the text's parent, not the text itself, so that the badge drawn behind the text goes
// with it. A null text or one without a parent is left alone.
void SetParentShown(engine::Text* text, bool shown) {
    if (text != nullptr && text->gameObject().parent() != nullptr) {
        text->gameObject().parent()->SetActive(shown);
    }
}

}  // namespace bank_target_tile

void BankTargetElementUIBehaviour::Initialize(int number, IBankWindowUI* windowUI) {
    m_Number = number;
    bankWindowUI = windowUI;
    BuiltInLook::SetText(extraText.Get(), LocalizationManager::GetText("BANK_WINDOW_TARGET_LIMITED_TEXT"));
    // The builder of the tile does not assign the price caption, so it is looked up beneath the
    // button here. Once found it is kept by later calls.
    if (engine::Button* buy = button.Get(); buy != nullptr && !m_ButtonText) {
        m_ButtonText = buy->gameObject().GetComponentInChildren<engine::Text>(true);
    }
    auto collect = [](const std::vector<engine::Ref<engine::GameObject>>& panels,
                      std::vector<std::vector<engine::Ref<ItemCountElementUIBehaviour>>>& into) {
        // Cleared first, so that a second Initialize gathers the widgets anew instead of appending
        // them to the old ones.
        into.clear();
        for (const engine::Ref<engine::GameObject>& panel : panels) {
            std::vector<engine::Ref<ItemCountElementUIBehaviour>> widgets;
            if (engine::GameObject* object = panel.Get()) {
                for (ItemCountElementUIBehaviour* widget :
                     object->GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
                    widget->ignoreHintForNameIdList = {std::string(MainManager::NAME_ID_RUBY),
                                                       std::string(MainManager::NAME_ID_COIN)};
                    widgets.emplace_back(widget);
                }
            }
            // A null panel still adds an empty list. That keeps widgets[k] matched to panels[k],
            // which UpdateValues and OnPurchaseSuccess rely on when they index both by
            // m_ActivePanel.
            into.push_back(std::move(widgets));
        }
    };
    collect(panelsOffers, m_ElementsOffers);
    collect(panelsPacks, m_ElementsPacks);
    // Everything above may be repeated, but a second click subscription would call Purchase twice
    // for one click.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (engine::Button* buy = button.Get()) {
        const engine::Ref<BankTargetElementUIBehaviour> self(this);
        m_Subscriptions.push_back(buy->onClick().Subscribe([self] {
            if (BankTargetElementUIBehaviour* tile = self.Get()) {
                BankManager::Purchase(*tile);
            }
        }));
    }
}

void BankTargetElementUIBehaviour::UpdateValues() {
    // Forgetting what was drawn makes UpdateTimer redraw even if the new target happens to have
    // the same count, seconds and state as the old one.
    m_Drawn.reset();
    std::optional<BankManager::Target> target =
        bankWindowUI != nullptr ? bankWindowUI->GetBankTarget(m_Number) : std::nullopt;
    auto hideAll = [](const std::vector<engine::Ref<engine::GameObject>>& panels) {
        for (const engine::Ref<engine::GameObject>& panel : panels) {
            if (engine::GameObject* object = panel.Get()) {
                object->SetActive(false);
            }
        }
    };
    // The window has nothing for this number, for example tile 2 when the tab lists two targets.
    // Dropping m_Target also stops Update from running the timer and leaves OnPurchaseSuccess with
    // no panel to fly from.
    if (!target) {
        m_Target.reset();
        m_ActivePanel = -1;
        m_NoPanel = false;
        BuiltInLook::SetText(titleText.Get(), "");
        BuiltInLook::SetText(discountText.Get(), "");
        bank_target_tile::SetParentShown(discountText.Get(), false);
        hideAll(panelsOffers);
        hideAll(panelsPacks);
        if (engine::Button* buy = button.Get()) {
            buy->gameObject().SetActive(false);
        }
        BuiltInLook::SetShown(limitText.Get(), false);
        bank_target_tile::SetParentShown(extraText.Get(), false);
        return;
    }
    m_Target = std::move(target);
    BuiltInLook::SetText(titleText.Get(), m_Target->title);
    BuiltInLook::SetText(discountText.Get(),
                         LocalizationManager::GetText("BANK_WINDOW_TARGET_DISCOUT_TEXT", m_Target->discount));
    bank_target_tile::SetParentShown(discountText.Get(), !m_Target->discount.empty());

    std::vector<MainManager::Item> items = m_Target->items;
    // Rubies move to the front and the rest keep their order: coins, rubies, key becomes rubies,
    // coins, key. The sort works on a copy, so m_Target->items stays as it came.
    std::stable_sort(items.begin(), items.end(), [](const MainManager::Item& a, const MainManager::Item& b) {
        return a.name_id == MainManager::NAME_ID_RUBY && b.name_id != MainManager::NAME_ID_RUBY;
    });
    // Panel k is built for k + 1 items, so three items pick index 2. No items give -1, which
    // matches no panel.
    m_ActivePanel = static_cast<int>(items.size()) - 1;
    m_NoPanel = false;
    auto show = [this, &items](const std::vector<engine::Ref<engine::GameObject>>& panels,
                               const std::vector<std::vector<engine::Ref<ItemCountElementUIBehaviour>>>& widgets,
                               bool mine) {
        for (std::size_t k = 0; k < panels.size(); ++k) {
            const bool active = mine && static_cast<int>(k) == m_ActivePanel;
            if (engine::GameObject* panel = panels[k].Get()) {
                panel->SetActive(active);
            }
            if (!active || k >= widgets.size()) {
                continue;
            }
            for (std::size_t j = 0; j < widgets[k].size(); ++j) {
                if (ItemCountElementUIBehaviour* widget = widgets[k][j].Get()) {
                    widget->SetItem(j < items.size() ? std::optional<MainManager::Item>(items[j]) : std::nullopt);
                }
            }
        }
    };
    // Both sets are walked each time, the other kind with mine false, so that a tile going from an
    // offer to a pack hides its old panel.
    show(panelsOffers, m_ElementsOffers, !m_Target->isPack);
    show(panelsPacks, m_ElementsPacks, m_Target->isPack);
    // The size is cast to int because m_ActivePanel can be -1, which would turn into a huge number
    // in an unsigned comparison.
    if (m_ActivePanel >= static_cast<int>((m_Target->isPack ? panelsPacks : panelsOffers).size())) {
        // More items than the window has a panel for: the tile shows none
        // rather than a panel that cuts some off, and sells nothing it
        // cannot show.
        engine::Log::Warning("bank: target ", m_Target->storeId, " has ", items.size(),
                             " items, more than a tile shows; not sold here");
        // With -1 OnPurchaseSuccess flies nothing, and m_NoPanel makes UpdateTimer keep the button
        // from being pressed.
        m_ActivePanel = -1;
        m_NoPanel = true;
    }

    const std::string price = BankManager::GetProductPriceString(m_Target->storeId);
    // Without a price the caption keeps its old text, which is not seen because the button is
    // hidden just below.
    if (!price.empty()) {
        BuiltInLook::SetText(m_ButtonText.Get(), price);
    }
    if (engine::Button* buy = button.Get()) {
        buy->gameObject().SetActive(!price.empty());
    }
    UpdateTimer();
}

void BankTargetElementUIBehaviour::Update() {
    if (m_Target) {
        UpdateTimer();
    }
}

void BankTargetElementUIBehaviour::UpdateTimer() {
    if (!m_Target) {
        return;
    }
    const TimeManager* clock = TimeManager::Singleton();
    // Without a TimeManager object the time left is worked out from the static clock and held at 0
    // once ts has passed.
    leftTime = clock != nullptr ? clock->GetLeftTime(m_Target->ts) : std::max(0.0, m_Target->ts - TimeManager::time());
    const bool limitedPack = m_Target->isPack && m_Target->limited;
    // Drawn again only when what it shows changes: the pack count, the
    // whole seconds of the countdown, whether it can be bought.
    const bool buyable = !m_NoPanel && !(m_Target->isPack && m_Target->left < 1 && leftTime != 0.0);
    // Rounding up makes 12.9 and 12.3 seconds both 13, so the line is redrawn about once a second.
    // Offers and packs still in stock store 0 here, so the countdown does not redraw them until it
    // ends and running turns false.
    const Drawn drawn{limitedPack, m_Target->left, limitedPack && m_Target->left < 1 ? std::ceil(leftTime) : 0.0,
                      leftTime > 0.0, buyable};
    if (m_Drawn && *m_Drawn == drawn) {
        return;
    }
    m_Drawn = drawn;
    if (limitedPack) {
        if (m_Target->left < 1) {
            BuiltInLook::SetText(limitText.Get(),
                                 LocalizationManager::GetText("BANK_WINDOW_TARGET_LEFT_TIME_TEXT",
                                                              MainManager::SecondsAuto2MaxNoLeadingZeroes(leftTime)));
        } else {
            BuiltInLook::SetText(limitText.Get(),
                                 LocalizationManager::GetText("BANK_WINDOW_TARGET_LEFT_COUNT_TEXT", m_Target->left));
        }
    }
    // A limited pack with neither time nor count left has nothing to say, so its line is hidden
    // while the label above stays.
    BuiltInLook::SetShown(limitText.Get(), limitedPack && (leftTime > 0.0 || m_Target->left > 0));
    bank_target_tile::SetParentShown(extraText.Get(), limitedPack);
    if (engine::Button* buy = button.Get()) {
        buy->SetInteractable(buyable);
        if (!m_ButtonFace) {
            m_ButtonFace = buy->gameObject().GetComponent<engine::Image>();
        }
        if (engine::Image* face = m_ButtonFace.Get()) {
            // The colour is read once, before the first tint. Read later, it could be the grey,
            // and the button would not get its own colour back.
            if (!m_ButtonColour) {
                m_ButtonColour = face->color();
            }
            const engine::Color own = *m_ButtonColour;
            const engine::Color grey{0.62f, 0.62f, 0.60f, own.a};
            face->SetColor(buyable ? own : grey);
        }
    }
}

// Without a target this gives the offer lists. OnPurchaseSuccess is still stopped then, because
// UpdateValues sets m_ActivePanel to -1 together with dropping the target.
const std::vector<std::vector<engine::Ref<ItemCountElementUIBehaviour>>>& BankTargetElementUIBehaviour::ActiveElements()
    const {
    return m_Target && m_Target->isPack ? m_ElementsPacks : m_ElementsOffers;
}

void BankTargetElementUIBehaviour::OnPurchaseSuccess() {
    const auto& panels = ActiveElements();
    if (bankWindowUI == nullptr || m_ActivePanel < 0 || static_cast<std::size_t>(m_ActivePanel) >= panels.size()) {
        return;
    }
    for (const engine::Ref<ItemCountElementUIBehaviour>& widget : panels[static_cast<std::size_t>(m_ActivePanel)]) {
        ItemCountElementUIBehaviour* element = widget.Get();
        // Widgets left without an item, or without a picture to start from, take no part in the
        // flight.
        if (element != nullptr && element->item() && element->itemImage) {
            bankWindowUI->AnimateCountIcon(*element);
        }
    }
}

bool BankTargetElementUIBehaviour::IsVisible() { return gameObject().activeInHierarchy(); }
