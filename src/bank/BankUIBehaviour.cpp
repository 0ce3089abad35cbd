/*
 * Builds the bank window in code and runs its four tabs. Show remembers the wanted tab and asks
 * UIManager for the window; the ShowAction handler then passes that tab to BaseUpdateTab, which
 * fills either storeIds or targets and tells the matching tiles to update. The tiles pull their
 * entries back by number through GetStoreID or GetBankTarget. The look has to exist before
 * Initialize searches for tiles and tab buttons. Closing returns to SelectedTab::None and drops
 * both lists, so the next opening reads them afresh.
 */
#include "src/bank/BankUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankLook.h"
#include "src/core/MainManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/CountedFlight.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace bank_window {

// BaseUpdateTab indexes this with the tab cast to int, so the order here must follow the values of
// SelectedTab, with None in the first place.
constexpr const char* kTitleKeys[] = {"", "BANK_WINDOW_TITLE_OFFERS", "BANK_WINDOW_TITLE_RUBIES",
                                      "BANK_WINDOW_TITLE_COINS", "BANK_WINDOW_TITLE_PACKS"};
constexpr engine::Color kIconShown{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kIconDimmed{1.0f, 1.0f, 1.0f, 150.0f / 255.0f};
constexpr engine::Color kTabNormal{0.80f, 0.62f, 0.38f, 1.0f};
constexpr engine::Color kTabSelected{0.98f, 0.80f, 0.36f, 1.0f};

// A tab: a coloured button whose state graphic shows which tab is open, its
// icon and its caption.
engine::Button* Tab(engine::GameObject& parent, const std::string& name, float x, const std::string& icon,
                    const std::string& captionKey, engine::Ref<engine::Image>& iconField) {
    engine::Image* face = BuiltInLook::Image(parent, name, {x, 0.0f}, {300.0f, 96.0f}, {1, 1, 1, 1}, true);
    engine::Button* button = face->gameObject().AddComponent<engine::Button>();
    TargetUIBehaviour* target = BuiltInLook::ColourStates(face->gameObject(), *face, kTabNormal, kTabSelected);
    // BaseUpdateTab finds the tab's highlight by casting the button's target graphic to
    // TargetUIBehaviour. Without this line the open tab would not be marked.
    button->SetTargetGraphic(target);
    engine::Image* iconImage =
        BuiltInLook::Image(face->gameObject(), "Icon", {-100.0f, 0.0f}, {76.0f, 76.0f}, {1, 1, 1, 1});
    BuiltInLook::SetIcon(iconImage, icon);
    // Handed back through the reference so that BaseUpdateTab can dim the icon when another tab is
    // open.
    iconField = iconImage;
    engine::Text* caption =
        BuiltInLook::AddText(face->gameObject(), "Caption", {40.0f, 0.0f}, {190.0f, 70.0f}, 36, BankLook::kInk);
    BuiltInLook::SetText(caption, LocalizationManager::GetText(captionKey));
    return button;
}

// A bought tile's contents flying up from the tile. Only a show: the
// delivery queue already credited the items and holds them back, and its
// purchase-complete window flies them again, whose landing is the one that
// moves the counters. Moving them here too would count the purchase twice.
void FlyShowOnly(HudUIBehaviour& hud, const std::string& nameId, int count, engine::RectTransform* from) {
    MovingUIBehaviour::Data data = CountedFlight::Of(nameId, count);
    data.startRectTransform = from;
    data.isAbove = true;
    data.hasSpread = false;
    data.withSize = true;
    data.needAddToInventory = false;
    hud.InstateMovingBase(std::move(data), {});
}

// One ruby or coin pack: paper card, picture, count, badge and price button.
void PackTile(engine::GameObject& parent, int index) {
    // Tiles run in rows of three: index 4 is column 1 of row 1, which gives x = 0 and y = 150 -
    // 320 = -170.
    const float x = -470.0f + static_cast<float>(index % 3) * 470.0f;
    const float y = 150.0f - static_cast<float>(index / 3) * 320.0f;
    engine::Image* card = BuiltInLook::Image(parent, "Pack" + std::to_string(index + 1), {x, y}, {440.0f, 300.0f},
                                             BankLook::kPaper, true);
    engine::GameObject& tile = card->gameObject();
    auto* element = tile.AddComponent<BankElementUIBehaviour>();
    engine::Outline* outline = tile.AddComponent<engine::Outline>();
    outline->SetEffectColor({1.0f, 0.78f, 0.10f, 1.0f});
    outline->SetEffectDistance({6.0f, -6.0f});
    outline->SetEnabled(false);
    element->outline = outline;
    element->itemImage = BuiltInLook::Image(tile, "Icon", {-100.0f, 30.0f}, {170.0f, 170.0f}, {1, 1, 1, 1});
    element->countText = BuiltInLook::AddText(tile, "Count", {100.0f, 50.0f}, {220.0f, 80.0f}, 52, BankLook::kInk);
    engine::Image* badge = BuiltInLook::Image(tile, "Badge", {130.0f, 125.0f}, {200.0f, 52.0f}, BankLook::kBadge);
    // The two badge texts lie on the same badge at the same spot, so they can be read only when
    // one of them is hidden.
    element->popularText = BuiltInLook::AddText(badge->gameObject(), "Popular", {0.0f, 0.0f}, {190.0f, 46.0f}, 30,
                                                {1, 1, 1, 1});
    element->bestText =
        BuiltInLook::AddText(badge->gameObject(), "Best", {0.0f, 0.0f}, {190.0f, 46.0f}, 30, {1, 1, 1, 1});
    engine::Button* buy = BuiltInLook::Button(tile, "BuyButton", {0.0f, -100.0f}, {300.0f, 80.0f}, BankLook::kGreen);
    element->button = buy;
    element->priceText =
        BuiltInLook::AddText(buy->gameObject(), "Price", {0.0f, 0.0f}, {280.0f, 70.0f}, 40, {1, 1, 1, 1});
}

// One target tile: title, discount badge, "limited" label, one panel per
// item count for offers and for packs, the limit line and the price button.
void TargetTile(engine::GameObject& parent, int index) {
    // Indices 0, 1 and 2 give x = -470, 0 and 470. A fourth tile would land at 940, outside the
    // 1440 wide panel that BuildLook places the tiles in.
    const float x = -470.0f + static_cast<float>(index) * 470.0f;
    engine::Image* card = BuiltInLook::Image(parent, "Target" + std::to_string(index + 1), {x, 0.0f},
                                             {440.0f, 620.0f}, BankLook::kPaper, true);
    engine::GameObject& tile = card->gameObject();
    auto* element = tile.AddComponent<BankTargetElementUIBehaviour>();
    element->titleText = BuiltInLook::AddText(tile, "Title", {0.0f, 255.0f}, {400.0f, 70.0f}, 40, BankLook::kTitleInk);
    // The text has to be a direct child of its badge, here and for the limited label below,
    // because the tile hides a badge by switching off the text's parent.
    engine::Image* discount = BuiltInLook::Image(tile, "Discount", {140.0f, 190.0f}, {140.0f, 56.0f}, BankLook::kBadge);
    element->discountText =
        BuiltInLook::AddText(discount->gameObject(), "Text", {0.0f, 0.0f}, {130.0f, 50.0f}, 32, {1, 1, 1, 1});
    engine::Image* limited =
        BuiltInLook::Image(tile, "Limited", {-120.0f, 190.0f}, {170.0f, 56.0f}, {0.36f, 0.52f, 0.86f, 1.0f});
    element->extraText =
        BuiltInLook::AddText(limited->gameObject(), "Text", {0.0f, 0.0f}, {160.0f, 50.0f}, 30, {1, 1, 1, 1});
    // The first pass builds the offer panels, the second the pack panels. Panels are appended in
    // order of k, so the one at index k holds k + 1 cells; the tile picks its panel by item count
    // minus one and depends on this.
    for (int pack = 0; pack < 2; ++pack) {
        for (int k = 0; k < BankUIBehaviour::kMaxTargetItems; ++k) {
            engine::GameObject& panel = *tile.CreateChild((pack != 0 ? "PackPanel" : "OfferPanel") + std::to_string(k + 1));
            BuiltInLook::Place(panel, {0.0f, 20.0f}, {420.0f, 300.0f});
            const int count = k + 1;
            for (int j = 0; j < count; ++j) {
                // One row of up to two, two rows for three and four.
                const int columns = count == 1 ? 1 : 2;
                const int rows = count <= 2 ? 1 : 2;
                const int column = j % columns;
                const int row = j / columns;
                const bool lastAlone = count == 3 && j == 2;
                // Three items land at (-95, 75), (95, 75) and (0, -75), the last one centred under
                // the pair. Two items share one row at -95 and 95, and a single one sits in the
                // middle with a larger cell.
                const float cx = lastAlone ? 0.0f : (static_cast<float>(column) - (columns - 1) * 0.5f) * 190.0f;
                const float cy = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * 150.0f;
                BuiltInLook::ItemCountCell(panel, "Item" + std::to_string(j + 1), {cx, cy}, count == 1 ? 170.0f : 100.0f,
                                           34);
            }
            // Panels start hidden; the tile's UpdateValues later switches on the one that fits its
            // target.
            panel.SetActive(false);
            (pack != 0 ? element->panelsPacks : element->panelsOffers).emplace_back(&panel);
        }
    }
    element->limitText = BuiltInLook::AddText(tile, "Limit", {0.0f, -165.0f}, {400.0f, 50.0f}, 30, BankLook::kInk);
    engine::Button* buy = BuiltInLook::Button(tile, "BuyButton", {0.0f, -250.0f}, {320.0f, 86.0f}, BankLook::kGreen);
    element->button = buy;
    // This text is not stored in the element. The tile's Initialize finds it by searching beneath
    // the button.
    BuiltInLook::AddText(buy->gameObject(), "Price", {0.0f, 0.0f}, {300.0f, 76.0f}, 40, {1, 1, 1, 1});
}

}  // namespace bank_window

