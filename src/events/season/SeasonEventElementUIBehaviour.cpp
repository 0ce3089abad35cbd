/*
 * Drives one row of the season prize list: it shows a prize with its price and exchanges the
 * player's goods for it. Binding copies the prize from the event record into m_DataType1 or
 * m_DataType2, at most one of which is filled, and drawing works from that copy. ExchangeClick
 * finds the record's own entry again by rewardNumber and marks it collected before the server
 * answers. OnExchange then ends the wait, while a refusal runs OnExchangeRefused and FinishUndo to
 * take back the collected mark and the finish marks.
 */
#include "src/events/season/SeasonEventElementUIBehaviour.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventElementPriceItemUIBehaviour.h"
#include "src/events/season/SeasonEventFinishSuccessUIBehaviour.h"
#include "src/events/season/SeasonEventTypeUIBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

HudUIBehaviour* Hud() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

// Both events share one settings type. The result is null for None and while no settings are held;
// SetData then uses the default icon place and leaves the count text empty.
const SeasonEventManager::EventType1Data* ConfigOf(SeasonEventElementUIBehaviour::ElementType type) {
    switch (type) {
        case SeasonEventElementUIBehaviour::ElementType::EventType1:
            return SeasonEventManager::eventType1Data.get();
        case SeasonEventElementUIBehaviour::ElementType::EventType2:
            return SeasonEventManager::eventType2Data.get();
        case SeasonEventElementUIBehaviour::ElementType::None:
            break;
    }
    return nullptr;
}

// The player's finish marks: what the success check writes once the last
// prize is taken. A refused exchange of that prize puts back what they were.
struct FinishMarks {
    double endTs = 0;
    std::string endEid1;
    std::string endEid2;

    // Empty while there is no user. Two empty results compare equal, so callers can compare
    // snapshots without testing for a user first.
    static std::optional<FinishMarks> Now() {
        if (!MainManager::myUserInfo) {
            return std::nullopt;
        }
        const MainManager::UserInfo& user = *MainManager::myUserInfo;
        return FinishMarks{user.season_event_end_ts, user.season_event_type_1_end_eid, user.season_event_type_2_end_eid};
    }
    bool operator==(const FinishMarks&) const = default;
};

// Shared between ExchangeClick, which fills the two snapshots after sending the request, and the
// refusal callback, which calls Undo. Undo acts only when both are filled and the current marks
// still equal the written ones, so marks that have changed again since are left alone.
struct FinishUndo {
    std::optional<FinishMarks> before;
    std::optional<FinishMarks> written;

    void Undo() {
        if (!before || !written || FinishMarks::Now() != written) {
            return;
        }
        // The current marks have just matched a filled snapshot, so myUserInfo is set here.
        MainManager::UserInfo& user = *MainManager::myUserInfo;
        user.season_event_end_ts = before->endTs;
        user.season_event_type_1_end_eid = before->endEid1;
        user.season_event_type_2_end_eid = before->endEid2;
        WWWManager::Singleton().SendUser();
        // The event is not finished after all: no success window either.
        if (SeasonEventFinishSuccessUIBehaviour* window = SeasonEventFinishSuccessUIBehaviour::Current()) {
            UIManager::Singleton()->RemoveWindow(window->gameObject().name());
            if (BaseUIBehaviour* shown = window->baseUI.Get(); shown != nullptr && shown->isActive() && !shown->isHiding()) {
                shown->Hide();
            }
        }
        // Without the earlier snapshot a second call returns at the top, so the marks are put back
        // at most once.
        before.reset();
    }
};

}  // namespace

// An event without a record counts as 0 prizes, the same as None, so loops over the prizes simply
// do not run.
std::size_t SeasonEventElementUIBehaviour::PrizeCount(ElementType type) {
    if (type == ElementType::EventType1 && OutmapSeasonEventType1Behaviour::m_Data) {
        return OutmapSeasonEventType1Behaviour::m_Data->rewards.size();
    }
    if (type == ElementType::EventType2 && OutmapSeasonEventType2Behaviour::m_Data) {
        return OutmapSeasonEventType2Behaviour::m_Data->rewards.size();
    }
    return 0;
}

