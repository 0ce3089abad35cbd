/*
 * Shows another player's stand, sells its goods and leads on to the owner's farm. A stand comes in
 * one of two ways: Bind takes an entry and loads its stand, while LoadNeighborMarket only readies
 * the window for a paged owner and waits for the answer to be handed in. Either way a readable
 * answer ends in ReadStand, which fills the orders, the slot count and the live watch that
 * purchases and socket messages work on. m_FromPageButton decides whose uid the stand has and
 * m_LoadNumber tells a late answer from a current one, so code that changes the stand has to keep
 * both in step. On closing, AfterHide first uses the flags to choose what opens next and only then
 * clears them.
 */
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerElementUIBehaviour.h"
#include "src/features/trade/MarketStandWindowLook.h"
#include "src/features/trade/TradeHelpers.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using trade_helpers::Hud;

constexpr const char* kVirtualNeighborUid = WWWManager::VIRTUAL_NEIGHBOR_UID;
constexpr int kFlyupFontSize = 42;
constexpr float kFlyupSeconds = 2.0f;

}  // namespace

// --- entry points -------------------------------------------------------------------------

MarketStandPlayerUIBehaviour* MarketStandPlayerUIBehaviour::Current() {
    // Looked up anew on each call; a missing manager or window gives null, and the static entry
    // points below then do nothing or return none.
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->marketStandPlayerUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<MarketStandPlayerUIBehaviour>() : nullptr;
}

std::optional<MainManager::Item> MarketStandPlayerUIBehaviour::OrderItem(int order_id) {
    const MarketStandPlayerUIBehaviour* window = Current();
    if (window == nullptr) {
        return std::nullopt;
    }
    // The item is copied out, so the result outlives a later reload of m_Orders. No window, an
    // unknown id and a slot without goods all give the same empty result.
    const auto it = window->m_Orders.find(order_id);
    return it != window->m_Orders.end() ? it->second.item : std::nullopt;
}

void MarketStandPlayerUIBehaviour::Hide() {
    if (MarketStandPlayerUIBehaviour* window = Current()) {
        window->HideWindow();
    }
}

void MarketStandPlayerUIBehaviour::data(std::shared_ptr<NewspaperUIBehaviour::Data> entry) {
    MarketStandPlayerUIBehaviour* window = Current();
    if (window == nullptr) {
        engine::Log::Warning("MarketStandPlayerUIBehaviour: no window for another player's stand");
        return;
    }
    // The entry is handed over only to a window that exists; nothing is kept for one created
    // later.
    window->Bind(std::move(entry));
}

void MarketStandPlayerUIBehaviour::fromNewspaper(bool value) {
    if (MarketStandPlayerUIBehaviour* window = Current()) {
        // The flag decides whether the bound entry may be a trip's target, so the visit button is
        // worked out again at once. Bind leaves this flag as it is.
        window->m_FromNewspaper = value;
        window->SetVisitButton();
    }
}

void MarketStandPlayerUIBehaviour::OnGetSocketMessage(const MarketStandBehaviour::SocketMessage& message) {
    if (MarketStandPlayerUIBehaviour* window = Current()) {
        window->ApplyMessage(message);
    }
}

// --- set-up ---------------------------------------------------------------------------------

void MarketStandPlayerUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The header text stands for the whole set of widgets: a scene that brings it is taken as
    // complete, and one without it gets the built look.
    if (!headerText) {
        MarketStandWindowLook::BuildFriendStand(*this, window);
    }
}

void MarketStandPlayerUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Bind and LoadNeighborMarket come through here each time they run. A second pass would
    // subscribe the buttons again, and one tap would then page two neighbours on.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    // The widgets have to exist before the rows are collected and the buttons subscribed: the null
    // tests below would skip missing ones for good, m_Bound being set already.
    PreInitialize(window);
    m_Rows.clear();
    int index = 0;
    // Purchase finds the order by row.index(), so a row's place in this walk is the order id it
    // sells: the first row found gets 0, the twelfth 11.
    for (MarketStandPlayerElementUIBehaviour* row :
         window.gameObject().GetComponentsInChildren<MarketStandPlayerElementUIBehaviour>(true)) {
        row->Initialize(*this, index++);
        m_Rows.emplace_back(row);
    }
    // The handlers hold a Ref and test it, so a click that arrives after the component is gone
    // does nothing.
    const engine::Ref<MarketStandPlayerUIBehaviour> self(this);
    if (engine::Button* button = backButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (self) {
                self->HideWindow();
            }
        }));
    }
    if (engine::Button* button = visitNeighborButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (self) {
                self->Visit();
            }
        }));
    }
    // However the window closes (its back button, the curtain, the device's
    // back, the registry closing everything) the stand is let go the same way.
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (self) {
            self->AfterHide();
        }
    }));
    // Paging here goes on through the own stand window's neighbour list.
    if (engine::Button* button = prevNeighborButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([] {
            if (MarketStandLeftUIBehaviour* stand = MarketStandLeftUIBehaviour::Current()) {
                stand->PrevNeighborButtonClick();
            }
        }));
    }
    if (engine::Button* button = nextNeighborButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([] {
            if (MarketStandLeftUIBehaviour* stand = MarketStandLeftUIBehaviour::Current()) {
                stand->NextNeighborButtonClick();
            }
        }));
    }
    BuiltInLook::SetText(visitNeighborText.Get(), LocalizationManager::GetText("SOCIAL_WINDOW_NODE_BUTTON_VISITING"));
    HidePaging();
    RefreshRows();
    SetVisitButton();
}

// --- the stand ------------------------------------------------------------------------------

void MarketStandPlayerUIBehaviour::Bind(std::shared_ptr<NewspaperUIBehaviour::Data> entry) {
    // An entry may arrive before the window was ever set up; the header and the rows used below
    // must be there first.
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        Initialize(*window);
    }
    // The former player's record has to let go of the header before another one takes it, or the
    // header would go on following both.
    if (m_Data) {
        m_Data->UnsetUserInfo(headerText.Get(), avatarImage.Get());
    }
    // An offer or a visited player: no paged stand any more.
    UnbindPagedOwner();
    // Must fall before Load: with the flag still up, marketStandOwnerUid would ask the paged owner
    // just dropped, get an empty uid, and nothing would be loaded.
    m_FromPageButton = false;
    HidePaging();
    m_Data = std::move(entry);
    if (m_Data) {
        m_Data->SetUserInfo(headerText.Get(), avatarImage.Get(), {}, std::string("MARKET_STAND_WINDOW_TITLE_FRIEND"));
    } else {
        BuiltInLook::SetText(headerText.Get(), "");
    }
    // Emptied before the request goes out, so the former stand's goods cannot be bought under the
    // new owner's uid while the answer is awaited.
    ClearMarket();
    Load();
}

void MarketStandPlayerUIBehaviour::Load() {
    const std::string owner = marketStandOwnerUid();
    // Counted even when there is no owner, so binding no entry also cancels a request still out.
    // Example: load 4 is out, an empty binding makes the number 5, and the answer that carries 4
    // is dropped.
    const int load = ++m_LoadNumber;
    if (owner.empty()) {
        return;
    }
    if (engine::GameObject* loading = loadingAnimation.Get()) {
        loading->SetActive(true);
    }
    SetCurtainCatchesTaps(false);
    const engine::Ref<MarketStandPlayerUIBehaviour> self(this);
    // Caught with the request, because a reload after a refused purchase may concern a paged
    // stand: LoadMarketHandler would hide its paging buttons and clear the flag, so such an answer
    // must go to the other handler.
    const bool paged = m_FromPageButton;
    // The virtual neighbour's stand comes with the player's own list.
    WWWManager::Singleton().LoadMarket(owner == kVirtualNeighborUid ? WWWRequestManager::myUID : owner,
                                       [self, load, paged](const engine::JSONNode& answer) {
                                           // A newer load, a page turn, LeavePaging and closing
                                           // all move m_LoadNumber on, so an equal number means
                                           // the window still shows the stand that was asked for.
                                           if (!self || self->m_LoadNumber != load) {
                                               return;
                                           }
                                           if (paged) {
                                               self->LoadNeighborMarketHandler(answer);
                                           } else {
                                               self->LoadMarketHandler(answer);
                                           }
                                       },
                                       false);
}