void BankUIBehaviour::Show(const std::string& name_id) {
    // Show may be called before PreInitialize or Initialize has set the window, so it is looked up
    // here.
    if (!m_BaseUI) {
        m_BaseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = m_BaseUI.Get()) {
        // Must come before ui->Show below: the ShowAction handler that opens the remembered tab is
        // subscribed in Initialize, and without it the window would open with no tab chosen.
        window->CheckIsInitialized();
    }
    // The coin id leads to the coins tab and any other name, rubies included, to the offers. The
    // tab is only noted here; the ShowAction handler switches to it.
    m_SelectedTabDelayed = name_id == MainManager::NAME_ID_COIN ? SelectedTab::Coins : SelectedTab::Offers;
    // Opening the bank asks again what the store left open: a catalogue
    // that came empty, purchases it never answered.
    BankManager::AskCatalogueAgain();
    BankManager::AskUnansweredAgain();
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    } else {
        engine::Log::Warning("no window system to open the bank in");
    }
}

// Builds the look ahead of Initialize. A set headerText is the sign that it already stands, and
// Initialize makes the same test, so the panels are not built twice.
void BankUIBehaviour::PreInitialize(BaseUIBehaviour& baseUI) {
    m_BaseUI = &baseUI;
    if (!headerText) {
        BuildLook(baseUI);
    }
}

