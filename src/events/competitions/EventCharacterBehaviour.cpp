/*
 * Runs an event character on the farm map, from the arrival of its competition record to its walk
 * off the map. The code is shared, and a Traits table supplies an event's record, statics, window,
 * icon and tutorial. InitData and InitByStaticParams lead to competitionData, which stores the
 * record, picks the state and starts the per-second clock. When time runs out, the clock calls
 * Disappear, which arranges the results and has OnDisappearFinish start the walk.
 * SearchTargetTile_Disappear then picks a tile and Update walks to it, in turns, until
 * OnDisappearEnd hides the character.
 */
#include "src/events/competitions/EventCharacterBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/events/competitions/EventCharacterAnimatorController.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectShadow.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/Bundle.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

// The hashed names must match the parameters that EventCharacterAnimatorController declares, or
// the character never turns or walks.
const int EventCharacterBehaviour::animatorDisappearB_ID = engine::Animator::StringToHash("disappearB");
const int EventCharacterBehaviour::animatorWalkB_ID = engine::Animator::StringToHash("walkB");

namespace {

using competitions::Visiting;
using Vector2Int = engine::Vector2Int;
using Vector3 = engine::Vector3;
using Layout = std::shared_ptr<const CompetitionData::WindowConfig>;

// A missing layout becomes a default-constructed one, so callers need no null check.
CompetitionData::WindowConfig LayoutOrNone(const Layout& layout) {
    return layout ? *layout : CompetitionData::WindowConfig{};
}

// One layout is enough: a record that brings just a success layout keeps its own pair and is not
// mixed with the statics' fail layout.
bool HasLayouts(const CompetitionData& record) {
    return record.windowSuccessConfig.isInited || record.windowFailConfig.isInited;
}

// Replaces both layouts; a null one resets that side to the default.
void SetLayouts(CompetitionData& record, const Layout& success, const Layout& fail) {
    record.windowSuccessConfig = LayoutOrNone(success);
    record.windowFailConfig = LayoutOrNone(fail);
}

// Queues the finish window with the fail layout; `callback` runs when it closes.
void QueueFailWindow(const Layout& fail, std::shared_ptr<CompetitionData> record, std::function<void()> callback) {
    CompetitionEventFinishUIBehaviour* finish = CompetitionEventFinishUIBehaviour::Current();
    if (finish == nullptr) {
        // No finish window to wait for: the walk-off goes on.
        if (callback) {
            callback();
        }
        return;
    }
    // Works on a copy, since the shared layout is const and the callback belongs to this one
    // showing.
    CompetitionData::WindowConfig config = LayoutOrNone(fail);
    config.callback = std::move(callback);
    finish->AddWindowToQueue(config, nullptr, 0, std::move(record));
}

// The results and finish windows close before the postman's tutorial follows.
constexpr float kAutoTutorialDelay = 0.2f;

Vector2Int Plus(Vector2Int a, Vector2Int b) { return Vector2Int{a.x + b.x, a.y + b.y}; }

// The traits name the window as a pointer to a UIManager member, so the lookup happens at call
// time. The result is null without a UIManager or while that member refers to nothing.
BaseUIBehaviour* EventWindow(const EventCharacterBehaviour::Traits& traits) {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? (ui->*traits.window).Get() : nullptr;
}

// Points into the player's info, where the id of the last event whose start was seen is kept; null
// while no player info is loaded.
const std::string* StartMark(const EventCharacterBehaviour::Traits& traits) {
    return MainManager::myUserInfo ? &((*MainManager::myUserInfo).*traits.startMark) : nullptr;
}

// The player has not seen this event's tutorial yet.
bool NewEvent(const EventCharacterBehaviour::Traits& traits, const CompetitionData& record) {
    const std::string* mark = StartMark(traits);
    // Without player info the event counts as new. Otherwise the ids are compared, so a mark left
    // by an earlier event does not hide the next one's tutorial.
    return mark == nullptr || *mark != record.eid;
}

// The icon moves while the current event is still new to the player; a missing record stops it.
void SetIconAnimation(const EventCharacterBehaviour::Traits& traits) {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    BaseEventIconUIBehaviour* icon = hud != nullptr ? (hud->*traits.hudIcon).Get() : nullptr;
    if (icon == nullptr) {
        return;
    }
    const std::shared_ptr<CompetitionData> record = traits.record();
    icon->SetAnimate(record != nullptr && NewEvent(traits, *record));
}

void RelayoutHud() {
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateBottomSideLeftCornerIconsPositions();
    }
}

// Layout nodes of one configuration object, kept until both sources were read.
struct LayoutNodes {
    engine::JSONNode success;
    engine::JSONNode fail;
};

// Takes over the layouts this section has and leaves the other nodes alone. Called for the
// settings and then for the asset, it lets the asset win layout by layout.
void TakeLayouts(const engine::JSONNode& section, LayoutNodes& nodes) {
    if (section["window_success"].IsObject()) {
        // Cloned because the nodes outlive this call: InitConfig hands them to a routine that goes
        // on after the asset has loaded.
        nodes.success = section["window_success"].Clone();
    }
    if (section["window_fail"].IsObject()) {
        nodes.fail = section["window_fail"].Clone();
    }
}

