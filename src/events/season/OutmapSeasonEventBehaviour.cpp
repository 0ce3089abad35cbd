/*
 * Runs the shared behaviour of both season exchange buildings, with a small table supplying what
 * differs by type. CheckIsActive is the centre: it turns the class-wide record, the server clock,
 * the player's level and the tutorial marks into a state, and from that shows or hides the
 * building, sets whether it takes taps and updates the HUD badge. Initialize runs it first and
 * then starts or drops the one-second tick, which counts down to the event's end and runs it once
 * more when time is up. HandleClick answers a tap from the state last computed. The static
 * functions at the end serve record loading, before any building needs to stand.
 */
#include "src/events/season/OutmapSeasonEventBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectShadow.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// What differs between the two exchange types, beside their records.
struct TypeRow {
    // Key for the unlock info lookup when a tap comes below the event's level; also names the type
    // in the log.
    const char* nameId;
    // The event's entry in the season answer and the player's progress in its profile.
    const char* eventType;
    const char* progressKey;
    const char* tutorialCharacter;
    // Pointers to members, so that the shared code can pick the type's own field out of the HUD,
    // the UI manager, the player's info or the locales without branching on the type.
    engine::Ref<BaseEventIconUIBehaviour> HudUIBehaviour::*hudButton;
    engine::Ref<BaseUIBehaviour> UIManager::*exchangeWindow;
    // Tutorial mark: the tutorial counts as pending until this id equals the record's eid, so a
    // new event with a new eid makes it pending again.
    std::string MainManager::UserInfo::*startEid;
    // Compared with the time the season data was loaded, to tell a mark set since that load from
    // an older one.
    double MainManager::UserInfo::*startTs;
    std::string SeasonEventManager::EventLocalesData::*lockedText;
    TutorialRoutine (*tutorial)();
};

// Any type other than 2 reads the first row, so a third type would silently get type 1's data. The
// rows are static, so references to them stay valid.
const TypeRow& Row(int type) {
    static const TypeRow rows[] = {
        {"outmap_season_event_type_1", "season_type1", "season1_event", "olivia_season_event",
         &HudUIBehaviour::seasonEventType1Button, &UIManager::seasonEventType1UI,
         &MainManager::UserInfo::season_event_type_1_start_eid, &MainManager::UserInfo::season_event_type_1_start_ts,
         &SeasonEventManager::EventLocalesData::locale_type_1_house_locked_wait_start_text,
         &TutorialManager::SeasonEventType1Tutorial},
        {"outmap_season_event_type_2", "season_type2", "season2_event", "ben_season_event",
         &HudUIBehaviour::seasonEventType2Button, &UIManager::seasonEventType2UI,
         &MainManager::UserInfo::season_event_type_2_start_eid, &MainManager::UserInfo::season_event_type_2_start_ts,
         &SeasonEventManager::EventLocalesData::locale_type_2_house_locked_wait_start_text,
         &TutorialManager::SeasonEventType2Tutorial},
    };
    return rows[type == 2 ? 1 : 0];
}

// Null while there is no user info; callers have to check.
const MainManager::UserInfo* User() { return MainManager::myUserInfo.get(); }

}  // namespace

bool OutmapSeasonEventBehaviour::EventData::isAllCollected() const {
    // Without this check the loop would run zero times and an event without prizes would count as
    // fully collected.
    if (RewardCount() == 0) {
        return false;
    }
    for (std::size_t i = 0; i < RewardCount(); ++i) {
        if (!RewardAt(i).isCollected) {
            return false;
        }
    }
    return true;
}

// The start is inclusive and the end exclusive: with a span of 100 to 200, it holds at 100 and no
// longer at 200. An event without prizes passes too, because isAllCollected is false for it;
// callers that need a prize must check the count themselves.
bool OutmapSeasonEventBehaviour::EventData::activeAndNotCollected() const {
    const double now = TimeManager::currentTime();
    return ProfileManager::level() >= level && start_ts <= now && now < end_ts && !isAllCollected();
}

const SeasonEventManager::EventRewardItem* OutmapSeasonEventBehaviour::EventData::CurrentReward() const {
    for (std::size_t i = 0; i < RewardCount(); ++i) {
        if (!RewardAt(i).isCollected) {
            return &RewardAt(i);
        }
    }
    return nullptr;
}