void BankUIBehaviour::Initialize(BaseUIBehaviour& baseUI) {
    m_BaseUI = &baseUI;
    // A second pass would subscribe the handlers again, and each event would then be answered
    // twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!headerText) {
        BuildLook(baseUI);
    }
    const engine::Ref<BankUIBehaviour> self(this);
    m_Subscriptions.push_back(baseUI.ShowAction.Subscribe([self] {
        BankUIBehaviour* bank = self.Get();
        // Normally the tab is None at this point, because hiding resets it, so the remembered tab
        // is opened. If it is already open the rebuild is skipped, but the price notice is still
        // brought up to date.
        if (bank != nullptr && bank->m_SelectedTabDelayed != bank->m_SelectedTab) {
            bank->BaseUpdateTab(bank->m_SelectedTabDelayed);
        }
        if (bank != nullptr) {
            bank->ShowPricesMissing();
        }
    }));
    m_Subscriptions.push_back(baseUI.HideCallback.Subscribe([self] {
        BankUIBehaviour* bank = self.Get();
        if (bank != nullptr && bank->m_SelectedTab != SelectedTab::None) {
            // The tab is closed before the failure line is cleared. ShowPurchaseFailed ends in
            // ShowPricesMissing, which hides its line because the tab is None by then; in the
            // other order the line could stay on.
            bank->BaseUpdateTab(SelectedTab::None);
        }
        if (bank != nullptr) {
            bank->ShowPurchaseFailed(false);
        }
    }));
    m_Subscriptions.push_back(
        BankManager::PurchaseFinished.Subscribe([self](const std::string& productId, bool confirmed) {
            BankUIBehaviour* bank = self.Get();
            if (bank != nullptr && bank->gameObject().activeInHierarchy()) {
                // A confirmed purchase takes down a failure line still standing. An unconfirmed
                // one shows the line, worded by whether the product is still being checked. While
                // the window is hidden the result is not shown at all.
                bank->ShowPurchaseFailed(!confirmed, BankManager::IsBeingChecked(productId)
                                                         ? "BANK_WINDOW_PURCHASE_CHECKING"
                                                         : "BANK_WINDOW_PURCHASE_FAILED");
            }
        }));
    // A catalogue that comes while the bank is open prices its tiles at once.
    m_Subscriptions.push_back(BankManager::OnPurchaseControllerInited.Subscribe([self] {
        if (BankUIBehaviour* bank = self.Get(); bank != nullptr && bank->gameObject().activeInHierarchy()) {
            // Going through the open tab again makes its tiles ask for their values anew, now that
            // the catalogue has arrived. The notice about missing prices is then judged on the
            // same state.
            bank->ForceUpdate();
            bank->ShowPricesMissing();
        }
    }));
    if (engine::Button* back = baseUI.backButton.Get()) {
        const engine::Ref<BaseUIBehaviour> window(&baseUI);
        m_Subscriptions.push_back(back->onClick().Subscribe([window] {
            if (BaseUIBehaviour* shown = window.Get()) {
                shown->Hide();
            }
        }));
    }
    // The tiles are found by searching the children, so BuildLook must have run by now.
    m_Elements.clear();
    m_ElementsTarget.clear();
    for (BankElementUIBehaviour* tile : gameObject().GetComponentsInChildren<BankElementUIBehaviour>(true)) {
        m_Elements.emplace_back(tile);
    }
    for (BankTargetElementUIBehaviour* tile : gameObject().GetComponentsInChildren<BankTargetElementUIBehaviour>(true)) {
        m_ElementsTarget.emplace_back(tile);
    }
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        // The place in the list becomes the tile's number, and GetStoreID looks up that same
        // number in the tab's ids. The order in which the search returns the tiles therefore
        // decides which product each one sells.
        m_Elements[i]->Initialize(static_cast<int>(i), this);
    }
    for (std::size_t i = 0; i < m_ElementsTarget.size(); ++i) {
        m_ElementsTarget[i]->Initialize(static_cast<int>(i), this);
    }
    const std::pair<engine::Button*, SelectedTab> tabs[] = {{offersButton.Get(), SelectedTab::Offers},
                                                            {rubiesButton.Get(), SelectedTab::Rubies},
                                                            {coinsButton.Get(), SelectedTab::Coins},
                                                            {packsButton.Get(), SelectedTab::Packs}};
    for (const auto& [button, tab] : tabs) {
        if (button == nullptr) {
            continue;
        }
        // A plain copy for the lambda to capture, since structured bindings could not be captured
        // before C++20.
        const SelectedTab chosen = tab;
        m_Subscriptions.push_back(button->onClick().Subscribe([self, chosen] {
            BankUIBehaviour* bank = self.Get();
            // Pressing the tab that is already open does nothing, which spares rebuilding its
            // tiles.
            if (bank != nullptr && bank->m_SelectedTab != chosen) {
                bank->BaseUpdateTab(chosen);
            }
        }));
    }
}

void BankUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    // The look goes into the window's body where there is one, and otherwise straight onto the
    // window object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BankLook::Panel(parent, "Panel", {0.0f, -10.0f}, {1500.0f, 940.0f});
    headerText = BuiltInLook::AddText(panel, "Header", {0.0f, 410.0f}, {900.0f, 80.0f}, 60, BankLook::kTitleInk);
    engine::GameObject& tabs = *panel.CreateChild("Tabs");
    BuiltInLook::Place(tabs, {0.0f, 310.0f}, {1400.0f, 100.0f});
    offersButton = bank_window::Tab(tabs, "OffersTab", -495.0f, "bank_tab_offers", "BANK_WINDOW_TAB_OFFERS",
                                    offersButtonIcon);
    rubiesButton = bank_window::Tab(tabs, "RubiesTab", -165.0f, "ruby_3", "BANK_WINDOW_TAB_RUBIES", rubiesButtonIcon);
    coinsButton = bank_window::Tab(tabs, "CoinsTab", 165.0f, "coins_3", "BANK_WINDOW_TAB_COINS", coinsButtonIcon);
    packsButton = bank_window::Tab(tabs, "PacksTab", 495.0f, "bank_tab_packs", "BANK_WINDOW_TAB_PACKS",
                                   packsButtonIcon);
    engine::GameObject& packs = *panel.CreateChild("MainPanel");
    BuiltInLook::Place(packs, {0.0f, -130.0f}, {1440.0f, 660.0f});
    for (int i = 0; i < kPackTiles; ++i) {
        bank_window::PackTile(packs, i);
    }
    engine::GameObject& targetsPanel = *panel.CreateChild("TargetPanel");
    BuiltInLook::Place(targetsPanel, {0.0f, -130.0f}, {1440.0f, 660.0f});
    for (int i = 0; i < kTargetTiles; ++i) {
        bank_window::TargetTile(targetsPanel, i);
    }
    // Both panels cover the same area and start hidden. BaseUpdateTab shows at most one of them,
    // depending on which list it filled.
    packs.SetActive(false);
    targetsPanel.SetActive(false);
    mainPanel = &packs;
    targetPanel = &targetsPanel;
    purchaseFailedText =
        BuiltInLook::AddText(panel, "PurchaseFailed", {0.0f, -440.0f}, {1300.0f, 50.0f}, 34, BankLook::kTitleInk);
    // Only a first wording; ShowPurchaseFailed sets the text again from its key whenever the line
    // is shown.
    BuiltInLook::SetText(purchaseFailedText.Get(), LocalizationManager::GetText("BANK_WINDOW_PURCHASE_FAILED"));
    BuiltInLook::SetShown(purchaseFailedText.Get(), false);
    // Sits in exactly the same place as the failure line above, so the two must not be visible
    // together. ShowPricesMissing sees to that.
    pricesMissingText =
        BuiltInLook::AddText(panel, "PricesMissing", {0.0f, -440.0f}, {1300.0f, 50.0f}, 34, BankLook::kTitleInk);
    BuiltInLook::SetText(pricesMissingText.Get(), LocalizationManager::GetText("BANK_WINDOW_PRICES_MISSING"));
    BuiltInLook::SetShown(pricesMissingText.Get(), false);
    BuiltInLook::CornerClose(window, panel, {1500.0f, 940.0f}, 30.0f);
    window.UpdateVisuals();
}

