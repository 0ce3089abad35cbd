/*
 * Sells goods for rubies: it prices a list of items, shows them in a window and, on a confirmed
 * tap, takes the rubies and adds the goods. A caller runs Set and then Open, and Set leaves behind
 * the price and the two flags that Open and Buy act on. The button leads through
 * RubyApproveBehaviour to Buy, which settles the purchase and runs the stored callback. If the
 * rubies do not suffice, or coins are wanted that have no ruby price, both callbacks are dropped
 * and the bank is opened instead.
 */
#include "src/bank/BuyResourcesUIBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankLook.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr engine::Vector2 kElementSize{170.0f, 200.0f};
// The row's room beside its widgets: one widget still leaves the window
// wide enough for its title and the wide buy button.
constexpr float kRowPadding = 170.0f;
constexpr float kRowSpacing = 20.0f;
constexpr float kWindowHeight = 640.0f;
constexpr float kRubyIconSize = 44.0f;
// Widgets made ahead by BuildLook; Element adds more when a list is longer.
constexpr std::size_t kBuiltWidgets = 4;
constexpr const char* kNotForRubiesKey = "BUY_RESOURCE_WINDOW_NOT_FOR_RUBIES";

}  // namespace

// Adds up unit price times amount, taking the first entry of each instant price. For 3 of a good
// at 5 rubies and 4 of one at 2, that is 15 + 8 = 23. Items without an id or a price add nothing,
// so 0 can also mean that nothing is priced; HasRubyPrice tells the cases apart.
int BuyResourcesUIBehaviour::RubyPrice(const std::vector<MainManager::Item>& items) {
    // Summed in 64 bits and held to an int: a huge shortage asks the most
    // rubies, never a wrapped (negative or small) price.
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    std::int64_t rubies = 0;
    for (const MainManager::Item& item : items) {
        if (item.name_id.empty()) {
            continue;
        }
        const auto price = StoreManager::GetInstantPrice(item.name_id);
        if (price && !price->empty()) {
            rubies += static_cast<std::int64_t>(price->front().amount()) * item.amount();
            // Held after each item, not just at the end, so the running sum starts every round
            // within an int's upper limit: 2,000,000,000 plus 500,000,000 becomes 2,147,483,647.
            rubies = std::min(rubies, kMax);
        }
    }
    return static_cast<int>(rubies);
}

// True when each item with an id has a first price above zero and there is at least one such item.
// A single unpriced good refuses the whole list, and a list that is empty or holds only blank ids
// gives false. Amounts play no part.
bool BuyResourcesUIBehaviour::HasRubyPrice(const std::vector<MainManager::Item>& items) {
    bool any = false;
    for (const MainManager::Item& item : items) {
        if (item.name_id.empty()) {
            continue;
        }
        const auto price = StoreManager::GetInstantPrice(item.name_id);
        if (!price || price->empty() || price->front().amount() <= 0) {
            return false;
        }
        any = true;
    }
    return any;
}

// The coins are priced alone, as a list of one, so another unpriced good beside them does not make
// this true. Coins with an amount of zero or less do not count as missing.
bool BuyResourcesUIBehaviour::MissesUnsoldCoins(const std::vector<MainManager::Item>& items) {
    return std::any_of(items.begin(), items.end(), [](const MainManager::Item& item) {
        return item.name_id == MainManager::NAME_ID_COIN && item.amount() > 0 && !HasRubyPrice({item});
    });
}

// Acts on the flag left by the latest Set, so Set has to run first. Without a UIManager nothing
// happens and the callbacks stay stored.
void BuyResourcesUIBehaviour::Open() {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return;
    }
    if (m_SendsToTheBank) {
        // Nothing is bought here: the coins come from the bank, the purchase
        // starts again from the caller.
        m_OnBuy = nullptr;
        m_OnBack = nullptr;
        if (BankUIBehaviour* bank = ui->bankUI.Get()) {
            bank->Show(std::string(MainManager::NAME_ID_COIN));
        }
        return;
    }
    ui->Show(gameObject().name());
}

