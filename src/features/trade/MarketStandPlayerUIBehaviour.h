#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/UserData.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
}  // namespace engine
class MarketStandPlayerElementUIBehaviour;

// Another player's market stand: the owner of a visited farm, a newspaper
// offer's seller or the virtual neighbour. Always twelve rows, those beyond
// the stand's usable slots greyed; an unsold row's goods are bought with a
// tap, other buyers' purchases and withdrawals arrive live, and the visit
// button travels to the owner's farm. Opened by paging in the own stand
// window, it shows the neighbours' stands in that window's place, its paging
// buttons leading on through the same list.
class MarketStandPlayerUIBehaviour : public engine::Component,
                                     public BaseUIBehaviour::IPreInitialize,
                                     public BaseUIBehaviour::IInitialize {
public:
    static constexpr int ordersCount = 12;

    // --- entry points ------------------------------------------------------------------
    // The component on the registry's window, or null.
    static MarketStandPlayerUIBehaviour* Current();
    // The goods of the shown stand's slot, none without it.
    static std::optional<MainManager::Item> OrderItem(int order_id);
    // Closes the window, reopening the one it came from and releasing the
    // stand's live connection.
    static void Hide();
    // Binds the window to an offer or a visited player (none: no stand) and loads that stand.
    static void data(std::shared_ptr<NewspaperUIBehaviour::Data> entry);
    // The window was opened from the newspaper (its back button returns there).
    static void fromNewspaper(bool value);
    // A live message for another owner's stand, which the window may show.
    static void OnGetSocketMessage(const MarketStandBehaviour::SocketMessage& message);

    // --- widgets (built by the look when the scene brings none) -------------------------
    engine::Ref<engine::RawImage> avatarImage;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Button> prevNeighborButton, nextNeighborButton;
    engine::Ref<engine::RawImage> prevNeighborAvatarImage, nextNeighborAvatarImage;
    engine::Ref<engine::Text> prevNeighborNameText, nextNeighborNameText;
    engine::Ref<engine::Button> visitNeighborButton;
    engine::Ref<engine::Text> visitNeighborText;
    engine::Ref<engine::GameObject> loadingAnimation;
    engine::Ref<engine::Button> backButton;
    engine::Ref<BaseUIBehaviour> baseUI;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // --- the stand shown ------------------------------------------------------------------
    using Orders = std::map<int, MarketStandBehaviour::Order>;
    const Orders& orders() const { return m_Orders; }
    int slots() const { return m_Slots; }
    bool isFromNewspaper() const { return m_FromNewspaper; }
    bool fromPageButton() const { return m_FromPageButton; }
    // The owner of the paged stand, or none.
    const MainManager::UserData::Ptr& currentNeigborData() const { return m_CurrentNeigborData; }
    bool isOnVisit() const { return m_IsOnVisit; }
    const std::shared_ptr<NewspaperUIBehaviour::Data>& boundData() const { return m_Data; }
    const MarketStandBehaviour::Order* promoOrder() const;
    const std::vector<engine::Ref<MarketStandPlayerElementUIBehaviour>>& rows() const { return m_Rows; }

    std::string marketStandOwnerUid() const;
    std::optional<std::string> GetVisitUID() const;
    bool CanVisit() const;

    void ClearMarket();
    // Prepares the window for a paged stand; the stand window asks for it.
    void LoadNeighborMarket(const MainManager::UserData::Ptr& owner, const MainManager::UserData::Ptr& previous,
                            const MainManager::UserData::Ptr& next);
    // Applies a paged stand's answer.
    void LoadNeighborMarketHandler(const engine::JSONNode& answer);
    // The stand window shows the own stand again: the paged one is let go.
    void LeavePaging();
    void Visit();
    void HideWindow();
    // Buys the row's goods (the tap on a row's goods).
    void Purchase(MarketStandPlayerElementUIBehaviour& row);

private:
    void Bind(std::shared_ptr<NewspaperUIBehaviour::Data> entry);
public:
    // Asks the server for the bound stand again.
    void Load();

private:
    void LoadMarketHandler(const engine::JSONNode& answer);
    void ApplyMessage(const MarketStandBehaviour::SocketMessage& message);
    void RefreshRows();
    void SetVisitButton();
    void SetCurtainCatchesTaps(bool value);
    void AfterHide();
    void ReadStand(const engine::JSONNode& answer, const std::string& owner);
    void HidePaging();
    // The header no longer follows the paged owner's record.
    void UnbindPagedOwner();

    std::vector<engine::Ref<MarketStandPlayerElementUIBehaviour>> m_Rows;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Subscription m_VisitSubscription;
    Orders m_Orders;
    int m_Slots = 0;
    bool m_FromNewspaper = false;
    bool m_FromPageButton = false;
    MainManager::UserData::Ptr m_CurrentNeigborData;
    // The records the paging buttons show.
    MainManager::UserData::Ptr m_PrevTarget, m_NextTarget;
    bool m_IsOnVisit = false;
    // The owner watched on the live channel from its answer on; empty: none.
    std::string m_WatchedUid;
    std::shared_ptr<NewspaperUIBehaviour::Data> m_Data;
    std::optional<int> m_PromoOrderId;
    // A stand answer was applied for the present binding: only then can the
    // window tell whether an offer is gone.
    bool m_StandRead = false;
    // Each load counts: an answer for a stand no longer shown is dropped.
    int m_LoadNumber = 0;
    bool m_Bound = false;
};