// Shows the failure line for kPurchaseFailedSeconds, or takes it down at once. The key is read
// only when shown is true. The timer is set before ShowPricesMissing runs, because that method
// reads it to decide whether the shared place is free.
void BankUIBehaviour::ShowPurchaseFailed(bool shown, const char* key) {
    m_PurchaseFailedLeft = shown ? kPurchaseFailedSeconds : 0.0f;
    if (shown) {
        BuiltInLook::SetText(purchaseFailedText.Get(), LocalizationManager::GetText(key));
    }
    BuiltInLook::SetShown(purchaseFailedText.Get(), shown);
    ShowPricesMissing();
}

// The price notice gives way to a failure line still counting down, and shows only while a tab is
// open. Since the answer depends on the timer, the tab and the catalogue, this is called again
// after changes to any of them.
void BankUIBehaviour::ShowPricesMissing() {
    BuiltInLook::SetShown(pricesMissingText.Get(),
                          m_PurchaseFailedLeft <= 0.0f && m_SelectedTab != SelectedTab::None &&
                              BankManager::PricesMissing());
}

// Counts the failure line down and does nothing once the time is used up. A new failure in the
// meantime sets the full time again.
void BankUIBehaviour::Update() {
    if (m_PurchaseFailedLeft <= 0.0f) {
        return;
    }
    m_PurchaseFailedLeft -= static_cast<float>(engine::Time::deltaTime());
    if (m_PurchaseFailedLeft <= 0.0f) {
        // Goes through ShowPurchaseFailed instead of just hiding the text, so that the notice
        // about missing prices can take the place back.
        ShowPurchaseFailed(false);
    }
}