// Gives the words of the buy button without the amount. The format is localized with two blanks in
// the amount's place and the ends are trimmed, so a text "Buy {0}" ends as "Buy". An empty format
// or a bare "{0}" has no words, the same test by which LayoutFor hides the label.
std::string BuyResourcesUIBehaviour::CountLabel(const std::string& format) {
    if (format.empty() || format == "{0}") {
        return std::string();
    }
    std::string label = LocalizationManager::GetText(format, std::string("  "));
    const auto first = label.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    const auto last = label.find_last_not_of(" \t\r\n");
    return label.substr(first, last - first + 1);
}

// Shares out the button's width by the length of the price: 99 gets 100 units, 999 gets 120, and
// 1000 or more gets 170. Label and price add up to 380 in each of these cases, so with the 44 of
// the ruby icon the row takes 424 of the button's 480. Without a label it takes 220 + 44 = 264 of
// 320.
BuyResourcesUIBehaviour::ButtonLayout BuyResourcesUIBehaviour::LayoutFor(int price, const std::string& format) {
    ButtonLayout layout;
    if (format.empty() || format == "{0}") {
        layout.countShown = false;
        layout.rubyWidth = 220.0f;
        layout.buttonSize = {320.0f, 100.0f};
        return layout;
    }
    layout.countShown = true;
    if (price >= 1000) {
        layout.countWidth = 210.0f;
        layout.rubyWidth = 170.0f;
    } else if (price < 100) {
        layout.countWidth = 280.0f;
        layout.rubyWidth = 100.0f;
    } else {
        layout.countWidth = 260.0f;
        layout.rubyWidth = 120.0f;
    }
    layout.buttonSize = {480.0f, 100.0f};
    return layout;
}

// The button is kept only in the confirmation component; the result is null when either is absent,
// and callers test for that.
engine::Button* BuyResourcesUIBehaviour::m_Button() const {
    const RubyApproveBehaviour* approve = rubyApproveBehaviour.Get();
    return approve != nullptr ? approve->button.Get() : nullptr;
}

void BuyResourcesUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void BuyResourcesUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // Past this point the subscriptions are added, and a second round would make each handler run
    // twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // This one reference stands for the whole look: if it is already assigned, none of the panel,
    // texts or row is built here.
    if (!rubyApproveBehaviour) {
        BuildLook(window);
    }
    const engine::Ref<BuyResourcesUIBehaviour> self(this);
    // The row follows its widgets as the window starts to show, so it never
    // opens at the width of what it showed last.
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (BuyResourcesUIBehaviour* buy = self.Get()) {
            buy->RebuildLayout();
        }
    }));
    // Hiding resets the confirmation, so a first tap from one showing does not count in the next.
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (BuyResourcesUIBehaviour* buy = self.Get()) {
            if (RubyApproveBehaviour* approve = buy->rubyApproveBehaviour.Get()) {
                approve->ResetState();
            }
        }
    }));
    if (engine::Button* back = window.backButton.Get()) {
        // Runs before the window's own close: the back action sees the window
        // still filled, then the close finds nothing left to do.
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (BuyResourcesUIBehaviour* buy = self.Get()) {
                // Both callbacks are emptied before the action runs, so an action that calls Set
                // again keeps the new ones. With no back action stored, OnBuy is left as it is.
                if (auto action = std::exchange(buy->m_OnBack, nullptr)) {
                    buy->m_OnBuy = nullptr;
                    action();
                }
            }
        }));
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize(
            [self] {
                if (BuyResourcesUIBehaviour* buy = self.Get()) {
                    buy->Buy();
                }
            },
            {}, {});
    }
}

void BuyResourcesUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BankLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1000.0f, kWindowHeight});
    m_MainRectTransform = engine::RectTransform::Of(panel);
    // The texts stretch with the window: it is as wide as its item row.
    headerText = BuiltInLook::AddText(panel, "Header", {0.0f, 250.0f}, {860.0f, 80.0f}, 56, BankLook::kTitleInk);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, 160.0f}, {860.0f, 90.0f}, 34, BankLook::kInk);
    notForRubiesText =
        BuiltInLook::AddText(panel, "NotForRubies", {0.0f, -220.0f}, {860.0f, 100.0f}, 32, BankLook::kInk);
    BuiltInLook::SetShown(notForRubiesText.Get(), false);
    for (engine::Text* text : {headerText.Get(), descriptionText.Get(), notForRubiesText.Get()}) {
        if (engine::RectTransform* rect = engine::RectTransform::Of(text->gameObject())) {
            // Position and height are read before the anchors move and put back afterwards. With
            // the anchors at the panel's left and right edges, the width is relative to the panel:
            // -60 makes the text 940 wide on a panel of 1000.
            const engine::Vector2 at = rect->anchoredPosition();
            const float height = rect->sizeDelta().y;
            rect->SetAnchorMin({0.0f, 0.5f});
            rect->SetAnchorMax({1.0f, 0.5f});
            rect->SetSizeDelta({-60.0f, height});
            rect->SetAnchoredPosition(at);
        }
    }
    engine::GameObject* row = panel.CreateChild("Items");
    BuiltInLook::Place(*row, {0.0f, -10.0f}, {900.0f, kElementSize.y});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetPadding(engine::RectOffset{kRowPadding, kRowPadding, 0, 0});
    layout->SetSpacing(kRowSpacing);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The layout places the widgets but leaves their size alone, so each keeps kElementSize. The
    // fitter below then sets the row's width: two widgets give 170 + 170 + 20 + 170 + 170 = 700,
    // and one gives 510.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    auto* fitter = row->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    // Has to be set before the loop below, as Element creates its widgets under this row and falls
    // back to the component's own object without it.
    m_PanelRectTransform = engine::RectTransform::Of(*row);
    for (std::size_t i = 0; i < kBuiltWidgets; ++i) {
        Element(i).gameObject().SetActive(false);
    }
    engine::Button* buy = BankLook::Button(panel, "BuyButton", {0.0f, -220.0f}, {480.0f, 100.0f}, BankLook::kGreen);
    // ApplyButtonLayout resizes the object of the target graphic, which is the button itself in
    // this look.
    buy->SetTargetGraphic(buy->gameObject().GetComponent<engine::Image>());
    countText = BuiltInLook::AddText(buy->gameObject(), "Caption", {0.0f, 0.0f}, {280.0f, 80.0f}, 34,
                                     {1.0f, 1.0f, 1.0f, 1.0f});
    rubyText = BuiltInLook::AddText(buy->gameObject(), "Price", {0.0f, 0.0f}, {100.0f, 80.0f}, 38,
                                    {1.0f, 1.0f, 1.0f, 1.0f});
    // ApplyButtonLayout finds this icon by its child name "Ruby", so the name must match in both
    // places.
    engine::Image* ruby =
        BankLook::Image(buy->gameObject(), "Ruby", {0.0f, 0.0f}, {kRubyIconSize, kRubyIconSize}, {1, 1, 1, 1});
    ItemCountElementUIBehaviour::LoadIcon(ruby, std::string(MainManager::NAME_ID_RUBY), "");
    auto* approve = buy->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = buy;
    approve->pivot = &buy->gameObject();
    approve->animation = buy->gameObject().AddComponent<engine::Animation>();
    rubyApproveBehaviour = approve;
    window.UpdateVisuals();
}

// Returns the widget at an index and builds whatever is needed to get there. A list that is too
// short grows one by one: with four widgets, Element(5) adds two. An emptied Ref at the index
// itself is replaced in place, while emptied ones before it are left alone. The reference returned
// is to the widget, not to the vector's slot, so later growth of the list does not disturb it.
ItemCountElementUIBehaviour& BuyResourcesUIBehaviour::Element(std::size_t index) {
    while (m_Elements.size() <= index || !m_Elements[index]) {
        engine::GameObject* parent = m_PanelRectTransform.Get() != nullptr ? &m_PanelRectTransform->gameObject()
                                                                           : &gameObject();
        engine::GameObject* root = parent->CreateChild("Item" + std::to_string(m_Elements.size()));
        BuiltInLook::Place(*root, {0.0f, 0.0f}, kElementSize);
        auto* element = root->AddComponent<ItemCountElementUIBehaviour>();
        element->itemImage = BankLook::Image(*root, "Icon", {0.0f, 20.0f}, {140.0f, 140.0f}, {1, 1, 1, 1});
        element->countText =
            BuiltInLook::AddText(*root, "Count", {0.0f, -80.0f}, {170.0f, 44.0f}, 34, BankLook::kInk);
        if (m_Elements.size() <= index) {
            m_Elements.emplace_back(element);
        } else {
            m_Elements[index] = element;
        }
    }
    return *m_Elements[index];
}