// A node that is no object keeps the layout in force. A new layout replaces the shared pointer
// instead of changing the old object, so whoever still holds the old one sees no change.
void BuildLayouts(EventCharacterBehaviour::Statics& statics, const LayoutNodes& nodes) {
    if (nodes.success.IsObject()) {
        statics.windowSuccessConfig = std::make_shared<const CompetitionData::WindowConfig>(nodes.success);
    }
    if (nodes.fail.IsObject()) {
        statics.windowFailConfig = std::make_shared<const CompetitionData::WindowConfig>(nodes.fail);
    }
}

// Reads the configuration text asset; none when it is missing or no JSON.
engine::Task<engine::JSONNode> LoadConfigAsset(std::string path) {
    std::shared_ptr<const engine::TextAsset> asset = co_await MainManagerAssetLoaders::LoadTextAssetAsync(
        std::move(path), ".json", MainManager::Bundle::assetPathPrefix, nullptr, std::string());
    if (!asset) {
        co_return engine::JSONNode();
    }
    co_return engine::JSONNode::Parse(asset->text);
}

// Loads the asset, lays its section over the nodes passed in and publishes the result. The traits
// come as a pointer that must stay valid until the load ends, and the nodes by value, so the
// routine keeps its own. With handToRecord the record in force also receives the layouts.
engine::Routine ReadTextAsset(const EventCharacterBehaviour::Traits* traits, LayoutNodes nodes, bool handToRecord) {
    const engine::JSONNode root = co_await LoadConfigAsset(traits->textAsset);
    const engine::JSONNode section = root[traits->settingsKey];
    if (root.IsObject() && section.IsObject()) {
        TakeLayouts(section, nodes);
        // Passing false keeps readSettingsOnly from running on asset data.
        EventCharacterBehaviour::ReadConfig(*traits, section, false);
    } else if (handToRecord && !root.IsObject()) {
        // A missing or broken asset leaves the values in force.
        co_return;
    }
    // Also reached when a readable asset has no section for this event: the nodes passed in are
    // then built as they are, and the record still gets the statics' layouts.
    EventCharacterBehaviour::Statics& statics = traits->statics();
    BuildLayouts(statics, nodes);
    if (handToRecord) {
        // The record is fetched after the load, since another may have been stored in the
        // meantime.
        if (const std::shared_ptr<CompetitionData> record = traits->record()) {
            SetLayouts(*record, statics.windowSuccessConfig, statics.windowFailConfig);
        }
    }
}

// The asynchronous configuration steps run on a farm-independent object when
// there is one; without any they are skipped (values from the settings stay).
engine::Component* ConfigOwner() {
    if (MainManager* main = MainManager::Singleton()) {
        return main;
    }
    return nullptr;
}

// The competition finish window shows or waits in its queue.
bool FinishWindowWaiting() {
    constexpr const char* kFinishWindow = "default_competition_event_finish";
    const UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return false;
    }
    // A window already open counts as well as one in the queue, which is searched below by name
    // because it can hold other windows of the same type.
    if (const BaseUIBehaviour* finish = ui->competitionEventFinishUI.Get(); finish != nullptr && finish->isActive()) {
        return true;
    }
    const UIQueEntity* queue = ui->GetUIQue(UIManager::GetTypeName(kFinishWindow));
    if (queue == nullptr) {
        return false;
    }
    for (const UIManager::Elem& waiting : queue->openQue) {
        if (waiting.name_id == kFinishWindow) {
            return true;
        }
    }
    return false;
}

}  // namespace

// --- class-level operations ----------------------------------------------------------------------

bool EventCharacterBehaviour::IsActiveCompetition(const Traits& traits) {
    // The strict test: besides a running, uncollected record it wants the character on the map and
    // idle, so it turns false once the walk-off begins.
    const EventCharacterBehaviour* character = traits.onMap();
    const std::shared_ptr<CompetitionData> record = traits.record();
    return character != nullptr && record != nullptr && record->IsActiveAndNotCollected() &&
           character->isIdle();
}

// Looser than IsActiveCompetition: the character must be on the map but need not be idle.
bool EventCharacterBehaviour::IsActiveCompetitionMilestone(const Traits& traits) {
    const std::shared_ptr<CompetitionData> record = traits.record();
    return traits.onMap() != nullptr && record != nullptr && record->IsActiveAndMilestoneNotCollected();
}

// Keys absent from the section keep their values, so the asset, read after the settings, overrides
// just what it names. Needs no character on the map, as the values go to the event's statics.
void EventCharacterBehaviour::ReadConfig(const Traits& traits, const engine::JSONNode& section, bool fromSettings) {
    Statics& statics = traits.statics();
    if (section["icon_name"].Exists()) {
        statics.iconSpriteName = section["icon_name"].Value();
    }
    if (section["drop_icon_scale"].Exists()) {
        // NaN fails the comparison and infinity the finite check; both keep the former scale.
        const double scale = section["drop_icon_scale"].AsDouble();
        // Zero or less would hide the flying points.
        if (scale > 0 && std::isfinite(scale)) {
            statics.dropIconScale = static_cast<float>(scale);
        }
    }
    if (section["level"].Exists()) {
        statics.level = section["level"].AsInt();
    }
    if (fromSettings && traits.readSettingsOnly != nullptr) {
        traits.readSettingsOnly(section);
    }
}