engine::Button* BankUIBehaviour::TabButton(SelectedTab tab) const {
    switch (tab) {
        case SelectedTab::Offers:
            return offersButton.Get();
        case SelectedTab::Rubies:
            return rubiesButton.Get();
        case SelectedTab::Coins:
            return coinsButton.Get();
        case SelectedTab::Packs:
            return packsButton.Get();
        case SelectedTab::None:
            break;
    }
    return nullptr;
}

// Switches to a tab, or closes the open one when given None. It is also used to refresh the open
// tab, so it has to work when tab equals m_SelectedTab: the lists are read again, the highlight
// goes to Normal and back to Selected, and the tiles are updated.
void BankUIBehaviour::BaseUpdateTab(SelectedTab tab) {
    // Both lists are dropped first, so that after the switch below just one of them is set. The
    // panels and the tile updates further down go by which one that is.
    storeIds.reset();
    targets.reset();
    if (m_SelectedTab != SelectedTab::None) {
        // The old highlight must be reset before m_SelectedTabTargetUI is pointed at the new tab's
        // button; afterwards the old one could no longer be reached and would stay marked.
        if (TargetUIBehaviour* highlight = m_SelectedTabTargetUI.Get()) {
            highlight->SetState(TargetUIBehaviour::State::Normal);
        }
    }
    // Closing hides both panels and stops here. The header and icons keep their last state until
    // the next tab is opened.
    if (tab == SelectedTab::None) {
        m_SelectedTab = SelectedTab::None;
        if (engine::GameObject* panel = mainPanel.Get()) {
            panel->SetActive(false);
        }
        if (engine::GameObject* panel = targetPanel.Get()) {
            panel->SetActive(false);
        }
        return;
    }
    // An empty slot is kept as an empty id instead of being left out. With slots A, none, C the
    // third tile still finds C at index 2; dropping the gap would move C to the second tile.
    auto idsOf = [](const std::vector<std::optional<std::string>>& slots) {
        std::vector<std::string> ids;
        ids.reserve(slots.size());
        for (const std::optional<std::string>& id : slots) {
            ids.push_back(id.value_or(std::string()));
        }
        return ids;
    };
    switch (tab) {
        case SelectedTab::Offers:
            targets = BankManager::targetOffersVisible();
            break;
        case SelectedTab::Rubies:
            storeIds = idsOf(BankManager::rubiesStoreIds());
            break;
        case SelectedTab::Coins:
            storeIds = idsOf(BankManager::coinsStoreIds());
            break;
        case SelectedTab::Packs:
            targets = BankManager::targetPacksVisible();
            break;
        case SelectedTab::None:
            break;
    }
    if (engine::Button* button = TabButton(tab)) {
        if (auto* highlight = dynamic_cast<TargetUIBehaviour*>(button->targetGraphic())) {
            m_SelectedTabTargetUI = highlight;
        }
    }
    const std::pair<engine::Image*, SelectedTab> icons[] = {{offersButtonIcon.Get(), SelectedTab::Offers},
                                                            {rubiesButtonIcon.Get(), SelectedTab::Rubies},
                                                            {coinsButtonIcon.Get(), SelectedTab::Coins},
                                                            {packsButtonIcon.Get(), SelectedTab::Packs}};
    for (const auto& [icon, iconTab] : icons) {
        if (icon != nullptr) {
            icon->SetColor(iconTab == tab ? bank_window::kIconShown : bank_window::kIconDimmed);
        }
    }
    m_SelectedTab = tab;
    if (TargetUIBehaviour* highlight = m_SelectedTabTargetUI.Get()) {
        highlight->SetState(TargetUIBehaviour::State::Selected);
    }
    if (engine::GameObject* panel = mainPanel.Get()) {
        // Goes by whether the list was set, not by whether it has entries, so a tab with an empty
        // list still shows its panel.
        panel->SetActive(storeIds.has_value());
    }
    if (engine::GameObject* panel = targetPanel.Get()) {
        panel->SetActive(targets.has_value());
    }
    // The lists must be filled before this point, because each tile calls back into the window for
    // its entry while it updates.
    if (storeIds) {
        for (const engine::Ref<BankElementUIBehaviour>& tile : m_Elements) {
            if (BankElementUIBehaviour* element = tile.Get()) {
                element->UpdateValues();
            }
        }
    }
    if (targets) {
        // Tiles past the end of the list are updated too. With two targets the third tile gets
        // nullopt and clears itself, so nothing from the tab before stays on it.
        for (const engine::Ref<BankTargetElementUIBehaviour>& tile : m_ElementsTarget) {
            if (BankTargetElementUIBehaviour* element = tile.Get()) {
                element->UpdateValues();
            }
        }
    }
    BuiltInLook::SetText(headerText.Get(),
                         LocalizationManager::GetText(bank_window::kTitleKeys[static_cast<int>(tab)]));
}