void BuyResourcesUIBehaviour::RebuildLayout() {
    engine::RectTransform* row = m_PanelRectTransform.Get();
    if (row == nullptr) {
        return;
    }
    // The layout is forced now because the row's width is read right after; otherwise the panel
    // would take the width of the earlier contents.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    if (engine::RectTransform* main = m_MainRectTransform.Get()) {
        main->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, row->rect().width);
    }
}

// Works from m_RubyCount, so the price has to be stored before this is called. The widths are set
// first and the positions last, since the positions are computed from the widths.
void BuyResourcesUIBehaviour::ApplyButtonLayout(const std::string& format) {
    const ButtonLayout layout = LayoutFor(m_RubyCount, format);
    engine::Text* count = countText.Get();
    engine::Text* ruby = rubyText.Get();
    const auto widthOf = [](engine::Text* text) {
        const engine::RectTransform* rect = text != nullptr ? engine::RectTransform::Of(text->gameObject()) : nullptr;
        return rect != nullptr ? rect->sizeDelta().x : 0.0f;
    };
    const auto setWidth = [](engine::Text* text, float width) {
        if (engine::RectTransform* rect = text != nullptr ? engine::RectTransform::Of(text->gameObject()) : nullptr) {
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
        }
    };
    if (layout.countShown) {
        BankLook::SetText(count, CountLabel(format));
        BuiltInLook::SetShown(count, true);
        setWidth(count, layout.countWidth);
        BankLook::SetText(ruby, std::to_string(m_RubyCount));
    } else {
        BuiltInLook::SetShown(count, false);
        BankLook::SetText(ruby, MainManager::SplitBy3(m_RubyCount));
    }
    BuiltInLook::SetShown(ruby, true);
    setWidth(ruby, layout.rubyWidth);
    engine::Button* button = m_Button();
    if (button == nullptr) {
        return;
    }
    {
        // The visible face may sit on another object than the button; that object is the one to
        // resize, with the button's own as the fallback.
        engine::Graphic* face = button->targetGraphic();
        engine::GameObject& sized = face != nullptr ? face->gameObject() : button->gameObject();
        if (engine::RectTransform* rect = engine::RectTransform::Of(sized)) {
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, layout.buttonSize.x);
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, layout.buttonSize.y);
        }
    }
    // Label, price and ruby side by side, centred on the button.
    const float countWidth = layout.countShown ? widthOf(count) : 0.0f;
    const float total = countWidth + layout.rubyWidth + kRubyIconSize;
    // From here x is the left edge of the next part, and each part is centred half its width
    // further on. For a price of 50 with a label the total is 280 + 100 + 44 = 424, so x starts at
    // -212 and the centres fall at -72, 118 and 190.
    float x = -total * 0.5f;
    if (layout.countShown && count != nullptr) {
        engine::RectTransform::Of(count->gameObject())->SetAnchoredPosition({x + countWidth * 0.5f, 0.0f});
    }
    x += countWidth;
    if (ruby != nullptr) {
        engine::RectTransform::Of(ruby->gameObject())->SetAnchoredPosition({x + layout.rubyWidth * 0.5f, 0.0f});
    }
    x += layout.rubyWidth;
    if (engine::GameObject* icon = button->gameObject().FindChild("Ruby")) {
        engine::RectTransform::Of(*icon)->SetAnchoredPosition({x + kRubyIconSize * 0.5f, 0.0f});
    }
}

