/*
 * Fills one requirement widget from an item and amount, and sells the shortage for rubies. SetItem
 * recomputes the whole state: it compares the need with the player's stock, level or an outside
 * progress count, rewrites icon, texts and buttons, and leaves the shortage in needItem and its
 * price in m_RubyCount. Buy charges and grants those stored values, then calls SetItem again to
 * refresh. Start wires the buttons to Buy, OnUse and OnItemClick. The hint path raises m_IsHint,
 * which makes OnItemClick swallow the next click.
 */
#include "src/ui/ItemProgressElementUIBehaviour.h"

#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/ui/UIManager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

// Task-like requirements carry no amount worth showing.
bool HidesAmount(const std::string& id) {
    // The whole id must match, so "harvest" hides its amount while an id that merely begins with
    // it does not.
    static constexpr std::array<std::string_view, 4> ids = {
        "action_request_chop_tree", "action_change_stone_animal", "action_collect_from_animal", "harvest"};
    for (std::string_view other : ids) {
        if (id == other) {
            return true;
        }
    }
    return false;
}

// The rubies for `missing` pieces at the price's first amount, reckoned in
// 64 bits and held within an int: a huge shortage reads as the dearest
// price, never as a wrapped (cheap or negative) one, and a negative price
// in the catalogue reads as none (a purchase never pays the player).
int ProgressMissingPrice(int missing, const std::optional<std::vector<MainManager::Item>>& price) {
    // The operands are widened before multiplying: 100000 missing at 50000 each gives 5000000000,
    // which is then clamped to 2147483647 instead of overflowing.
    const long long total =
        static_cast<long long>(missing) * static_cast<long long>(ItemElementPrices::FirstAmount(price));
    return static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
}

// True for one fixed id and for ids whose third underscore-separated part is "lure": "a_b_lure"
// and "a_b_lure_c" qualify, "a_lure" has too few parts.
bool IsBigIcon(const std::string& id) {
    if (id == "recipe_crab_net") {
        return true;
    }
    std::vector<std::string> parts;
    std::size_t from = 0;
    // The loop has no condition of its own because the last piece must still be stored after find
    // returns npos; an id without an underscore yields one part.
    for (std::size_t at = id.find('_');; at = id.find('_', from)) {
        parts.push_back(id.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) {
            break;
        }
        from = at + 1;
    }
    return parts.size() >= 3 && parts[2] == "lure";
}

void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr) {
        c->gameObject().SetActive(shown);
    }
}

}  // namespace

std::string ItemProgressElementUIBehaviour::CountText(int have, int need) const {
    const std::string h = split ? MainManager::SplitBy3(have) : std::to_string(have);
    const std::string n = split ? MainManager::SplitBy3(need) : std::to_string(need);
    std::string text = h + "/" + n;
    // The length is measured on the plain text, slash and digit separators included, before colour
    // tags are added. With the default limit of 8, "999/1000" stays on one line and "1000/2000"
    // breaks after the slash. The cast keeps the comparison signed, so a negative limit breaks
    // every text.
    const std::string lineBreak = static_cast<int>(text.size()) > textDelimiterLength ? "\n" : "";
    text = h + "/" + lineBreak + n;
    const int missing = need - have;
    // Missing reddens just the have part and only when short; Full colours the whole text, red
    // when short and lime when met. The two Only modes drop the slash and the line break.
    switch (colorFill) {
        case ColorFill::None:
            break;
        case ColorFill::Missing:
            if (missing > 0) {
                text = "<color=red>" + h + "</color>/" + lineBreak + n;
            }
            break;
        case ColorFill::Full:
            text = "<color=" + std::string(missing > 0 ? "red" : "lime") + ">" + h + "/" + lineBreak + n +
                   "</color>";
            break;
        case ColorFill::OnlyHaveCount:
            text = h;
            break;
        case ColorFill::OnlyNeedCount:
            text = n;
            break;
    }
    return text;
}