void MarketStandPlayerUIBehaviour::LoadMarketHandler(const engine::JSONNode& answer) {
    const std::string owner = marketStandOwnerUid();
    if (engine::GameObject* loading = loadingAnimation.Get()) {
        loading->SetActive(false);
    }
    // Done before the answer is looked at, so a failed load also ends with the loading sign gone
    // and the curtain catching taps.
    SetCurtainCatchesTaps(true);
    HidePaging();
    m_FromPageButton = false;
    // Without a readable answer the orders stay as they were: none after Bind, the former list
    // after a reload.
    if (!answer.IsObject()) {
        return;
    }
    ReadStand(answer, owner);
}

void MarketStandPlayerUIBehaviour::ReadStand(const engine::JSONNode& answer, const std::string& owner) {
    const MarketStandBehaviour::Data stand(answer, owner == kVirtualNeighborUid, nullptr);
    MarketStandBehaviour::ConnectSocketWindowUID(owner);
    // Keeps the uid the channel was asked for. By the time the watch is released
    // marketStandOwnerUid may already name someone else, so the release must go by this copy.
    m_WatchedUid = owner;
    // Usable slots grow by one with each stand level: if slots_start were 4, a stand of lvl 3
    // would have 7.
    m_Slots = MarketStandBehaviour::info().slots.slots_start + stand.lvl;
    m_Orders.clear();
    m_PromoOrderId.reset();
    m_StandRead = true;
    for (const MarketStandBehaviour::Order& order : stand.orders) {
        // try_emplace keeps the first order of an id and gives false for a repeat, so a doubled id
        // changes neither the map nor the promo. A paged stand has no m_Data and so no promo
        // order.
        if (m_Orders.try_emplace(order.order_id, order).second && m_Data && order.order_id == m_Data->order_id) {
            m_PromoOrderId = order.order_id;
        }
    }
    RefreshRows();
    SetVisitButton();
}

// --- paging ----------------------------------------------------------------------------------

void MarketStandPlayerUIBehaviour::LoadNeighborMarket(const MainManager::UserData::Ptr& owner,
                                                      const MainManager::UserData::Ptr& previous,
                                                      const MainManager::UserData::Ptr& next) {
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        Initialize(*window);
    }
    m_FromPageButton = true;
    // Paging leaves the newspaper behind: with this flag down AfterHide neither reopens it nor
    // marks an offer as gone.
    m_FromNewspaper = false;
    // An offer's answer still out belongs to a stand no longer shown.
    ++m_LoadNumber;
    // The former owner's watch ends here, while its uid is still known; ReadStand will overwrite
    // m_WatchedUid with the new owner.
    if (!m_WatchedUid.empty()) {
        MarketStandBehaviour::DisconnectSocketWindowUID(m_WatchedUid);
        m_WatchedUid.clear();
    }
    if (m_Data) {
        m_Data->UnsetUserInfo(headerText.Get(), avatarImage.Get());
        m_Data.reset();
    }
    UnbindPagedOwner();
    m_CurrentNeigborData = owner;
    // Needs the page flag and the new owner already set, since GetVisitUID reads both.
    SetVisitButton();
    const MarketStandLeftUIBehaviour* stand = MarketStandLeftUIBehaviour::Current();
    // The previous button is offered in any case, the next one only from three entries on: with 2
    // entries just the previous one shows, with 3 both do. No stand window counts as no entries.
    const std::size_t entries = stand != nullptr ? stand->neighborList().size() : 0;
    MarketStandLeftUIBehaviour::SetPagingTarget(prevNeighborButton.Get(), prevNeighborNameText.Get(),
                                                prevNeighborAvatarImage.Get(), true, previous, m_PrevTarget);
    MarketStandLeftUIBehaviour::SetPagingTarget(nextNeighborButton.Get(), nextNeighborNameText.Get(),
                                                nextNeighborAvatarImage.Get(), entries > 2, next, m_NextTarget);
    if (m_CurrentNeigborData) {
        m_CurrentNeigborData->SetUserInfo(headerText.Get(), avatarImage.Get(), {},
                                          std::string("MARKET_STAND_WINDOW_TITLE_FRIEND"));
    } else {
        BuiltInLook::SetText(headerText.Get(), "");
    }
    // The sign goes up here although no request is sent; it comes down when the answer is passed
    // to LoadNeighborMarketHandler.
    if (engine::GameObject* loading = loadingAnimation.Get()) {
        loading->SetActive(true);
    }
    SetCurtainCatchesTaps(false);
}