// Wraps the item in a list of one, so both forms go through the same checks and filling.
void BuyResourcesUIBehaviour::Set(std::string header, std::string description, const MainManager::Item& item,
                                  std::function<void()> OnBuy, std::function<void()> OnBack, bool isMerged,
                                  std::string buyButtonTextFormat, bool useMovings) {
    Set(std::move(header), std::move(description), std::vector<MainManager::Item>{item}, std::move(OnBuy),
        std::move(OnBack), isMerged, std::move(buyButtonTextFormat), useMovings);
}

void BuyResourcesUIBehaviour::Set(std::string header, std::string description, std::vector<MainManager::Item> items,
                                  std::function<void()> OnBuy, std::function<void()> OnBack, bool isMerged,
                                  std::string buyButtonTextFormat, bool useMovings) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    // The parts filled below may not exist until Initialize has run, so the window is initialized
    // first.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    // New content under an armed button: the next tap asks again.
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
    m_Items = std::move(items);
    m_OnBuy = std::move(OnBuy);
    m_OnBack = std::move(OnBack);
    m_IsMerged = isMerged;
    m_UseMovings = useMovings;
    m_RubyCount = RubyPrice(m_Items);
    // A good the catalogue does not price is never sold for nothing: the
    // window says so where the button stands, or, for coins, the bank sells them.
    m_OffersToBuy = HasRubyPrice(m_Items);
    // Splits the lists that cannot be sold. Unpriced coins set this flag, and Open goes to the
    // bank; any other unpriced good, or a list with no usable entry, leaves it false, and the
    // window opens with the notice in place of the button.
    m_SendsToTheBank = !m_OffersToBuy && MissesUnsoldCoins(m_Items);
    if (!m_OffersToBuy) {
        engine::Log::Warning("buy-resources window: a good without a ruby price is not offered");
    }
    if (engine::Button* button = m_Button()) {
        button->gameObject().SetActive(m_OffersToBuy);
    }
    BuiltInLook::SetShown(notForRubiesText.Get(), !m_OffersToBuy);
    if (!m_OffersToBuy) {
        BankLook::SetText(notForRubiesText.Get(), LocalizationManager::GetText(kNotForRubiesKey));
    }
    BankLook::SetText(headerText.Get(), header);
    BankLook::SetText(descriptionText.Get(), description);
    ApplyButtonLayout(buyButtonTextFormat);
    // Widget i shows item i; the spare ones show none, which hides them. An
    // empty entry (a caller's line with nothing to buy) takes no widget.
    std::vector<const MainManager::Item*> present;
    // The pointers lead into m_Items, not into the argument, which has been moved from. They hold
    // as long as m_Items is not changed within this call.
    for (const MainManager::Item& item : m_Items) {
        if (!item.name_id.empty()) {
            present.push_back(&item);
        }
    }
    const std::size_t shown = present.size();
    // The larger of the two counts covers both cases. With four widgets and two items, indexes 2
    // and 3 are cleared; with six items, Element adds the two that are lacking.
    for (std::size_t i = 0; i < std::max(shown, m_Elements.size()); ++i) {
        if (i >= shown) {
            if (ItemCountElementUIBehaviour* spare = m_Elements[i].Get()) {
                spare->SetItem(std::nullopt);
            }
            continue;
        }
        ItemCountElementUIBehaviour& element = Element(i);
        // The widgets BuildLook makes ahead start inactive, so they are switched on here.
        element.gameObject().SetActive(true);
        element.SetItem(*present[i]);
    }
    // Comes last, because the row's width depends on which widgets are active by now.
    RebuildLayout();
}

// Makes the record of a purchase that Undo can reverse. The rubies come from the window's count,
// not from the list given, so both must belong to the same purchase; calling this from the OnBuy
// callback fits, as Buy has just set the price. Only without a window is the list priced afresh.
BuyResourcesUIBehaviour::MergedPurchase BuyResourcesUIBehaviour::Paid(const std::vector<MainManager::Item>& bought) {
    UIManager* ui = UIManager::Singleton();
    const BuyResourcesUIBehaviour* buy = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr;
    MergedPurchase purchase;
    purchase.rubies = buy != nullptr ? buy->rubyCount() : RubyPrice(bought);
    for (const MainManager::Item& item : bought) {
        // Blank entries and amounts of zero or less are left out, so Undo takes back real goods
        // only.
        if (!item.name_id.empty() && item.amount() > 0) {
            purchase.goods.push_back(item);
        }
    }
    return purchase;
}