// Works in two stages: the settings take effect at once, then the asset is loaded and laid over
// them. The nodes travel along so that a layout found in the settings alone is still there at the
// second stage.
void EventCharacterBehaviour::InitConfig(const Traits& traits, const engine::JSONNode& settingsRoot) {
    LayoutNodes nodes;
    const engine::JSONNode section = settingsRoot[traits.settingsKey];
    if (section.IsObject()) {
        TakeLayouts(section, nodes);
        ReadConfig(traits, section, true);
    }
    // The settings' layouts stand even when the asset never arrives.
    BuildLayouts(traits.statics(), nodes);
    if (engine::Component* owner = ConfigOwner()) {
        owner->StartRoutine(ReadTextAsset(&traits, std::move(nodes), false));
    }
}

// Starts from empty nodes, so a layout the asset lacks stays as the statics have it, and hands the
// outcome to the record in force.
void EventCharacterBehaviour::InitConfigFromBundle(const Traits& traits) {
    if (engine::Component* owner = ConfigOwner()) {
        owner->StartRoutine(ReadTextAsset(&traits, LayoutNodes{}, true));
    }
}

void EventCharacterBehaviour::InitData(const Traits& traits, const engine::JSONNode& node) {
    EventCharacterBehaviour* character = traits.onMap();
    if (character == nullptr) {
        // No character on this farm: the record waits for the next farm scene.
        traits.storeRecord(traits.makeRecord(node));
        return;
    }
    // Initialize comes first because it fetches the icon's time label, which competitionData
    // writes to.
    character->Initialize();
    character->competitionData(traits.makeRecord(node));
    SetIconAnimation(traits);
}

// Binds a record stored earlier to the character now on the map, such as one that InitData kept
// while there was none.
void EventCharacterBehaviour::InitByStaticParams(const Traits& traits) {
    EventCharacterBehaviour* character = traits.onMap();
    if (character == nullptr) {
        return;
    }
    character->Initialize();
    std::shared_ptr<CompetitionData> record = traits.record();
    if (record != nullptr) {
        // Brought up to date before the binding, because competitionData chooses its whole path by
        // the record's active flag.
        record->CheckActive();
    }
    character->competitionData(std::move(record));
    SetIconAnimation(traits);
}

void EventCharacterBehaviour::UpdateProfileData(const Traits& traits, const engine::JSONNode& answer) {
    if (!answer.Exists()) {
        return;
    }
    // Updates the existing record in place; profile data alone never creates one here.
    const engine::JSONNode section = answer["profile"][traits.profileSection];
    const std::shared_ptr<CompetitionData> record = traits.record();
    if (section.Exists() && record != nullptr) {
        record->UpdateDataFromProfile(section);
    }
}

void EventCharacterBehaviour::CheckVisibleOnMap(const Traits& traits) {
    if (EventCharacterBehaviour* character = traits.onMap()) {
        character->CheckVisibility();
    }
}

MapObjectBehaviour* EventCharacterBehaviour::ActiveMapObject(const Traits& traits) {
    EventCharacterBehaviour* character = traits.onMap();
    if (character == nullptr || traits.record() == nullptr || !character->gameObject().activeInHierarchy()) {
        return nullptr;
    }
    MapObjectBehaviour* mapObject = character->mapObjectBehaviour.Get();
    // A character with ignoreSorting set is left out. OnDisappearEnd sets that flag when the walk
    // is over, while the clock and the walk itself clear it.
    return mapObject != nullptr && !mapObject->ignoreSorting ? mapObject : nullptr;
}

std::string EventCharacterBehaviour::TimeIsOverText() {
    return LocalizationManager::GetText("POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT");
}

// --- binding ---------------------------------------------------------------------------------------