void MarketStandPlayerUIBehaviour::LoadNeighborMarketHandler(const engine::JSONNode& answer) {
    // The answer can come after Bind, LeavePaging or closing has cleared the flag. Read then, the
    // stand would be filed under the bound entry's uid, or under none.
    if (!m_FromPageButton) {
        return;
    }
    if (engine::GameObject* loading = loadingAnimation.Get()) {
        loading->SetActive(false);
    }
    if (!answer.IsObject()) {
        return;
    }
    ReadStand(answer, marketStandOwnerUid());
}

void MarketStandPlayerUIBehaviour::LeavePaging() {
    if (!m_WatchedUid.empty()) {
        MarketStandBehaviour::DisconnectSocketWindowUID(m_WatchedUid);
        m_WatchedUid.clear();
    }
    // Cancels a reload this window asked for itself; an answer handed in from outside is stopped
    // by the page flag, cleared below.
    ++m_LoadNumber;
    UnbindPagedOwner();
    m_FromPageButton = false;
    HidePaging();
    if (engine::GameObject* loading = loadingAnimation.Get()) {
        loading->SetActive(false);
    }
    ClearMarket();
    SetVisitButton();
}

void MarketStandPlayerUIBehaviour::UnbindPagedOwner() {
    // The record must release the header before it is reset. Without a paged owner this does
    // nothing, so callers need not ask first.
    if (m_CurrentNeigborData) {
        m_CurrentNeigborData->UnsetUserInfo(headerText.Get(), avatarImage.Get());
        m_CurrentNeigborData.reset();
    }
}

void MarketStandPlayerUIBehaviour::HidePaging() {
    MarketStandLeftUIBehaviour::SetPagingTarget(prevNeighborButton.Get(), prevNeighborNameText.Get(),
                                                prevNeighborAvatarImage.Get(), false, nullptr, m_PrevTarget);
    MarketStandLeftUIBehaviour::SetPagingTarget(nextNeighborButton.Get(), nextNeighborNameText.Get(),
                                                nextNeighborAvatarImage.Get(), false, nullptr, m_NextTarget);
}

void MarketStandPlayerUIBehaviour::ClearMarket() {
    m_Orders.clear();
    m_PromoOrderId.reset();
    // Goes down together with the orders: otherwise AfterHide would take the empty map for a stand
    // whose offer has been withdrawn and mark it sold out.
    m_StandRead = false;
    m_Slots = 0;
    RefreshRows();
}

const MarketStandBehaviour::Order* MarketStandPlayerUIBehaviour::promoOrder() const {
    // Looked up by id at each call, as messages and reloads change the map in between. Null means
    // that no promo order was read or that it has left the map since; the pointer holds only until
    // the orders change again.
    if (!m_PromoOrderId) {
        return nullptr;
    }
    const auto it = m_Orders.find(*m_PromoOrderId);
    return it != m_Orders.end() ? &it->second : nullptr;
}