// The count test also stands in for a null test: an index below the count means that type is one
// of the two events and its record exists. The pointer leads into the record's own list, so a
// write through it changes the event and not just a row.
SeasonEventManager::EventRewardItem* SeasonEventElementUIBehaviour::PrizeAt(ElementType type, std::size_t index) {
    if (index >= PrizeCount(type)) {
        return nullptr;
    }
    if (type == ElementType::EventType1) {
        return &OutmapSeasonEventType1Behaviour::m_Data->rewards[index];
    }
    return &OutmapSeasonEventType2Behaviour::m_Data->rewards[index];
}

const SeasonEventManager::EventRewardItem* SeasonEventElementUIBehaviour::shownPrize() const {
    if (m_DataType1) {
        return &*m_DataType1;
    }
    if (m_DataType2) {
        return &*m_DataType2;
    }
    return nullptr;
}

// A row holds a copy, so a lasting change has to go to the record entry with the same
// rewardNumber. The result is null when the row shows no prize or the record has no such number.
SeasonEventManager::EventRewardItem* SeasonEventElementUIBehaviour::RecordPrize() const {
    const SeasonEventManager::EventRewardItem* shown = shownPrize();
    if (shown == nullptr) {
        return nullptr;
    }
    const ElementType type = m_DataType1 ? ElementType::EventType1 : ElementType::EventType2;
    for (std::size_t i = 0; i < PrizeCount(type); ++i) {
        SeasonEventManager::EventRewardItem* prize = PrizeAt(type, i);
        if (prize->rewardNumber == shown->rewardNumber) {
            return prize;
        }
    }
    return nullptr;
}

void SeasonEventElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    Initialize(0, elementType);
}

void SeasonEventElementUIBehaviour::Initialize(int /*index*/, ElementType type) {
    elementType = type;
    // Wiring happens once, however often the row is initialized; a second subscription would call
    // ExchangeClick twice for one tap.
    if (!m_Wired) {
        m_Wired = true;
        if (engine::Button* button = exchangeButton.Get()) {
            const engine::Ref<SeasonEventElementUIBehaviour> self(this);
            m_Subscriptions.push_back(button->onClick().Subscribe([self] {
                if (SeasonEventElementUIBehaviour* row = self.Get()) {
                    row->ExchangeClick();
                }
            }));
        }
        // Lines set beforehand are kept. Their order matters, because SetData puts price entry i
        // on line i.
        if (m_Elements.empty()) {
            for (SeasonEventElementPriceItemUIBehaviour* line :
                 gameObject().GetComponentsInChildren<SeasonEventElementPriceItemUIBehaviour>(true)) {
                m_Elements.emplace_back(line);
            }
        }
    }
    InitTexts();
}

void SeasonEventElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    // Emptied before binding, because with no prize SetData does not run and the old price would
    // stay. UpdateParams reads an empty list as a closed exchange.
    m_PriceList.clear();
    // A negative number turns into a huge index in the cast, so it yields null like any index past
    // the end.
    const SeasonEventManager::EventRewardItem* prize = PrizeAt(elementType, static_cast<std::size_t>(m_RealNumber));
    if (elementType == ElementType::EventType1) {
        dataType1(static_cast<const OutmapSeasonEventType1Behaviour::RewardItem*>(prize));
    } else if (elementType == ElementType::EventType2) {
        dataType2(static_cast<const OutmapSeasonEventType2Behaviour::RewardItem*>(prize));
    }
    UpdateParams();
}

// An icon can arrive after SetData has switched the picture off for want of a sprite; this
// switches it on once the sprite is there.
void SeasonEventElementUIBehaviour::Update() {
    if (engine::Image* image = itemImage.Get(); image != nullptr && !image->enabled() && image->sprite() != nullptr) {
        image->SetEnabled(true);
    }
}

// Binds a type-1 prize and drops a type-2 one, since other methods tell the event by which of the
// two is filled. It also clears isOnExchange, so a row bound to another prize does not inherit the
// wait. Null leaves the row unbound and its old pictures and texts untouched.
void SeasonEventElementUIBehaviour::dataType1(const OutmapSeasonEventType1Behaviour::RewardItem* prize) {
    m_DataType2.reset();
    isOnExchange = false;
    if (prize == nullptr) {
        m_DataType1.reset();
        return;
    }
    m_DataType1 = *prize;
    SetData(ConfigOf(ElementType::EventType1), *m_DataType1);
}

// The same binding for type 2, with the roles of the two copies swapped.
void SeasonEventElementUIBehaviour::dataType2(const OutmapSeasonEventType2Behaviour::RewardItem* prize) {
    m_DataType1.reset();
    isOnExchange = false;
    if (prize == nullptr) {
        m_DataType2.reset();
        return;
    }
    m_DataType2 = *prize;
    SetData(ConfigOf(ElementType::EventType2), *m_DataType2);
}