void ItemProgressElementUIBehaviour::SetItem(const std::optional<MainManager::Item>& value) {
    // Cleared before anything else, so an empty value or a met requirement leaves no shortage
    // behind for Buy to sell.
    needItem.reset();
    m_CanShow = false;
    if (value) {
        const std::string id = value->name_id;
        const int need = value->amount();
        // "lvl" is a pseudo item: it borrows the "xp" icon, is counted from the player's level
        // below, and never leads to the where-to-get view.
        if (id == "lvl") {
            ItemCountElementUIBehaviour::LoadIcon(itemImage.Get(), "xp", "");
        } else {
            ItemCountElementUIBehaviour::LoadIcon(itemImage.Get(), id, "Sanctuary", true);
        }
        // A default size of 0 leaves the icon's size alone. Big icons get 170 whatever the
        // positive default is.
        if (defaultIconSize > 0 && itemImage) {
            const float side = IsBigIcon(id) ? 170.0f : static_cast<float>(defaultIconSize);
            itemImage->rectTransform().SetSizeDelta({side, side});
        }
        // An outside progress count wins over both profile lookups. Otherwise hasDec is held back
        // from the stock: with 10 owned, hasDec 3 and need 8, have is 7 and one piece is missing.
        int have = 0;
        if (isProgress) {
            have = progressCount;
        } else if (id == "lvl") {
            have = ProfileManager::level();
        } else {
            have = ProfileManager::ItemCount(id) - hasDec;
        }
        const int missing = need - have;
        if (engine::Text* text = countText.Get()) {
            text->SetText(CountText(have, need));
        }
        // Holds the shortage, not the full need: need 5 with have 2 stores 3.
        if (missing > 0) {
            needItem = MainManager::Item(id, missing);
        }
        // Without an item button m_CanShow stays false. With one, a met requirement can be looked
        // up only if showIgnoreCount is set.
        if (itemButton) {
            if (!show || id == "lvl" || (missing <= 0 && !showIgnoreCount)) {
                m_CanShow = false;
            } else {
                m_CanShow = ItemCountElementUIBehaviour::CanShowById(id, true);
            }
            if (engine::Image* background = itemBackground.Get()) {
                background->SetEnabled(m_CanShow);
            }
            // Copies the background's state, so the background has to be updated first; with no
            // background the search icon is off even when m_CanShow is true.
            if (engine::Image* search = searchIconImage.Get()) {
                search->SetEnabled(itemBackground && itemBackground->enabled());
            }
        }
        if (engine::GameObject* mark = markGameObject.Get()) {
            mark->SetActive(missing < 1);
        }
        if (engine::Text* text = itemText.Get()) {
            TextUtil::SetText(text, LocalizationManager::GetTextByNameId(id));
        }
        SetShown(buyButton.Get(), missing > 0);
        if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
            SetShown(approve->button.Get(), missing > 0);
        }
        // The price is written only while something is missing, so m_RubyCount means something
        // only together with a set needItem. The dereference relies on needItem having been filled
        // under the same condition above.
        if (missing > 0) {
            m_RubyCount =
                ProgressMissingPrice(needItem->amount(), StoreManager::GetInstantPrice(needItem->name_id));
            if (engine::Text* text = buyText.Get()) {
                TextUtil::SetText(text, std::to_string(m_RubyCount));
            }
        }
        SetShown(useButton.Get(), missing < 1);
        SetShown(countText.Get(), !HidesAmount(id));
    }
    // An empty value skips the filling above, so the hidden element keeps its old texts until the
    // next item arrives.
    gameObject().SetActive(value.has_value());
    m_Item = value;
    // A new item starts from the element's slot, not where a drag left it.
    if (DragDropElementUIBehaviour* drag = dragDropElementUIBehaviour.Get()) {
        drag->TryReset();
    }
}

// Asks the catalogue again instead of returning m_RubyCount, so it follows a price that changed
// since the last SetItem.
int ItemProgressElementUIBehaviour::needRubies() const {
    if (!needItem || needItem->name_id.empty()) {
        return 0;
    }
    return ProgressMissingPrice(needItem->amount(), StoreManager::GetInstantPrice(needItem->name_id));
}

// Tells a missing price apart from a price of zero, which needRubies alone cannot do; also false
// when nothing is short.
bool ItemProgressElementUIBehaviour::hasNeedRubies() const {
    if (!needItem) {
        return false;
    }
    const auto price = StoreManager::GetInstantPrice(needItem->name_id);
    return price && !price->empty();
}

// Ignores the shortage: after true, the tick and the buy button both show until the next SetItem
// sorts them out. The use button is not touched.
void ItemProgressElementUIBehaviour::SetActive(bool isActive) {
    SetShown(countText.Get(), isActive);
    if (engine::GameObject* mark = markGameObject.Get()) {
        mark->SetActive(isActive);
    }
    SetShown(itemText.Get(), isActive);
    SetShown(itemButton.Get(), isActive);
    SetShown(buyButton.Get(), isActive);
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        SetShown(approve->button.Get(), isActive);
    }
}

