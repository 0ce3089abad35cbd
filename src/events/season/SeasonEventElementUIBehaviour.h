#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/storage/RowIconLoader.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
}  // namespace engine
class SeasonEventElementPriceItemUIBehaviour;
class TargetUIBehaviour;

// One prize row of a season exchange window: the prize's picture, name and
// count, its price lines and the exchange button. The row carries out the
// exchange itself.
class SeasonEventElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    enum class ElementType { None = 0, EventType1 = 1, EventType2 = 2 };

    engine::Ref<engine::Text> itemText;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemCountText;
    engine::Ref<engine::Button> exchangeButton;
    engine::Ref<engine::Text> exchangeButtonText;
    engine::Ref<TargetUIBehaviour> exchangeButtonTarget;
    engine::Ref<engine::Animation> exchangeButtonAnimation;
    engine::Ref<engine::Text> collectedText;
    engine::Ref<TargetUIBehaviour> arrowPanel;
    std::vector<engine::Ref<SeasonEventElementPriceItemUIBehaviour>> m_Elements;

    static constexpr engine::Vector2 defaultPosition{80.0f, -245.0f};
    static constexpr engine::Vector2 defaultSize{480.0f, 480.0f};

    // Wires the exchange button, keeps the type, sets the fixed texts and
    // collects the price lines under the row.
    void Initialize(int index, ElementType type);
    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    void Update() override;

    void dataType1(const OutmapSeasonEventType1Behaviour::RewardItem* prize);
    void dataType2(const OutmapSeasonEventType2Behaviour::RewardItem* prize);
    void SetData(const SeasonEventManager::EventType1Data* config, const SeasonEventManager::EventRewardItem& prize);
    void UpdateParams();
    void UpdateExchangeButton();
    void InitTexts();
    void ExchangeClick();
    void OnExchange();
    // The server refused the exchange of that prize: it shows open again
    // until the re-synchronisation brings the server's state.
    static void OnExchangeRefused(ElementType type, int rewardNumber);

    ElementType elementType = ElementType::None;
    bool isOnExchange = false;
    bool isTextsInited = false;
    bool isCollected() const { return m_IsCollected; }
    bool isExchangeOpen() const { return m_IsExchangeOpen; }
    const std::vector<MainManager::Item>& priceList() const { return m_PriceList; }
    // The prize shown (either type), or null.
    const SeasonEventManager::EventRewardItem* shownPrize() const;

    // The record's prizes of the type, in list order.
    static std::size_t PrizeCount(ElementType type);
    static SeasonEventManager::EventRewardItem* PrizeAt(ElementType type, std::size_t index);

private:
    // The record's own entry for the shown prize (the stored copy may lag).
    SeasonEventManager::EventRewardItem* RecordPrize() const;
    void RefreshWindow() const;

    // The prize picture: an icon of a partition bundle arrives over frames.
    RowIconLoader m_Icon;
    std::vector<MainManager::Item> m_PriceList;
    std::optional<OutmapSeasonEventType1Behaviour::RewardItem> m_DataType1;
    std::optional<OutmapSeasonEventType2Behaviour::RewardItem> m_DataType2;
    bool m_IsCollected = false;
    bool m_IsExchangeOpen = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