void EventCharacterBehaviour::competitionData(std::shared_ptr<CompetitionData> record) {
    // Binds the record, or null for none, and may be called again with a newer one. An active
    // record starts the clock; any other stops it and may still bring up the results of an event
    // that has ended.
    Statics& statics = m_Traits.statics();
    // The statics' layouts go in just when the record brought none, so a record's own layouts win.
    if (record != nullptr && (statics.windowSuccessConfig || statics.windowFailConfig) &&
        !HasLayouts(*record)) {
        SetLayouts(*record, statics.windowSuccessConfig, statics.windowFailConfig);
    }
    // Stored before the checks below, since CheckState, CheckVisibility and the clock work from
    // the stored record and the state, not from this parameter.
    m_Traits.storeRecord(record);
    const bool running = record != nullptr && record->IsActiveAndNotCollected();
    // A first choice that leaves out time and level; CheckState turns it back to None when the
    // event has not begun, is over or is still locked.
    m_State = running ? State::Idle : State::None;
    // Differs from running when the reward is already collected: the clock then runs and the
    // tutorial stays possible, but the state is not idle.
    const bool active = record != nullptr && record->active;
    SetInteractable(active);
    CheckState();
    CheckVisibility();
    SetAnimator(animatorDisappearB_ID, !active);
    SetAnimator(animatorWalkB_ID, !active);
    if (active) {
        PreloadPartitionBundle();
        // Connected once, so a newer record does not add a second tick per second.
        if (!m_PerSecond.IsConnected()) {
            if (TimeManager* clock = TimeManager::Singleton()) {
                // The callback holds a Ref and checks it, because the clock can call after the
                // character is gone.
                const engine::Ref<EventCharacterBehaviour> self(this);
                m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self] {
                    if (EventCharacterBehaviour* character = self.Get()) {
                        character->OnPerSecondUpdate();
                    }
                });
            }
        }
        // Called by hand so that the time shows now and not a second later. It may also find the
        // time used up and start the walk-off.
        OnPerSecondUpdate();
        // A character that is not idle gets no text from the tick, so the notice is written here
        // when no time is left.
        if (m_EventIconText && m_LeftTime <= 0) {
            WriteTime(TimeIsOverText());
        }
        if (!m_Resume.IsConnected()) {
            if (TimeManager* clock = TimeManager::Singleton()) {
                const engine::Ref<EventCharacterBehaviour> self(this);
                m_Resume = clock->ApplicationUnpausedAction.Subscribe([self](double paused) {
                    if (EventCharacterBehaviour* character = self.Get()) {
                        character->CheckTimer(paused);
                    }
                });
            }
        }
        return;
    }
    m_PerSecond.Unsubscribe();
    if (m_EventIconText) {
        WriteTime(TimeIsOverText());
    }
    if (record == nullptr || record->eid.empty()) {
        return;
    }
    // An event that ended while the player was away still shows its results.
    const std::string* mark = StartMark(m_Traits);
    // The player saw this very event start, as the stored id equals the record's.
    const bool marked = mark != nullptr && *mark == record->eid;
    // The record's own end counts for a marked event; otherwise the end stored with the player, if
    // the event has one. If neither applies it stays 0, which lies in the past and so passes the
    // test below. A marked event ending at 500 shows its results at 600 but not at 400.
    double end = 0;
    if (marked && record->endTime != 0) {
        end = record->endTime;
    } else if (m_Traits.endMark != nullptr && MainManager::myUserInfo) {
        end = (*MainManager::myUserInfo).*m_Traits.endMark;
    }
    if ((marked || record->IsParticipated()) && end < TimeManager::currentTime() &&
        !record->isCompetitionRewardCollected && UIManager::Singleton() != nullptr &&
        EventWindow(m_Traits) != nullptr) {
        PreloadPartitionBundle();
        // No walk-off here: the event ended earlier, so the results close without a callback.
        PrepareResults(false);
    }
}

// Hands the record what it needs to show its outcome: both layouts, the way to open the results
// and the event's window. With withWalkOff the closing callback sends the character on its way, so
// the walk waits for the player.
void EventCharacterBehaviour::PrepareResults(bool withWalkOff) {
    const std::shared_ptr<CompetitionData> record = m_Traits.record();
    if (record == nullptr) {
        return;
    }
    const Statics& statics = m_Traits.statics();
    std::function<void()> callback;
    if (withWalkOff) {
        const engine::Ref<EventCharacterBehaviour> self(this);
        callback = [self] {
            if (EventCharacterBehaviour* character = self.Get()) {
                character->OnDisappearFinish();
            }
        };
    }
    std::function<void()> showResults;
    if (m_Traits.showResults != nullptr) {
        showResults = m_Traits.showResults;
    } else {
        // Captures the traits and not the character, and looks the window up when run, so the
        // results can open even if the character is gone by then.
        const Traits* traits = &m_Traits;
        showResults = [traits] {
            UIManager* ui = UIManager::Singleton();
            if (BaseUIBehaviour* window = ui != nullptr ? EventWindow(*traits) : nullptr) {
                ui->Show(window->gameObject().name());
            }
        };
    }
    record->PrepareCompleteWindow(LayoutOrNone(statics.windowSuccessConfig), LayoutOrNone(statics.windowFailConfig),
                                  std::move(showResults), engine::Ref<BaseUIBehaviour>(EventWindow(m_Traits)),
                                  std::move(callback));
}

// --- hooking and checks ----------------------------------------------------------------------------

void EventCharacterBehaviour::Initialize() {
    // Connects the character to its HUD icon and to the tile it stands on. It runs again with
    // every InitData, so it does nothing that would add up.
    if (BaseEventIconUIBehaviour* icon = HudIcon()) {
        m_EventIconText = icon->timeText;
        const Statics& statics = m_Traits.statics();
        if (!statics.iconSpriteName.empty()) {
            icon->Set(statics.iconSpriteName);
        }
    }
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        // The tile is derived from the world position, so the map's bookkeeping agrees with where
        // the figure was placed.
        mapObject->bottomIndexes(TerrainManager::GetIndexes(RootTransform().position()));
    }
}

void EventCharacterBehaviour::CheckState() {
    const std::shared_ptr<CompetitionData> record = m_Traits.record();
    const State before = m_State;
    const double now = TimeManager::currentTime();
    // The start belongs to the event and the end does not: with 100 and 200, the state may be idle
    // at 100 but is None at 200. Inside that span, a record that is inactive or collected leaves
    // the state as it was.
    if (record == nullptr || now < record->startTime || now >= record->endTime ||
        ProfileManager::level() < record->unlockLevel) {
        m_State = State::None;
    } else if (record->IsActiveAndNotCollected()) {
        m_State = State::Idle;
    }
    // Taps are switched on a change of state alone; the icon is refreshed in any case, since
    // rewards can become ready without one.
    if (m_State != before) {
        SetInteractable(m_State == State::Idle);
    }
    CheckIconState();
}

