#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"

class BaseEventIconUIBehaviour;
class BaseMapObjectBehaviour;
class BaseUIBehaviour;
class HudUIBehaviour;
class UIManager;
namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

// A character who stands on the farm while its event competition runs (the
// balloon seller, the postman): tapped it opens its event window, or the
// event's tutorial the first time; its HUD icon shows the time left and the
// rewards ready to take; when the event ends with the farm shown, the results
// flow runs and the character then walks off along the border tiles.
//
// The two characters are one implementation: what differs between them is a
// Traits record of data and typed references, and each keeps its class-wide
// state (configuration, record) in a Statics record of its own, so it
// survives the farm scene's rebuild after an adventure.
class EventCharacterBehaviour : public engine::Component {
public:
    enum class State { None = 0, Idle = 1, Search = 2, DisappearStart = 3, DisappearToRoad = 4, DisappearRoad = 5, Leaved = 6 };

    // The class-wide configuration and flags of one character.
    struct Statics {
        // The event's level: the loading chain asks for the event from it on.
        int level = 100;
        std::string iconSpriteName;
        float dropIconScale = 1.f;
        // The finish window's layouts, for a won prize band and for the rest;
        // none until configured.
        std::shared_ptr<const CompetitionData::WindowConfig> windowSuccessConfig;
        std::shared_ptr<const CompetitionData::WindowConfig> windowFailConfig;
        // The event's tutorial waits for the other event's finish window.
        bool needTutorial = false;
        // A tap's tutorial start waits for its delay.
        bool tutorialStartPending = false;
    };

    struct Traits {
        const char* className;
        // The settings object, the configuration text asset, the profile
        // section and the partition bundle of the event.
        const char* settingsKey;
        const char* textAsset;
        const char* profileSection;
        const char* bundle;
        engine::Ref<BaseEventIconUIBehaviour> HudUIBehaviour::*hudIcon;
        engine::Ref<BaseUIBehaviour> UIManager::*window;
        // The stored marks of the tutorial: the event's id and, for events
        // that store it, its end.
        std::string MainManager::UserInfo::*startMark;
        double MainManager::UserInfo::*endMark;
        TutorialRoutine (*tutorial)();
        TutorialManager::TutorialType tutorialType;
        // The automatic start waits the tutorial manager's delay, or 0.2 s.
        bool autoTutorialWaitsManagerDelay;
        // The HUD badge shows the count, or "!" for any.
        bool badgeShowsCount;
        bool badgeRefreshAfterTap;
        // The one-second tick with time left clears the time-is-over mark.
        bool tickClearsOverText;
        // Without a record or window the walk-off queues the fail window
        // first, or goes on at once.
        bool queueFailWindowWithoutRecord;
        // At the end of the walk the animation and shadow go too.
        bool removeContentAtEnd;
        bool checkVisibilityOnInitializeContent;
        Statics& (*statics)();
        std::shared_ptr<CompetitionData> (*record)();
        // Builds the event's record from its node (an empty, inactive record without one).
        std::shared_ptr<CompetitionData> (*makeRecord)(const engine::JSONNode& node);
        void (*storeRecord)(std::shared_ptr<CompetitionData> record);
        // The event's chest milestones reached and not opened.
        int (*readyChests)(const CompetitionData& record);
        // Tasks of the event ready to hand in (none for events without tasks).
        int (*readyTasks)(const CompetitionData& record);
        // The event window's results view; none opens the window as it is.
        void (*showResults)();
        // The character on the current farm, or null.
        EventCharacterBehaviour* (*onMap)();
        // The other character's event: its pending results hold back this tutorial.
        const Traits& (*other)();
        // Settings keys only this event reads (none for others).
        void (*readSettingsOnly)(const engine::JSONNode& section);
    };

    explicit EventCharacterBehaviour(const Traits& traits) : m_Traits(traits) {}