MapObjectBehaviour* OutmapSeasonEventBehaviour::mapObjectBehaviour() const {
    return gameObject().GetComponentInChildren<MapObjectBehaviour>(true);
}

BaseEventIconUIBehaviour* OutmapSeasonEventBehaviour::hudIcon() const {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    return hud != nullptr ? (hud->*Row(m_Type).hudButton).Get() : nullptr;
}

// Without user info the tutorial counts as pending, but OtherTutorialFirst then answers false, so
// CheckIsActive does not put the building in WaitTutorial on that account.
bool OutmapSeasonEventBehaviour::TutorialPending() const {
    const EventData* data = record();
    const MainManager::UserInfo* user = User();
    return data != nullptr && (user == nullptr || user->*Row(m_Type).startEid != data->eid);
}

// Tells whether another season tutorial goes before this one. The other building goes first only
// if it stands and its event started strictly earlier: with type 1 starting at 100 and type 2 at
// 200, type 2 waits for type 1 and never the reverse, and equal starts block neither.
bool OutmapSeasonEventBehaviour::OtherTutorialFirst() const {
    const EventData* data = record();
    const MainManager::UserInfo* user = User();
    if (data == nullptr || user == nullptr) {
        return false;
    }
    if (const OutmapSeasonEventBehaviour* building = other()) {
        const EventData* otherData = building->record();
        const TypeRow& row = Row(building->m_Type);
        // A mark newer than the last data load still blocks: finishing the earlier tutorial does
        // not release this building until the season data is loaded again.
        if (otherData != nullptr && otherData->start_ts < data->start_ts &&
            (user->*row.startEid != otherData->eid || user->*row.startTs > SeasonEventManager::getDataTime)) {
            return true;
        }
    }
    // The type 3 event goes first whatever its start time, as long as its data is present and its
    // mark is missing or newer than the load.
    return SeasonEventManager::eventType3Data &&
           (user->season_event_type_3_start_eid != SeasonEventManager::eventId ||
            user->season_event_type_3_start_ts > SeasonEventManager::getDataTime);
}

void OutmapSeasonEventBehaviour::Initialize() {
    BaseEventIconUIBehaviour* icon = hudIcon();
    m_EventIconText = icon != nullptr ? icon->timeText : engine::Ref<engine::Text>();
    CheckIsActive();
    // The other building's state may depend on this one standing, through OtherTutorialFirst, so
    // it is computed again now.
    if (OutmapSeasonEventBehaviour* building = other()) {
        building->CheckIsActive();
    }
    const EventData* data = record();
    // CheckIsActive may just have subscribed to the tick, for instance on going from None to
    // WaitStart. Only a running event that is not fully collected keeps it here; otherwise it is
    // dropped.
    if (data != nullptr && data->activeAndNotCollected()) {
        FollowTick();
        CountDown();
    } else {
        LeaveTick();
    }
    MapObjectBehaviour* grid = mapObjectBehaviour();
    if (BaseMapObjectBehaviour* visual = grid != nullptr ? grid->baseMapObjectBehaviour.Get() : nullptr) {
        visual->UpdateAnimations();
    }
    if (icon != nullptr) {
        if (!iconSpriteNameField().empty()) {
            icon->Set(iconSpriteNameField());
        }
        icon->SetAnimate(TutorialPending());
    }
}