// Runs the open tab again with fresh lists from BankManager. A hidden window is left alone, as its
// tab is filled on the next opening anyway.
void BankUIBehaviour::ForceUpdate() {
    if (gameObject().activeInHierarchy()) {
        BaseUpdateTab(m_SelectedTab);
    }
}

// Called by number. No list, as on the offers and packs tabs, a negative number or one past the
// end gives an empty id. The sign is tested before the cast, which would turn a negative number
// into a large one.
std::string BankUIBehaviour::GetStoreID(int number) {
    if (!storeIds || number < 0 || static_cast<std::size_t>(number) >= storeIds->size()) {
        return {};
    }
    return (*storeIds)[static_cast<std::size_t>(number)];
}

// The counterpart for target tiles, with the same range checks. The target is returned by value,
// so a tile can keep it after the window has dropped its list.
std::optional<BankManager::Target> BankUIBehaviour::GetBankTarget(int number) {
    if (!targets || number < 0 || static_cast<std::size_t>(number) >= targets->size()) {
        return std::nullopt;
    }
    return (*targets)[static_cast<std::size_t>(number)];
}

void BankUIBehaviour::AnimateIcons(BankElementUIBehaviour& bankElementUI, const MainManager::Item& item) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    engine::Image* image = bankElementUI.itemImage.Get();
    // Without a HUD to fly to or a picture to fly from the show is skipped; nothing else depends
    // on it, as FlyShowOnly does not add to the inventory.
    if (hud == nullptr || image == nullptr) {
        return;
    }
    bank_window::FlyShowOnly(*hud, item.name_id, item.amount(), image->gameObject().GetComponent<engine::RectTransform>());
}

void BankUIBehaviour::AnimateCountIcon(ItemCountElementUIBehaviour& itemElementUI) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    const std::optional<MainManager::Item>& item = itemElementUI.item();
    if (hud == nullptr || !item) {
        return;
    }
    // The flight starts from the cell's target object where it has one, otherwise from its
    // picture. With neither there is no starting point and nothing flies.
    engine::GameObject* from = itemElementUI.itemTargetUIBehaviour
                                   ? &itemElementUI.itemTargetUIBehaviour->gameObject()
                                   : (itemElementUI.itemImage ? &itemElementUI.itemImage->gameObject() : nullptr);
    if (from == nullptr) {
        return;
    }
    // Items of the top panel fly with their amount, others with a count of 0: a bundle of five of
    // some other item passes 0, not 5.
    const int count = MainManager::IsTopPanelItem(item->name_id) ? item->amount() : 0;
    bank_window::FlyShowOnly(*hud, item->name_id, count, from->GetComponent<engine::RectTransform>());
}