void SeasonEventElementUIBehaviour::SetData(const SeasonEventManager::EventType1Data* config,
                                            const SeasonEventManager::EventRewardItem& prize) {
    if (engine::Text* text = itemText.Get()) {
        text->SetText(LocalizationManager::GetText(prize.rewardSname));
    }
    if (engine::Image* image = itemImage.Get()) {
        // Any bundle may carry the prize's icon; until one brings it the
        // picture stays off rather than drawing a bare tile.
        m_Icon.Load(image, prize.rewardSname);
        image->SetEnabled(image->sprite() != nullptr);
        // An icon that is still loading, or a row that is not active in the scene, is not reported
        // as missing.
        if (image->sprite() == nullptr && !m_Icon.isLoading() && gameObject().activeInHierarchy()) {
            MissingContent::ReportPicture("Images/Icons/" + prize.rewardSname);
        }
        engine::RectTransform* rect = engine::RectTransform::Of(image->gameObject());
        const ConfigData::UIElementConfig* layout = config != nullptr ? config->RewardConfig(prize.rewardSname)
                                                                      : nullptr;
        // Rows are reused, so a prize without its own layout needs the defaults put back;
        // otherwise the layout of the prize shown before would remain.
        if (layout != nullptr) {
            layout->Apply(rect);
        } else if (rect != nullptr) {
            rect->SetAnchoredPosition(defaultPosition);
            rect->SetSizeDelta(defaultSize);
        }
    }
    if (engine::Text* count = itemCountText.Get()) {
        std::string value;
        if (config != nullptr) {
            // Without a count layout for this prize the text stays empty. An amount of 1 is
            // written only with show1Count. With the format "x{0}" and an amount of 5 the text is
            // "x5"; only the first "{0}" is replaced.
            if (const ConfigData::UITextElementConfig* layout = config->RewardCountConfig(prize.rewardSname)) {
                const int amount = prize.rewardMaterial.amount();
                if (config->show1Count || amount > 1) {
                    value = config->countTextFormat;
                    const std::size_t at = value.find("{0}");
                    if (at != std::string::npos) {
                        value.replace(at, 3, std::to_string(amount));
                    }
                }
                layout->Apply(count);
            }
        }
        count->SetText(value);
    }
    m_PriceList = prize.price;
    // Lines past the end of the price get no item and hide: with 4 lines and 2 price entries, the
    // last two go off. Entries beyond the lines are not drawn, yet they are still checked and
    // paid, because m_PriceList keeps the whole price.
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (SeasonEventElementPriceItemUIBehaviour* line = m_Elements[i].Get()) {
            line->SetItem(i < m_PriceList.size() ? std::optional<MainManager::Item>(m_PriceList[i]) : std::nullopt,
                          prize.isCollected);
        }
    }
    if (TargetUIBehaviour* arrow = arrowPanel.Get()) {
        arrow->SetState(prize.isCollected ? TargetUIBehaviour::State::Disabled : TargetUIBehaviour::State::Normal);
    }
}

// Works out whether the prize is collected and whether it can be exchanged, from the row's copy,
// the record and the player's goods. It must run again when one of these changes, because
// ExchangeClick relies on the m_IsExchangeOpen left by the last run.
void SeasonEventElementUIBehaviour::UpdateParams() {
    const SeasonEventManager::EventRewardItem* prize = shownPrize();
    if (m_PriceList.empty() || prize == nullptr) {
        m_IsCollected = false;
        m_IsExchangeOpen = false;
    } else {
        m_IsCollected = prize->isCollected;
        const ElementType type = m_DataType1 ? ElementType::EventType1 : ElementType::EventType2;
        bool inTurn = false;
        for (std::size_t i = 0; i < PrizeCount(type); ++i) {
            if (PrizeAt(type, i)->rewardNumber == prize->rewardNumber) {
                // Prizes open in the order of the record: the first is in turn at once, a later
                // one when the entry before it is collected. With the first of three collected,
                // the second can open and the third has to wait.
                inTurn = i == 0 || PrizeAt(type, i - 1)->isCollected;
                break;
            }
        }
        m_IsExchangeOpen = !m_IsCollected && inTurn && ProfileManager::HasItems(m_PriceList);
    }
    if (engine::Text* collected = collectedText.Get()) {
        collected->gameObject().SetActive(m_IsCollected);
    }
    if (engine::Button* button = exchangeButton.Get()) {
        button->gameObject().SetActive(!m_IsCollected);
        button->SetInteractable(m_IsExchangeOpen && !isOnExchange);
    }
    // Has to follow SetInteractable above, because it reads the button's interactable state to
    // choose between playing and stopping the animation.
    UpdateExchangeButton();
    InitTexts();
}