// On a visited farm the character is hidden whatever its state.
void EventCharacterBehaviour::CheckVisibility() { CheckCreateComponents(!Visiting() && m_State == State::Idle); }

void EventCharacterBehaviour::CheckCreateComponents(bool active) {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        if (base->spriteRenderer) {
            base->spriteRenderer->SetEnabled(active);
        }
        // A hidden character takes no taps: on a visited farm its place is empty.
        base->isInteractable(active);
    }
    // Both branches may run repeatedly: the create steps return early when their part exists, and
    // removing a shadow that is not there does nothing.
    if (active) {
        CreateSpineOrBakedAnimation();
        CreateShadow();
    } else {
        RemoveSpineOrBakedAnimation();
        RemoveShadow();
    }
}

void EventCharacterBehaviour::CreateSpineOrBakedAnimation() {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    // Content that is already there is kept, which lets CheckVisibility run as often as needed.
    if (base == nullptr || base->skeletonAnimation || base->bakedSpineAnimation) {
        return;
    }
    // A figure without a skeleton walks and turns away by its animator's
    // clips, the character's own ("Animations/<name id>/walk" and
    // "disappear"); without them it would slide as a still picture.
    const std::shared_ptr<engine::AnimatorOverrideController> over =
        base->animator ? base->animatorOverrideController() : nullptr;
    // The walk clip stands for the whole set: once its slot is filled, the clips are not requested
    // again.
    const bool clipsIn = over && over->slots()->contains(EventCharacterAnimatorController::WALK_STATE);
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (over && !clipsIn && mapObject != nullptr && mapObject->gameObject().activeInHierarchy()) {
        // Sets the content up, then loads the clips into the animator.
        mapObject->LoadAnimations(false, AnimalAge::None, {},
                                  {EventCharacterAnimatorController::WALK_STATE,
                                   EventCharacterAnimatorController::DISAPPEAR_STATE});
        return;
    }
    // Taken by figures without an override controller, by those whose clips are in, and while the
    // map object is missing or inactive.
    base->InitializeContent();
}

void EventCharacterBehaviour::RemoveSpineOrBakedAnimation() {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->RemoveAnimationContent();
    }
}

void EventCharacterBehaviour::CreateShadow() {
    // Prevents a second shadow, whether the first was made here or belongs to the map object.
    if (m_ShadowObject || (mapObjectBehaviour && mapObjectBehaviour->m_HasShadow())) {
        return;
    }
    auto sprite = MainManagerSprites::LoadSpriteShadow(shadowParam.shadow_name);
    // Without the sprite the character goes without a shadow for now; m_ShadowObject stays empty,
    // so the next call tries again.
    if (!sprite) {
        return;
    }
    engine::GameObject* parent = mapObjectBehaviour ? &mapObjectBehaviour->gameObject() : &gameObject();
    engine::GameObject* shadow = BuildMapObjectShadow(*parent, shadowTemplate, std::move(sprite), shadowParam, "Shadow");
    m_ShadowObject = shadow;
}

void EventCharacterBehaviour::RemoveShadow() {
    if (engine::GameObject* shadow = m_ShadowObject.Get()) {
        engine::Object::Destroy(shadow);
    }
    // Cleared along with the object so that the next CreateShadow does not take the old shadow for
    // a present one.
    m_ShadowObject = nullptr;
}

// The task is discarded, so nothing here waits for the bundle or learns that it failed. It is
// requested ahead of the window that will need it.
void EventCharacterBehaviour::PreloadPartitionBundle() {
    (void)MainManagerAssetLoaders::PreloadPartitionBundleAsync(m_Traits.bundle, nullptr);
}

void EventCharacterBehaviour::InitializeContent() {
    if (m_Traits.checkVisibilityOnInitializeContent) {
        CheckVisibility();
    }
}

int EventCharacterBehaviour::canTakeRewardCount() const {
    const std::shared_ptr<CompetitionData> record = m_Traits.record();
    if (record == nullptr) {
        return 0;
    }
    // Chests stay claimable after the end, tasks do not. With two chests and one task ready, the
    // count is 3 before endTime and 2 from then on. An event without one of these functions adds
    // nothing for it.
    int count = m_Traits.readyChests != nullptr ? m_Traits.readyChests(*record) : 0;
    if (m_Traits.readyTasks != nullptr && TimeManager::currentTime() < record->endTime) {
        count += m_Traits.readyTasks(*record);
    }
    return count;
}

void EventCharacterBehaviour::CheckIconState() {
    const int count = canTakeRewardCount();
    // The HUD is laid out even when this event has no icon.
    RelayoutHud();
    BaseEventIconUIBehaviour* icon = HudIcon();
    if (icon == nullptr) {
        return;
    }
    // With three rewards ready, the badge gets either the number 3 or a plain "!"; in the second
    // form, zero clears it.
    if (m_Traits.badgeShowsCount) {
        icon->SetIndicatorText(count);
    } else {
        icon->SetIndicatorText(count >= 1 ? std::string("!") : std::string());
    }
}