void MarketStandPlayerUIBehaviour::RefreshRows() {
    for (const auto& ref : m_Rows) {
        if (MarketStandPlayerElementUIBehaviour* row = ref.Get()) {
            row->OnVirtualNumberSet();
        }
    }
}

void MarketStandPlayerUIBehaviour::ApplyMessage(const MarketStandBehaviour::SocketMessage& message) {
    // The empty owner needs its own test: without a shown stand marketStandOwnerUid is empty too,
    // and the two would pass as equal. With no orders in the map there is nothing to update.
    if (!message.isInited || m_Orders.empty() || message.owner.empty() || message.owner != marketStandOwnerUid()) {
        return;
    }
    if (MarketStandBehaviour::Apply(m_Orders, message, false)) {
        RefreshRows();
    }
}

// --- who and whither --------------------------------------------------------------------------

std::string MarketStandPlayerUIBehaviour::marketStandOwnerUid() const {
    // While the page flag is up only the paged owner counts; if there is none the result is empty
    // and does not fall back to the bound entry. Load takes an empty uid as nothing to ask for.
    if (m_FromPageButton) {
        return m_CurrentNeigborData ? m_CurrentNeigborData->uid() : std::string();
    }
    const std::optional<std::string> uid = m_Data ? m_Data->GetUID() : std::nullopt;
    return uid.value_or(std::string());
}

std::optional<std::string> MarketStandPlayerUIBehaviour::GetVisitUID() const {
    // Narrower than marketStandOwnerUid: an entry bound without the newspaper flag, such as a
    // visited player's, gives a stand to show but no trip.
    if (m_FromNewspaper && m_Data) {
        return m_Data->GetUID();
    }
    // Only a stand shown by paging leads to its owner's farm: a paged owner
    // kept from an earlier opening is no trip's target.
    if (m_FromPageButton && m_CurrentNeigborData) {
        return m_CurrentNeigborData->uid();
    }
    return std::nullopt;
}

bool MarketStandPlayerUIBehaviour::CanVisit() const {
    const std::optional<std::string> uid = GetVisitUID();
    if (!uid || uid->empty() || *uid == WWWRequestManager::myUID) {
        return false;
    }
    const MainManager* main = MainManager::Singleton();
    // The farm the player is on already is no target. Without a MainManager there is nothing to
    // compare, so the button may light up, but the trip itself asks for the manager again and does
    // not start.
    return main == nullptr || *uid != main->visiting_uid;
}

void MarketStandPlayerUIBehaviour::SetVisitButton() {
    if (engine::Button* button = visitNeighborButton.Get()) {
        // Where no trip can start the button stays in sight, greyed and deaf,
        // so the window keeps one shape; its own picture takes the state's tint.
        if (button->targetGraphic() == nullptr) {
            button->SetTargetGraphic(button->gameObject().GetComponent<engine::Image>());
        }
        button->gameObject().SetActive(true);
        button->SetInteractable(CanVisit() && !m_IsOnVisit);
    }
}

void MarketStandPlayerUIBehaviour::SetCurtainCatchesTaps(bool value) {
    BaseUIBehaviour* window = baseUI.Get();
    if (RaycastBlockerUIBehaviour* curtain = window != nullptr ? window->backCurtain.Get() : nullptr) {
        curtain->SetRaycastTarget(value);
    }
}