    // --- class-level operations over one character's traits ------------------
    static bool IsActiveCompetition(const Traits& traits);
    static bool IsActiveCompetitionMilestone(const Traits& traits);
    static void InitConfig(const Traits& traits, const engine::JSONNode& settingsRoot);
    static void InitConfigFromBundle(const Traits& traits);
    // Reads one configuration object (settings or text asset); true when it
    // named layouts.
    static void ReadConfig(const Traits& traits, const engine::JSONNode& section, bool fromSettings);
    static void InitData(const Traits& traits, const engine::JSONNode& node);
    static void InitByStaticParams(const Traits& traits);
    static void UpdateProfileData(const Traits& traits, const engine::JSONNode& answer);
    // The visibility check of the character on the current farm, when there is one.
    static void CheckVisibleOnMap(const Traits& traits);
    static MapObjectBehaviour* ActiveMapObject(const Traits& traits);
    // The time-is-over text of both characters.
    static std::string TimeIsOverText();

    // --- the character ----------------------------------------------------
    std::shared_ptr<CompetitionData> competitionData() const { return m_Traits.record(); }
    // Binds a record: its state, visibility, subscriptions and, for an event
    // already over, its pending results.
    void competitionData(std::shared_ptr<CompetitionData> record);
    State state() const { return m_State; }
    bool isIdle() const { return m_State == State::Idle; }
    double leftTime() const { return m_LeftTime; }
    bool isEventOverText() const { return m_IsEventOverText; }
    int canTakeRewardCount() const;

    // Hooks the character to its HUD icon and stands it on its tile.
    void Initialize();
    void CheckState();
    void CheckVisibility();
    void CheckIconState();
    void HandleClick();
    void CheckTutorial();
    // The finish window closed while this event's tutorial waited for it;
    // the start does not need the character on the map.
    static void StartTutorialAfterResults(const Traits& traits);
    void OnPerSecondUpdate();
    void CheckTimer(double pausedSeconds);
    void Disappear(bool completed);
    void OnDisappearFinish();
    engine::Routine SearchTargetTile_Disappear();
    void OnDisappearEnd();
    void CheckCreateComponents(bool active);
    void CreateSpineOrBakedAnimation();
    void RemoveSpineOrBakedAnimation();
    void CreateShadow();
    void RemoveShadow();
    void PreloadPartitionBundle();
    void InitializeContent();

    bool hasShadow() const { return static_cast<bool>(m_ShadowObject); }
    engine::Vector2Int targetTile() const { return m_TargetTile; }
    int searchTries() const { return m_SearchTries; }
    bool tickSubscribed() const { return m_PerSecond.IsConnected(); }
    bool resumeSubscribed() const { return m_Resume.IsConnected(); }
    const Traits& traits() const { return m_Traits; }

    // --- the scene data the character's template sets -----------------------
    engine::Vector2Int homeBottomIndexes{0, 0};
    engine::Vector2Int disappearFinishBottomIndexes{0, 0};
    engine::Vector3 disappearFinishPosition{};
    MapObjectBehaviour::MapObjectShadowParam shadowParam;
    // An object with a sprite renderer the shadow is made from; none makes a
    // plain one.
    engine::JSONNode shadowTemplate;
    // The walk's tile search gives up after this many tries (a building or a
    // walker that never moves would hold the character for ever); it is then
    // treated as arrived.
    int maxSearchTries = 40;

    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;

    static const int animatorDisappearB_ID;
    static const int animatorWalkB_ID;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetAnimator(int id, bool value);
    void SetInteractable(bool value);
    void WriteTime(const std::string& text);
    static void StartTutorialLater(const Traits& traits, float seconds);
    void PrepareResults(bool withWalkOff);
    bool MoveTowards(engine::Vector3 target);
    void EndWalk();
    engine::Transform& RootTransform() const;
    BaseEventIconUIBehaviour* HudIcon() const;

    const Traits& m_Traits;
    State m_State = State::None;
    double m_LeftTime = 0;
    bool m_IsEventOverText = false;
    engine::Vector2Int m_TargetTile{};
    engine::Vector3 m_WorldTarget{};
    int m_SearchTries = 0;
    engine::Ref<engine::GameObject> m_ShadowObject;
    engine::Ref<engine::Text> m_EventIconText;
    engine::Subscription m_PerSecond;
    engine::Subscription m_Resume;
    engine::RoutineHandle m_Search;
};