// --- taps and tutorials ------------------------------------------------------------------------------

void EventCharacterBehaviour::StartTutorialLater(const Traits& traits, float seconds) {
    // The wait runs on a manager and not on the character, so it goes on when the character is
    // hidden or destroyed.
    engine::Component* owner = TutorialManager::Singleton();
    if (owner == nullptr) {
        owner = MainManager::Singleton();
    }
    if (owner == nullptr) {
        return;
    }
    // Raised before the wait so that further taps in HandleClick do not start a second one.
    traits.statics().tutorialStartPending = true;
    owner->StartRoutine(MainManager::DelayedInvoke(
        [traits = &traits] {
            // Lowered before the checks: an early return below would otherwise block later taps
            // for good.
            traits->statics().tutorialStartPending = false;
            // Looked at again when the time comes: the tutorial may have run by then.
            const std::shared_ptr<CompetitionData> record = traits->record();
            if (record == nullptr || !NewEvent(*traits, *record) || TutorialManager::IsRunning(traits->tutorialType) ||
                TutorialManager::QueuedTutorialOfType(traits->tutorialType)) {
                return;
            }
            TutorialManager::StartTutorial(traits->tutorial(), traits->tutorialType);
        },
        seconds));
}

void EventCharacterBehaviour::StartTutorialAfterResults(const Traits& traits) {
    StartTutorialLater(traits, kAutoTutorialDelay);
}

void EventCharacterBehaviour::HandleClick() {
    const std::shared_ptr<CompetitionData> record = m_Traits.record();
    // While the event is new, a tap leads to the tutorial and not to the window; a tap during the
    // wait does nothing more.
    if (record != nullptr && NewEvent(m_Traits, *record)) {
        if (!m_Traits.statics().tutorialStartPending) {
            StartTutorialLater(m_Traits, TutorialManager::GetTutorialDelay());
        }
        return;
    }
    // The last condition lets the player open the window after the event has ended, when the state
    // is None but the reward is still to be collected.
    if (m_State == State::Idle || IsActiveCompetitionMilestone(m_Traits) ||
        (record != nullptr && !record->isCompetitionRewardCollected)) {
        if (UIManager* ui = UIManager::Singleton()) {
            if (BaseUIBehaviour* window = EventWindow(m_Traits)) {
                ui->Show(window->gameObject().name());
            }
        }
        if (m_Traits.badgeRefreshAfterTap) {
            CheckIconState();
        }
    }
}

// Starts the tutorial by itself for an active event the player has not seen, unless results have
// to be shown first.
void EventCharacterBehaviour::CheckTutorial() {
    const std::shared_ptr<CompetitionData> record = m_Traits.record();
    if (record == nullptr || !record->active || !NewEvent(m_Traits, *record)) {
        return;
    }
    const Traits& other = m_Traits.other();
    const std::shared_ptr<CompetitionData> otherRecord = other.record();
    // The other event holds this one back in two cases: its results are due and the player took
    // part, or its finish window has already been queued.
    const bool otherPending = otherRecord != nullptr && ((otherRecord->IsNeedShowResults() &&
                                                          otherRecord->IsParticipatedMinimal()) ||
                                                         otherRecord->isCompleteWindowAddToShowQueue);
    if (otherPending || FinishWindowWaiting()) {
        // Leaves a note in the statics instead of starting a wait, so the tutorial can follow once
        // the results are closed.
        m_Traits.statics().needTutorial = true;
        return;
    }
    StartTutorialLater(m_Traits, m_Traits.autoTutorialWaitsManagerDelay ? TutorialManager::GetTutorialDelay()
                                                               : kAutoTutorialDelay);
}

// --- the clock ---------------------------------------------------------------------------------------

void EventCharacterBehaviour::WriteTime(const std::string& text) {
    if (engine::Text* label = m_EventIconText.Get()) {
        TextUtil::SetText(label, text);
    }
}

void EventCharacterBehaviour::OnPerSecondUpdate() {
    // Covers the time during the walk-off too, when the countdown must not start it again.
    if (m_State != State::Idle) {
        return;
    }
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        mapObject->ignoreSorting = false;
    }
    const std::shared_ptr<CompetitionData> record = m_Traits.record();
    const TimeManager* clock = TimeManager::Singleton();
    const double end = record != nullptr ? record->endTime : 0;
    // Both ways give the seconds left: with an end of 1000 and a time of 940 that is 60. The
    // second never goes below zero. A missing record has end 0 and so counts as over.
    m_LeftTime = clock != nullptr ? clock->GetLeftTime(end) : std::max(0.0, end - TimeManager::currentTime());
    if (m_LeftTime > 0) {
        WriteTime(MainManager::SecondsAuto2MaxNoLeadingZeroes(m_LeftTime));
        if (m_Traits.tickClearsOverText) {
            m_IsEventOverText = false;
        }
        return;
    }
    // Time is up. The flag set next tells CheckTimer that the notice is already written.
    WriteTime(TimeIsOverText());
    m_IsEventOverText = true;
    RelayoutHud();
    // The clock is dropped before the walk-off starts, so the end of the event is handled once.
    m_PerSecond.Unsubscribe();
    Disappear(false);
}