void MarketStandPlayerUIBehaviour::Visit() {
    if (m_IsOnVisit || !CanVisit()) {
        return;
    }
    // Stays up from the tap until travel runs, so further taps while the window closes end at the
    // guard above.
    m_IsOnVisit = true;
    SetVisitButton();
    // Taken now because the sources go away: the newspaper flag falls a few lines below, and
    // AfterHide drops the paged owner.
    const std::optional<std::string> uid = GetVisitUID();
    const engine::Ref<MarketStandPlayerUIBehaviour> self(this);
    const auto travel = [self, uid] {
        if (self) {
            // The subscription is let go on its first call; kept, it would start the same trip
            // again whenever the window hides later.
            self->m_VisitSubscription = {};
            self->m_IsOnVisit = false;
            self->SetVisitButton();
        }
        MainManager* main = MainManager::Singleton();
        // The trip does not hang on the window: uid was captured by value, so it starts even when
        // self is gone.
        if (uid && main != nullptr) {
            main->StartVisitingPlayer(*uid, SocialUIBehaviour::IsNeighbor(*uid));
        }
    };
    // Neither the newspaper reopens nor its offer is marked: the player leaves.
    m_FromNewspaper = false;
    BaseUIBehaviour* window = baseUI.Get();
    // HideWindow does nothing for an inactive window, so the callback awaited below would not come
    // and the trip would never start.
    if (window == nullptr || !window->isActive()) {
        travel();
        return;
    }
    // Subscribed before the hiding begins, so that a window which hides at once is not missed.
    m_VisitSubscription = window->HideCallback.Subscribe(travel);
    HideWindow();
}