void ItemProgressElementUIBehaviour::Buy() {
    // An item the catalogue gives no ruby price is never handed over for nothing.
    if (!needItem || !hasNeedRubies()) {
        return;
    }
    // Charges the price stored by SetItem, the same number written to buyText. Nothing is granted
    // or sent unless the rubies were taken.
    if (ProfileManager::TryTakeItem("ruby", m_RubyCount, true)) {
        // Copied because OnBuy or the refresh below may reset needItem.
        const MainManager::Item bought = *needItem;
        ProfileManager::AddItem(bought);
        WWWManager::Singleton().Buy({bought});
        ProfileManager::lastRubyRequestId = WWWRequestManager::lastRequestId;
        // Runs before the refresh, so the owner still sees the old shortage. With isProgress the
        // new count comes from progressCount, so an owner that raises it here gets it shown at
        // once.
        if (OnBuy) {
            OnBuy();
        }
        // Read after OnBuy, so an item the callback put in is the one refreshed. The copy keeps
        // the argument apart from m_Item, which SetItem overwrites.
        const std::optional<MainManager::Item> same = m_Item;
        SetItem(same);
    } else if (OnFailedBuy) {
        OnFailedBuy("ruby");
    }
}

void ItemProgressElementUIBehaviour::DefaultHintShow() {
    if (TargetUIBehaviour* state = itemTargetUIBehaviour.Get()) {
        OnHintShowHandler(&state->rectTransform());
    }
}

void ItemProgressElementUIBehaviour::OnHintShowHandler(engine::RectTransform* rect) {
    m_IsHint = true;
    // A single space as the special text turns the tooltip off. The flag is lowered again so that
    // the following click still acts.
    if (specialItemHintText == " " || (!m_Item && specialItemHintText.empty())) {
        m_IsHint = false;
        return;
    }
    // The special text takes precedence over the item's id; m_Item is set here, since having
    // neither returned above.
    const std::string id = !specialItemHintText.empty() ? specialItemHintText : m_Item->name_id;
    HintUIBehaviour* hint = HintUIBehaviour::Current();
    if (hint == nullptr) {
        return;
    }
    if (isCheckHintConstraints) {
        hint->ActivateNameIdCheckPosition(id, rect, false, false, hintConstraintsType);
    } else {
        hint->Activate(id, rect, false, false);
    }
}

void ItemProgressElementUIBehaviour::OnItemClick() {
    // The flag lasts for one click: the first one after a hint is dropped, the second acts
    // normally.
    if (m_IsHint) {
        m_IsHint = false;
        return;
    }
    if (OnClick) {
        OnClick();
    }
    // Checked after OnClick, so a handler that calls SetItem decides which item is looked up.
    if (m_CanShow && m_Item) {
        ItemCountElementUIBehaviour::ShowWhereToGet(m_Item->name_id);
    }
}

void ItemProgressElementUIBehaviour::Start() {
    engine::Ref<ItemProgressElementUIBehaviour> self(this);
    // Shared by the buy button and the confirmation, so both end in the same checks in Buy. It
    // tests its Ref on each call instead of relying on a bare this.
    auto buy = [self] {
        if (self) {
            self->Buy();
        }
    };
    if (engine::Button* button = buyButton.Get()) {
        subscriptions_.push_back(button->onClick().Subscribe(buy));
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize(buy);
    }
    if (engine::Button* button = useButton.Get()) {
        subscriptions_.push_back(button->onClick().Subscribe([self] {
            if (self && self->OnUse) {
                self->OnUse(*self.Get());
            }
        }));
    }
    if (engine::Button* button = itemButton.Get()) {
        subscriptions_.push_back(button->onClick().Subscribe([self] {
            if (self) {
                self->OnItemClick();
            }
        }));
        // The default hint is installed only when there is an item button; a button without a
        // target gets a caption instead.
        if (TargetUIBehaviour* state = itemTargetUIBehaviour.Get()) {
            // An owner that set its own hint (which may fall back on this
            // one) keeps it.
            if (!state->OnHintShow) {
                state->OnHintShow = [self] {
                    if (self) {
                        self->DefaultHintShow();
                    }
                };
            }
        } else if (engine::Text* label = button->gameObject().GetComponentInChildren<engine::Text>(true)) {
            TextUtil::SetText(label, LocalizationManager::GetText("WINDOW_NODE_BUTTON_SHOW"));
        }
    }
}