// Catches up after the application was paused. The length of the pause is ignored, because the
// time left is worked out afresh from the end time.
void EventCharacterBehaviour::CheckTimer(double /*pausedSeconds*/) {
    const std::shared_ptr<CompetitionData> record = m_Traits.record();
    if (record == nullptr || m_IsEventOverText) {
        return;
    }
    const TimeManager* clock = TimeManager::Singleton();
    const double end = record->endTime;
    m_LeftTime = clock != nullptr ? clock->GetLeftTime(end) : std::max(0.0, end - TimeManager::currentTime());
    // Writes the notice and no more; the walk-off is left to the per-second tick.
    if (m_LeftTime <= 0 && m_EventIconText) {
        WriteTime(TimeIsOverText());
        m_IsEventOverText = true;
    }
}

// --- the walk-off --------------------------------------------------------------------------------------

void EventCharacterBehaviour::Disappear(bool /*completed*/) {
    // The state leaves Idle before anything else, so a tick or a tap in the meantime does not
    // treat the event as running.
    m_State = State::DisappearStart;
    SetInteractable(false);
    const std::shared_ptr<CompetitionData> record = m_Traits.record();
    // Normally the results come first and their closing starts the walk. Without a record, a
    // UIManager or the event's window, the walk either starts at once or waits for the fail
    // window, as the traits say.
    if (record != nullptr && UIManager::Singleton() != nullptr && EventWindow(m_Traits) != nullptr) {
        PrepareResults(true);
        return;
    }
    if (!m_Traits.queueFailWindowWithoutRecord) {
        OnDisappearFinish();
        return;
    }
    const engine::Ref<EventCharacterBehaviour> self(this);
    QueueFailWindow(m_Traits.statics().windowFailConfig, record, [self] {
        if (EventCharacterBehaviour* character = self.Get()) {
            character->OnDisappearFinish();
        }
    });
    if (record != nullptr) {
        // CheckTutorial of the other event reads this flag and holds its tutorial back.
        record->isCompleteWindowAddToShowQueue = true;
    }
}

// Begins the walk once the results are closed, or directly when there were none to wait for.
void EventCharacterBehaviour::OnDisappearFinish() {
    SetAnimator(animatorDisappearB_ID, true);
    m_State = State::DisappearToRoad;
    // Update switches its own frames off whenever the state is not a walking one, so they are
    // requested again here.
    SetUpdateWanted(true);
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        mapObject->bottomIndexes(TerrainManager::GetIndexes(RootTransform().position()));
        // The first target is the tile and position the character already has, so a frame that
        // comes before the search has chosen a step moves it nowhere.
        m_TargetTile = mapObject->bottomIndexes();
        m_WorldTarget = RootTransform().position();
    }
    if (gameObject().activeInHierarchy()) {
        m_SearchTries = 0;
        // Stops a search still in progress, since two would both mark tiles and overwrite the
        // target.
        StopRoutine(m_Search);
        m_Search = StartRoutine(SearchTargetTile_Disappear());
    }
}

// Finds one step of the way out, marks its tile and ends; Update starts it again on arrival. If no
// step is free it waits and tries again, up to maxSearchTries.
engine::Routine EventCharacterBehaviour::SearchTargetTile_Disappear() {
    const engine::Ref<EventCharacterBehaviour> self(this);
    // The character stands while it looks for a way and walks again when a step is found.
    SetAnimator(animatorWalkB_ID, false);
    m_State = State::Search;
    for (;;) {
        // Fetched anew on each pass, because the objects may have gone during the wait.
        MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
        BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
        if (mapObject == nullptr || base == nullptr) {
            co_return;
        }
        const Vector2Int bottom = mapObject->bottomIndexes();
        const Vector2Int size = mapObject->size();
        const std::uint64_t mapId = base->map_id;
        const int finishY = disappearFinishBottomIndexes.y;
        std::optional<Vector2Int> step;
        // A diagonal step nears the finish row and column together, so it is tried first. From
        // (10, 4) with finish row 6 that is (11, 5), and if it is taken, (11, 4). On the finish
        // row just the straight step remains.
        if (bottom.y != finishY) {
            const Vector2Int diagonal{1, finishY > bottom.y ? 1 : -1};
            if (TerrainManager::IsEmptyOrOwn_ForBorder(Plus(bottom, diagonal), size, mapId, false)) {
                step = diagonal;
            }
        }
        if (!step && TerrainManager::IsEmptyOrOwn_ForBorder(Plus(bottom, Vector2Int{1, 0}), size, mapId, false)) {
            // Either step adds exactly 1 to x, which Update's equality test for the finish column
            // relies on.
            step = Vector2Int{1, 0};
        }
        if (step) {
            m_TargetTile = Plus(bottom, *step);
            mapObject->isRotated(MapObjectBehaviour::Rotation(*step));
            // Marked before the walk begins, so that nothing else settles on the tile while the
            // character is on its way.
            TerrainManager::MarkMapId(m_TargetTile, size, mapId);
            m_WorldTarget = TerrainManager::GetTile(m_TargetTile).position;
            SetAnimator(animatorWalkB_ID, true);
            m_State = State::DisappearToRoad;
            SetUpdateWanted(true);
            co_return;
        }
        // A found step does not reset the counter, so failed tries add up over the whole walk.
        // With a limit of 3, the third failure ends it.
        if (++m_SearchTries >= maxSearchTries) {
            engine::Log::Warning(m_Traits.className, ": no free border tile on the way out after ", m_SearchTries,
                                 " tries; the character leaves from where it stands");
            // Frees the tile it stood on, which would otherwise stay occupied by a hidden
            // character.
            TerrainManager::RemoveMapId(bottom, size, mapId);
            m_State = State::Leaved;
            OnDisappearEnd();
            co_return;
        }
        const float delay = MainManager::settings ? MainManager::settings->visitors.pathfinding_delay : 0.f;
        // A zero delay still waits a frame between tries.
        if (delay > 0.f) {
            co_await engine::WaitForSeconds(delay);
        } else {
            co_await engine::NextFrame();
        }
        // The character may have been destroyed during the wait, so this is checked before the
        // loop touches a member again.
        if (!self) {
            co_return;
        }
    }
}