void MarketStandPlayerUIBehaviour::HideWindow() {
    BaseUIBehaviour* window = baseUI.Get();
    // Several paths can ask for closing at nearly the same time, such as a tap on the back button
    // during a trip's closing; isHiding keeps Hide from running twice.
    if (window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}

void MarketStandPlayerUIBehaviour::AfterHide() {
    // The flags and the entry choose which window comes next, so they are read here first and
    // cleared only further down.
    if (m_FromPageButton) {
        // The stand window this one stood in for closes with it.
        if (MarketStandLeftUIBehaviour* stand = MarketStandLeftUIBehaviour::Current(); stand != nullptr && stand->baseUI) {
            stand->baseUI->SetIsActive(true);
            stand->baseUI->Hide();
        }
    }
    if (m_FromNewspaper && m_Data) {
        // The offer is gone when its slot is empty, sold, or advertised anew;
        // a window closed before its stand came has seen none of that.
        if (m_StandRead) {
            const MarketStandBehaviour::Order* promo = promoOrder();
            // Example: the newspaper's entry has promo 100 and the unsold order on the stand now
            // has promo 160. The goods are still there, but the offer that was printed is not, so
            // it is marked as gone.
            m_Data->isSoldOut(promo == nullptr || promo->isSoldOut() || promo->promo != m_Data->promo);
        }
        UIManager* ui = UIManager::Singleton();
        const MainManager* main = MainManager::Singleton();
        // The newspaper comes back only when nobody is being visited; on another player's farm the
        // window just closes.
        if (ui != nullptr && ui->newspaperUI && (main == nullptr || !main->visitingSomebody())) {
            MainManager::block_curtain_hide = true;
            ui->Show(ui->newspaperUI->gameObject().name());
        }
    }
    if (!m_WatchedUid.empty()) {
        MarketStandBehaviour::DisconnectSocketWindowUID(m_WatchedUid);
        m_WatchedUid.clear();
    }
    // A late answer for this stand shows nothing once the window is gone.
    ++m_LoadNumber;
    // The entry and the orders are kept until another stand replaces them. With both flags down
    // GetVisitUID gives none, so the visit button ends up greyed.
    m_FromNewspaper = false;
    m_FromPageButton = false;
    UnbindPagedOwner();
    HidePaging();
    if (engine::GameObject* loading = loadingAnimation.Get()) {
        loading->SetActive(false);
    }
    SetVisitButton();
}

// --- buying ---------------------------------------------------------------------------------

void MarketStandPlayerUIBehaviour::Purchase(MarketStandPlayerElementUIBehaviour& row) {
    // Unknown, empty and sold slots stop here; the item is dereferenced below and must be present.
    const auto it = m_Orders.find(row.index());
    if (it == m_Orders.end() || it->second.isEmpty() || it->second.isSoldOut()) {
        return;
    }
    MarketStandBehaviour::Order& order = it->second;
    const MainManager::Item goods = *order.item;
    HudUIBehaviour* hud = Hud();
    const int level = StoreManager::GetLevel(goods.name_id);
    // Level and room are tested before TryTakeItem because that call takes the price, and a
    // refusal after it would have to give the coins back. A player of exactly the needed level may
    // buy: for goods of level 12, level 11 is turned away and 12 passes.
    if (ProfileManager::level() < level) {
        if (hud != nullptr) {
            hud->InstateFlyingWithOffset(LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", level),
                                         &row.gameObject(), kFlyupFontSize, kFlyupSeconds);
        }
        return;
    }
    if (!ProfileManager::HasPlaces(goods, false)) {
        const std::shared_ptr<StorageEntity> storage = ProfileManager::FullStorage(goods);
        const engine::Ref<StorageBehaviour> building = storage ? storage->storageBehaviour() : engine::Ref<StorageBehaviour>();
        // On a visited farm the player's own storages are not on the map: their ids still name them.
        std::string name;
        if (building) {
            name = LocalizationManager::GetTextByNameId(building->name_id);
        } else if (storage && storage->storageId) {
            name = LocalizationManager::GetTextByNameId(*storage->storageId);
        }
        if (hud != nullptr) {
            hud->InstateFlyingWithOffset(LocalizationManager::GetText("INVENTORY_NOTIFICATION_WINDOW_TITLE", name),
                                         &row.gameObject(), kFlyupFontSize, kFlyupSeconds);
        }
        return;
    }
    if (!ProfileManager::TryTakeItem(order.price, false)) {
        UIManager* ui = UIManager::Singleton();
        if (BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr) {
            // Opened on the currency of the price that could not be paid; this window then makes
            // way for the bank.
            bank->Show(order.price.name_id);
        }
        MainManager::block_curtain_hide = true;
        HideWindow();
        return;
    }
    // The row turns sold at once, so a second tap buys nothing; the goods
    // reach the storage once the server has sold them.
    order.buyer = MainManager::UserData::GetUserData(WWWRequestManager::myUID);
    // The icon is fetched before the row is redrawn as sold, when its goods' picture may no longer
    // be there.
    const std::optional<HudUIBehaviour::Icon> icon =
        row.placedItemCountElementUIBehaviour ? row.placedItemCountElementUIBehaviour->icon() : std::nullopt;
    row.OnVirtualNumberSet();
    const engine::Ref<MarketStandPlayerUIBehaviour> self(this);
    // Copies for the callbacks: order refers into m_Orders, which a reload or another stand may
    // clear while the request is out.
    const std::string owner = marketStandOwnerUid();
    const int order_id = order.order_id;
    const MainManager::Item price = order.price;
    WWWManager::Singleton().Buy_Newspaper(
        owner, order_id, m_FromNewspaper,
        [goods, icon] {
            // Needs no window, so the goods arrive even if the stand was closed in the meantime; a
            // missing icon only leaves out the flight to the storage.
            ProfileManager::AddItem(goods);
            if (HudUIBehaviour* hud = Hud(); hud != nullptr && icon) {
                hud->InstateMovingWithSize(*icon, goods.amount(), true, false, false, 100.f, false, {});
            }
        },
        [self, owner, price] {
            // Sold to someone else or withdrawn meanwhile: the coins go back
            // at once (the holdings' re-synchronisation that follows has the
            // last word), the stand comes with a new list.
            ProfileManager::AddItem(price);
            // Reloads only if the window is open and still on this seller; otherwise another
            // player's stand would be loaded for nothing. The new list also replaces the order
            // marked above as bought by the player.
            if (MarketStandPlayerUIBehaviour* window = self.Get();
                window != nullptr && window->baseUI && window->baseUI->isActive() &&
                window->marketStandOwnerUid() == owner) {
                window->Load();
            }
        });
}