void SeasonEventElementUIBehaviour::UpdateExchangeButton() {
    engine::Button* button = exchangeButton.Get();
    if (button == nullptr) {
        return;
    }
    const bool held = !m_PriceList.empty() && ProfileManager::HasItems(m_PriceList);
    if (button->interactable() && held) {
        // An animation that is already playing is left to run, so repeated updates do not start it
        // over.
        if (engine::Animation* animation = exchangeButtonAnimation.Get(); animation != nullptr && !animation->isPlaying()) {
            animation->Play();
        }
        if (TargetUIBehaviour* target = exchangeButtonTarget.Get()) {
            target->SetState(TargetUIBehaviour::State::Normal);
        }
        return;
    }
    if (engine::Animation* animation = exchangeButtonAnimation.Get()) {
        animation->Stop();
    }
    // The scale goes back to 1 in case the animation was stopped in the middle of a size change.
    engine::Transform::Of(button->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (TargetUIBehaviour* target = exchangeButtonTarget.Get()) {
        target->SetState(button->interactable() ? TargetUIBehaviour::State::Normal
                                                : TargetUIBehaviour::State::Disabled);
    }
}

// Called on each update, but the texts are written once; isTextsInited ends the later calls.
void SeasonEventElementUIBehaviour::InitTexts() {
    if (isTextsInited) {
        return;
    }
    if (elementType == ElementType::None) {
        isTextsInited = true;
        return;
    }
    // Until the settings give the season's texts the row keeps the texts it
    // was built with; a later update tries again.
    if (!SeasonEventManager::eventLocales) {
        return;
    }
    const SeasonEventManager::EventLocalesData& locales = *SeasonEventManager::eventLocales;
    const bool first = elementType == ElementType::EventType1;
    if (engine::Text* collected = collectedText.Get()) {
        collected->SetText(LocalizationManager::GetText(first ? locales.locale_type_1_window_node_collected_text
                                                              : locales.locale_type_2_window_node_collected_text));
    }
    if (engine::Text* caption = exchangeButtonText.Get()) {
        caption->SetText(LocalizationManager::GetText(first ? locales.locale_type_1_window_node_exchange_button
                                                            : locales.locale_type_2_window_node_exchange_button));
    }
    isTextsInited = true;
}

// The other rows need this too: collecting one prize puts the next in turn, and the goods spent
// may leave other prizes out of reach. Without a window nothing happens.
void SeasonEventElementUIBehaviour::RefreshWindow() const {
    if (SeasonEventTypeUIBehaviour* window = SeasonEventTypeUIBehaviour::Of(elementType == ElementType::EventType1 ? 1 : 2)) {
        window->UpdateNodes();
    }
}

// Takes the price, sends the request, then gives the prize and marks it collected without waiting
// for the answer. The local steps follow the sending, so a refusal arriving later has to take the
// marks back.
void SeasonEventElementUIBehaviour::ExchangeClick() {
    // While a request is out a further tap must not pay the price again.
    if (isOnExchange) {
        return;
    }
    HudUIBehaviour* hud = Hud();
    if (hud != nullptr) {
        // Raised for the whole exchange and lowered at the very end, so a return added between the
        // two would have to lower it as well.
        hud->inventoryButtonIgnoreHudActivity = true;
    }
    SeasonEventManager::EventRewardItem* prize = RecordPrize();
    const bool open = prize != nullptr && !prize->isCollected && m_IsExchangeOpen;
    // The goods are taken last in the condition, so nothing is paid for a prize that is collected,
    // out of turn or gone from the record.
    if (open && ProfileManager::TryTakeItems(m_PriceList, true)) {
        isOnExchange = true;
        const engine::Ref<SeasonEventElementUIBehaviour> self(this);
        // Success needs only the row itself, to end its wait; if the row is gone there is nothing
        // left to do.
        auto answered = [self](const engine::JSONNode&) {
            if (SeasonEventElementUIBehaviour* row = self.Get()) {
                row->OnExchange();
            }
        };
        // By the prize, not the row: the list may have recycled the row by then.
        auto undo = std::make_shared<FinishUndo>();
        // The type and number are copied, so the callback does not depend on the prize pointer.
        // The undo object is shared because its snapshots are filled further down, after this
        // callback has been handed over.
        auto refused = [type = elementType, number = prize->rewardNumber, undo] {
            OnExchangeRefused(type, number);
            undo->Undo();
        };
        const bool first = m_DataType1.has_value();
        if (first) {
            WWWManager::Singleton().SeasonEvent_GetRewardOrders(*m_DataType1, answered, refused);
        } else {
            WWWManager::Singleton().SeasonEvent_GetRewardRecipes(*m_DataType2, answered, refused);
        }
        ProfileManager::AddItem(prize->rewardMaterial);
        if (hud != nullptr && itemImage) {
            hud->InstateMovingWithSize(prize->rewardMaterial.name_id, engine::RectTransform::Of(itemImage->gameObject()),
                                       true, false);
        }
        // Written to the record before the rebinding below, so the row's new copy, the window and
        // the building all find the prize collected.
        prize->isCollected = true;
        const std::string stamped = prize->rewardMaterial.name_id;
        // The last prize is the one at the end of the record, whatever its number.
        const bool last = prize->rewardNumber ==
                          PrizeAt(elementType, PrizeCount(elementType) - 1)->rewardNumber;
        if (first) {
            dataType1(static_cast<const OutmapSeasonEventType1Behaviour::RewardItem*>(prize));
        } else {
            dataType2(static_cast<const OutmapSeasonEventType2Behaviour::RewardItem*>(prize));
        }
        // The rebinding cleared the wait; the request is still out.
        isOnExchange = true;
        UpdateParams();
        RefreshWindow();
        const MapObjectsManager* manager = MapObjectsManager::Singleton();
        OutmapSeasonEventBehaviour* building = nullptr;
        if (manager != nullptr) {
            building = first ? static_cast<OutmapSeasonEventBehaviour*>(manager->seasonEventType1.Get())
                             : static_cast<OutmapSeasonEventBehaviour*>(manager->seasonEventType2.Get());
        }
        if (building != nullptr) {
            building->CheckIsActive();
        }
        // Prizes are collected in order, so taking the last type-1 prize leaves none open, and the
        // order board is loaded anew.
        if (first && last) {
            OrderBoardBehaviour::LoadData(0);
        }
        // The marks are read before and after the success check, and written is filled only if the
        // check changed them. An exchange that does not finish the event therefore leaves Undo
        // with nothing to put back.
        undo->before = FinishMarks::Now();
        SeasonEventManager::CheckShowSuccessWindow();
        if (FinishMarks::Now() != undo->before) {
            undo->written = FinishMarks::Now();
        }
        StoragesManager::IncreaseInventoryItemTime(stamped);
    } else {
        // The row's state can be older than the player's goods or the record, so a tap that fails
        // the test brings the button up to date.
        UpdateParams();
    }
    InventoryUIBehaviour::UpdateInventoryButton();
    if (hud != nullptr) {
        hud->inventoryButtonIgnoreHudActivity = false;
    }
}

// The prize was given and marked when the button was tapped, so only the wait ends here and the
// button is worked out again.
void SeasonEventElementUIBehaviour::OnExchange() {
    isOnExchange = false;
    UpdateParams();
}

// Works on the record by type and number, so it also succeeds when the row now shows another prize
// or is gone. Clearing the mark puts the following prize out of turn again, which is why the whole
// window updates.
void SeasonEventElementUIBehaviour::OnExchangeRefused(ElementType type, int rewardNumber) {
    for (std::size_t i = 0; i < PrizeCount(type); ++i) {
        if (SeasonEventManager::EventRewardItem* prize = PrizeAt(type, i); prize->rewardNumber == rewardNumber) {
            prize->isCollected = false;
        }
    }
    if (SeasonEventTypeUIBehaviour* window = SeasonEventTypeUIBehaviour::Of(type == ElementType::EventType1 ? 1 : 2)) {
        window->UpdateNodes();
    }
    // The stand takes the prize back into its count.
    if (const MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        OutmapSeasonEventBehaviour* building =
            type == ElementType::EventType1 ? static_cast<OutmapSeasonEventBehaviour*>(manager->seasonEventType1.Get())
                                            : static_cast<OutmapSeasonEventBehaviour*>(manager->seasonEventType2.Get());
        if (building != nullptr) {
            building->CheckIsActive();
        }
    }
}