// The common end of the walk, reached from the road as well as from a search that gave up. The
// figure is taken off the map by switching its object off, not by destroying it.
void EventCharacterBehaviour::OnDisappearEnd() {
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        mapObject->ignoreSorting = true;
    }
    SetInteractable(false);
    if (m_Traits.removeContentAtEnd) {
        RemoveSpineOrBakedAnimation();
        RemoveShadow();
    }
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->gameObject().SetActive(false);
    }
}

// What moves is the map object's root when there is one, so figure and shadow travel together;
// otherwise the component's own object.
engine::Transform& EventCharacterBehaviour::RootTransform() const {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    return base != nullptr ? *engine::Transform::Of(base->gameObject()) : *engine::Transform::Of(gameObject());
}

// Moves one frame's worth in a straight line and returns true on arrival, exactly at the target.
bool EventCharacterBehaviour::MoveTowards(Vector3 target) {
    engine::Transform& moved = RootTransform();
    const Vector3 from = moved.position();
    const Vector3 delta{target.x - from.x, target.y - from.y, target.z - from.z};
    const double distance = std::sqrt(double(delta.x) * delta.x + double(delta.y) * delta.y + double(delta.z) * delta.z);
    const float speed = MainManager::settings ? MainManager::settings->visitors.speed : 0.f;
    const double stepLength = double(speed) * engine::Time::deltaTime();
    // Without a speed a walk would never end: the character arrives at once.
    if (speed <= 0.f || stepLength >= distance || distance <= 0.0) {
        moved.SetPosition(target);
        return true;
    }
    // The share of the way covered in this frame: at speed 2, a frame of 0.5 seconds and a
    // distance of 10, the step is 1 and t is 0.1.
    const float t = static_cast<float>(stepLength / distance);
    moved.SetPosition(Vector3{from.x + delta.x * t, from.y + delta.y * t, from.z + delta.z * t});
    return false;
}

void EventCharacterBehaviour::Update() {
    switch (m_State) {
        case State::DisappearToRoad: {
            MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
            BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
            if (mapObject == nullptr || base == nullptr) {
                break;
            }
            mapObject->ignoreSorting = false;
            if (!MoveTowards(m_WorldTarget)) {
                break;
            }
            // The setter moves the object onto the tile, frees the one behind and re-sorts.
            mapObject->bottomIndexes(m_TargetTile);
            // At the finish column the tile steps are over: the last tile is freed and the rest is
            // one straight walk to disappearFinishPosition.
            if (mapObject->bottomIndexes().x == disappearFinishBottomIndexes.x) {
                m_State = State::DisappearRoad;
                m_WorldTarget = disappearFinishPosition;
                TerrainManager::RemoveMapId(mapObject->bottomIndexes(), mapObject->size(), base->map_id);
            } else {
                // Not there yet, so the next step is searched from the tile just reached.
                StopRoutine(m_Search);
                m_Search = StartRoutine(SearchTargetTile_Disappear());
            }
            break;
        }
        case State::DisappearRoad:
            if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
                mapObject->ignoreSorting = false;
            }
            if (MoveTowards(m_WorldTarget)) {
                // The state changes before the clean-up, so a further frame finds nothing left to
                // move.
                m_State = State::Leaved;
                OnDisappearEnd();
            }
            break;
        default:
            // Only the walk-off moves the character frame by frame; it asks
            // for its frames again when it starts or finds its next step.
            SetUpdateWanted(false);
            break;
    }
}

void EventCharacterBehaviour::OnDestroy() {
    // Both subscriptions belong to the clock's signals and would otherwise stay connected after
    // the character is gone.
    m_PerSecond.Unsubscribe();
    m_Resume.Unsubscribe();
}

// --- helpers ----------------------------------------------------------------------------------------------

void EventCharacterBehaviour::SetAnimator(int id, bool value) {
    // Without a base object the call does nothing, so the state changes above need no check of
    // their own.
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->SetAnimatorParameterBool(id, value);
    }
}

void EventCharacterBehaviour::SetInteractable(bool value) {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(value);
    }
}

// The traits name the icon as a pointer to a HUD member; the result is null while there is no HUD
// or no such icon, and callers must check it.
BaseEventIconUIBehaviour* EventCharacterBehaviour::HudIcon() const {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    return hud != nullptr ? (hud->*m_Traits.hudIcon).Get() : nullptr;
}