void OutmapSeasonEventBehaviour::CheckIsActive() {
    const double now = TimeManager::currentTime();
    const State previous = m_State;
    const EventData* data = record();
    int badge = 0;
    // Checked in order, the first match wins. With a show time of 50, a start of 100 and an end of
    // 200: at 40 the state is None, at 70 WaitStart, at 150 WaitStart if the level is too low,
    // otherwise one of the running states, and at 200 None again.
    if (data == nullptr || now < showTsField() || now >= data->end_ts) {
        m_State = State::None;
    } else if (now < data->start_ts || ProfileManager::level() < data->level) {
        m_State = State::WaitStart;
    } else if (TutorialPending() && OtherTutorialFirst()) {
        m_State = State::WaitTutorial;
    } else if (data->activeAndNotCollected()) {
        m_State = State::Active;
        // Only Active can raise the badge; in the other states it stays 0 even if the player holds
        // the price.
        badge = CanTakeGoal(data) ? 1 : 0;
    } else if (data->start_ts <= now && now < data->end_ts) {
        m_State = State::AllRewardsCollected;
    }
    m_Badge = badge;

    const bool shows = m_State == State::WaitStart || m_State == State::WaitTutorial || m_State == State::Active ||
                       m_State == State::AllRewardsCollected;
    MapObjectBehaviour* grid = mapObjectBehaviour();
    BaseMapObjectBehaviour* visual = grid != nullptr ? grid->baseMapObjectBehaviour.Get() : nullptr;
    // The building is its visual component's object: the picture, the
    // selection and the tap area stand beside this component, not under it.
    // Shown first and then filled: content is built only on an active object.
    engine::GameObject& building = visual != nullptr ? visual->gameObject() : gameObject();
    if (shows) {
        building.SetActive(true);
        ShowContent();
    } else {
        // The content is taken down while the building is still active, the reverse of the order
        // used for showing.
        HideContent();
        building.SetActive(false);
    }
    if (visual != nullptr) {
        // A fully collected event keeps its building on the map but no longer takes taps.
        visual->isInteractable(m_State == State::WaitStart || m_State == State::WaitTutorial ||
                               m_State == State::Active);
    }
    // Leaving None or WaitStart may mean the event has begun, so the count-down is needed. Calling
    // this while already subscribed does nothing.
    if ((previous == State::None || previous == State::WaitStart) && previous != m_State) {
        FollowTick();
    }
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateBottomSideLeftCornerIconsPositions();
    }
    if (BaseEventIconUIBehaviour* icon = hudIcon()) {
        icon->SetIndicatorText(badge);
    }
}

void OutmapSeasonEventBehaviour::ShowContent() {
    MapObjectBehaviour* grid = mapObjectBehaviour();
    BaseMapObjectBehaviour* visual = grid != nullptr ? grid->baseMapObjectBehaviour.Get() : nullptr;
    // A skeleton whose data was taken away by a hide counts as none.
    const bool skeletal = visual != nullptr && visual->skeletonAnimation && visual->skeletonAnimation->skeletonDataAsset();
    // CheckIsActive comes here each time the building shows, so the content is built only if none
    // of the three kinds of animation is there yet.
    if (visual != nullptr && !visual->animation && !skeletal && !visual->bakedSpineAnimation) {
        visual->InitializeContent();
    }
    // Built once, and only if the grid has no shadow of its own and the template names one. If the
    // sprite is not found the reference stays empty and the next call tries again.
    if (!shadowObject && (grid == nullptr || !grid->m_HasShadow()) && !shadowParam.shadow_name.empty()) {
        shadowObject = BuildPicture(shadowPrefab, shadowParam, false);
    }
    // Runs on repeated calls too, so an override must cope with its content already being there.
    CreateExtraContent();
}

void OutmapSeasonEventBehaviour::HideContent() {
    MapObjectBehaviour* grid = mapObjectBehaviour();
    if (BaseMapObjectBehaviour* visual = grid != nullptr ? grid->baseMapObjectBehaviour.Get() : nullptr) {
        visual->RemoveAnimationContent();
    }
    if (engine::GameObject* shadow = shadowObject.Get()) {
        engine::Object::Destroy(shadow);
    }
    // Cleared so that the next ShowContent sees no shadow and builds a new one.
    shadowObject = nullptr;
    RemoveExtraContent();
}

engine::GameObject* OutmapSeasonEventBehaviour::BuildPicture(const engine::JSONNode& prefab,
                                                             const MapObjectBehaviour::MapObjectShadowParam& param,
                                                             bool outmapSprite) {
    // Sprite names come from the building's template: looked up in the
    // sprite registries, never used as paths.
    MainManagerSprites::SpritePtr sprite = outmapSprite ? MainManagerSprites::LoadSpriteOutmap(param.shadow_name, true)
                                                        : MainManagerSprites::LoadSpriteShadow(param.shadow_name);
    if (!sprite) {
        return nullptr;
    }
    return BuildMapObjectShadow(gameObject(), prefab, std::move(sprite), param,
                                outmapSprite ? "Ground" : "Shadow");
}