// Takes the goods first and then returns the rubies. The two steps are independent: if the goods
// are no longer all there, a warning is logged and the rubies still go back.
void BuyResourcesUIBehaviour::MergedPurchase::Undo() const {
    if (!ProfileManager::TakeItems(goods)) {
        engine::Log::Warning("merged purchase: the bought goods were used before they could go back");
    }
    if (rubies > 0) {
        ProfileManager::AddItem(std::string(MainManager::NAME_ID_RUBY), rubies);
        if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
            hud->OnValuesChanged(std::string(MainManager::NAME_ID_RUBY), true, ProfileManager::rubies(), 0);
        }
    }
}

void BuyResourcesUIBehaviour::Buy() {
    // Guards the purchase itself, apart from the hidden button: with an empty or unpriced list no
    // rubies are taken and no goods added.
    if (m_Items.empty() || !m_OffersToBuy) {
        Close();
        return;
    }
    // Priced again at the moment of purchase, so the amount taken and the one Paid reads follow
    // the catalogue as it is now.
    m_RubyCount = RubyPrice(m_Items);
    if (!ProfileManager::TryTakeItem(std::string(MainManager::NAME_ID_RUBY), m_RubyCount, false)) {
        // Nothing is bought; the bank may bring the rubies, the purchase
        // starts again from the caller.
        m_OnBuy = nullptr;
        m_OnBack = nullptr;
        UIManager* ui = UIManager::Singleton();
        if (BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr) {
            bank->Show(std::string(MainManager::NAME_ID_RUBY));
        }
        // The bank's curtain stands at once over this window's.
        MainManager::block_curtain_hide = true;
        Close();
        return;
    }
    // A merged purchase sends no request from here, only the local change is made; the caller can
    // keep a record of it through Paid.
    if (!m_IsMerged) {
        std::vector<MainManager::Item> bought;
        for (const MainManager::Item& item : m_Items) {
            if (!item.name_id.empty()) {
                bought.push_back(item);
            }
        }
        WWWManager::Singleton().Buy(bought);
        // Read straight after Buy, so that it is this purchase's request id and not that of a
        // later one.
        ProfileManager::lastRubyRequestId = WWWRequestManager::lastRequestId;
    }
    // The goods are added before the callback runs, so the confirmed action can already count on
    // them.
    ProfileManager::AddItemsIgnoreNull(m_Items, 0);
    if (m_UseMovings) {
        UIManager* ui = UIManager::Singleton();
        if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
            for (const engine::Ref<ItemCountElementUIBehaviour>& element : m_Elements) {
                ItemCountElementUIBehaviour* widget = element.Get();
                // Passes over spare widgets, which have no item or are hidden, so that only goods
                // just bought send an icon to the HUD.
                if (widget == nullptr || !widget->item() || !widget->gameObject().activeInHierarchy()) {
                    continue;
                }
                if (const auto icon = widget->icon()) {
                    hud->InstateMovingWithSize(*icon, widget->item()->amount(), true, false, true, 100.0f, false, {});
                }
            }
        }
    }
    // Cleared before the confirm action, not after it, or a back action stored by a new Set inside
    // that action would be lost.
    m_OnBack = nullptr;
    // Taken before it runs: the action may fill the window again.
    if (auto confirm = std::exchange(m_OnBuy, nullptr)) {
        confirm();
    }
    Close();
}

// Drops OnBuy before running the back action, in the same order as the back button's handler.
// Unlike that handler it also closes the window itself, even when no back action is stored.
void BuyResourcesUIBehaviour::Back() {
    m_OnBuy = nullptr;
    if (auto action = std::exchange(m_OnBack, nullptr)) {
        action();
    }
    Close();
}

// Can be called at any time: a window that is inactive or already hiding is left alone, so a
// callback that closed it first does no harm.
void BuyResourcesUIBehaviour::Close() {
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}