// Subscribes at most once. Without a clock nothing is subscribed and the time left keeps its old
// value.
void OutmapSeasonEventBehaviour::FollowTick() {
    if (m_Tick.IsConnected()) {
        return;
    }
    if (TimeManager* clock = TimeManager::Singleton()) {
        // The callback holds a reference that reads null once the building is gone, not a bare
        // pointer, so a late tick does nothing.
        const engine::Ref<OutmapSeasonEventBehaviour> self(this);
        m_Tick = clock->UpdatePerSecondAction.Subscribe([self] {
            if (OutmapSeasonEventBehaviour* building = self.Get()) {
                building->OnPerSecondUpdate();
            }
        });
        // The time left is known from now, not from the first tick: a window
        // opened within that second would read none and close at once.
        const EventData* data = record();
        leftTimeField() = data != nullptr ? clock->GetLeftTime(data->end_ts) : 0.0;
    }
}

void OutmapSeasonEventBehaviour::LeaveTick() { m_Tick.Unsubscribe(); }

void OutmapSeasonEventBehaviour::OnDestroy() { LeaveTick(); }

// Gives 0 when the record or the clock is absent, which OnPerSecondUpdate treats as time over. The
// icon's text is written only while time is left, so it keeps its last value at the end.
double OutmapSeasonEventBehaviour::CountDown() {
    const EventData* data = record();
    TimeManager* clock = TimeManager::Singleton();
    const double left = data != nullptr && clock != nullptr ? clock->GetLeftTime(data->end_ts) : 0.0;
    leftTimeField() = left;
    if (left > 0) {
        if (engine::Text* text = m_EventIconText.Get()) {
            text->SetText(MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
        }
    }
    return left;
}

void OutmapSeasonEventBehaviour::OnPerSecondUpdate() {
    if (CountDown() > 0) {
        return;
    }
    // The order matters to the hooks: OnTimeOver still sees the old state, AfterTimeOver the new
    // one. The tick is left after CheckIsActive, which can itself ask for it.
    OnTimeOver();
    CheckIsActive();
    AfterTimeOver();
    LeaveTick();
    SeasonEventManager::CheckShowFailedWindow();
}

void OutmapSeasonEventBehaviour::HandleClick() {
    const TypeRow& row = Row(m_Type);
    // If some tutorial is already running, a waiting building does not start its own; the tap
    // falls through to the level check and then opens the exchange window.
    if (!TutorialManager::m_IsTutorial() && m_State == State::WaitTutorial) {
        const auto start = row.tutorial;
        StartRoutine(MainManager::DelayedInvoke(
            [start] { TutorialManager::StartTutorial(start(), TutorialManager::TutorialType::SeasonEventTutorial); },
            TutorialManager::GetTutorialDelay()));
        return;
    }
    const EventData* data = record();
    // Comes before the state checks, since a level that is too low also gives WaitStart and would
    // otherwise show the "not started yet" dialog.
    if (data != nullptr && ProfileManager::level() < data->level) {
        const std::string text = LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", data->level);
        if (const UnlockInfoUIBehaviour::Data* info = UnlockInfoUIBehaviour::FindData(row.nameId)) {
            UnlockInfoUIBehaviour::SetAndShowWindow(*info, text, {}, true);
        } else {
            MapObjectsManager::InstateFlyingWithOffset(text, gameObject(), 42, "");
        }
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (m_State == State::WaitTutorial || m_State == State::Active) {
        BaseUIBehaviour* window = ui != nullptr ? (ui->*row.exchangeWindow).Get() : nullptr;
        if (window == nullptr) {
            engine::Log::Warning("season event: no exchange window to show for ", row.nameId);
            return;
        }
        ui->Show(window->gameObject().name());
        return;
    }
    // In None and AllRewardsCollected a tap that gets this far does nothing.
    if (m_State == State::WaitStart) {
        MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogUI.Get() : nullptr;
        if (dialog == nullptr) {
            return;
        }
        dialog->Set("", LocalizationManager::GetText(SeasonEventManager::Locales().*row.lockedText),
                    LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"), "", {}, {}, {}, false, {}, {},
                    44);
        ui->Show(dialog->gameObject().name());
    }
}

engine::JSONNode OutmapSeasonEventBehaviour::FindEvent(const engine::JSONNode& answer, int type) {
    const engine::JSONNode events = answer["events"];
    if (events.IsArray()) {
        for (const auto& [key, entry] : events.Children()) {
            if (entry["event_type"].Value() == Row(type).eventType) {
                return entry;
            }
        }
    }
    return engine::JSONNode();
}

engine::JSONNode OutmapSeasonEventBehaviour::ProgressOf(const engine::JSONNode& answer, int type) {
    return answer["profile"][Row(type).progressKey];
}

bool OutmapSeasonEventBehaviour::RunsAtAnswer(const EventData& record, const engine::JSONNode& answer) {
    double now = answer["current_ts"].AsDouble();
    // An answer without a time reads as below 1, and the server clock is used in its place.
    if (now < 1) {
        now = TimeManager::currentTime();
    }
    return ProfileManager::level() >= record.level && record.start_ts <= now && now < record.end_ts;
}

std::string OutmapSeasonEventBehaviour::DefaultTutorialCharacter(int type) { return Row(type).tutorialCharacter; }

bool OutmapSeasonEventBehaviour::IsEventActiveAndNotCollected(const EventData* record) {
    // An event without prizes has nothing to earn towards.
    return record != nullptr && record->RewardCount() > 0 && record->activeAndNotCollected();
}

bool OutmapSeasonEventBehaviour::CanTakeGoal(const EventData* record) {
    // CurrentReward is null when there are no prizes or all are collected, so neither case can
    // raise the badge.
    const SeasonEventManager::EventRewardItem* reward = record != nullptr ? record->CurrentReward() : nullptr;
    return reward != nullptr && ProfileManager::HasItems(reward->price);
}

OutmapSeasonEventBehaviour* OutmapSeasonEventBehaviour::Standing(int type) {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr) {
        return nullptr;
    }
    return type == 2 ? static_cast<OutmapSeasonEventBehaviour*>(manager->seasonEventType2.Get())
                     : static_cast<OutmapSeasonEventBehaviour*>(manager->seasonEventType1.Get());
}

MapObjectBehaviour* OutmapSeasonEventBehaviour::ActiveMapObject(int type) {
    OutmapSeasonEventBehaviour* building = Standing(type);
    if (building == nullptr || building->record() == nullptr || !building->gameObject().activeInHierarchy()) {
        return nullptr;
    }
    return building->mapObjectBehaviour();
}

// Returns the variable itself, not a copy: AlignShowTimes changes the other type's show time
// through it.
double& OutmapSeasonEventBehaviour::ShowTsOf(int type) {
    return type == 2 ? OutmapSeasonEventType2Behaviour::showTs : OutmapSeasonEventType1Behaviour::showTs;
}

template <int Type>
OutmapSeasonEventReward<Type>::OutmapSeasonEventReward(int number, const std::string& eid,
                                                       const engine::JSONNode& prize,
                                                       const engine::JSONNode& progress) {
    rewardSname = prize["name"].Value();
    rewardMaterial = MainManager::Item(prize);
    rewardNumber = number;
    // The one step that differs by type: each type has its own specialization of ReadPrice.
    price = ReadPrice(prize);
    isCollected = OutmapSeasonEventBehaviour::IsCollected(progress, eid, number);
}
// The header declares these two instantiations extern and the constructor's body is only here, so
// a further type would need its own line in both places.
template struct OutmapSeasonEventReward<1>;
template struct OutmapSeasonEventReward<2>;

// Progress kept for another event id counts for nothing, so a new event starts uncollected. Only
// the presence of the number's key matters, not its value. The number is the prize's place in the
// answer, not its index in the list: if place 2 is "-", the second prize kept looks for "3".
bool OutmapSeasonEventBehaviour::IsCollected(const engine::JSONNode& progress, const std::string& eid, int number) {
    return progress.IsObject() && progress["eid"].Value() == eid && progress["prizes"].IsObject() &&
           progress["prizes"].HasKey(std::to_string(number));
}

// Values below 1 mean "not set". A time already set only moves earlier here. Loading a start of
// 1000 with both unset gives 1000 and 1000; loading the other type with a start of 500 then moves
// both to 500.
void OutmapSeasonEventBehaviour::AlignShowTimes(const EventData* record, double& showTs, double& otherShowTs) {
    if (record != nullptr && (showTs < 1 || (showTs > record->start_ts && record->start_ts > 1))) {
        showTs = record->start_ts;
    }
    if (otherShowTs < 1 || (otherShowTs > showTs && showTs > 1)) {
        otherShowTs = showTs;
    }
    // Covers the opposite load order: with the other type already at 500 and this one just set to
    // 1000, this one drops to 500. A type without a record, reset to 0, stays at 0.
    if (otherShowTs > 1 && otherShowTs < showTs) {
        showTs = otherShowTs;
    }
}
