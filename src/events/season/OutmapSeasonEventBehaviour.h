#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectBehaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BaseEventIconUIBehaviour;

// What the two season exchange buildings share: the event record's common
// part, the state machine that decides whether the building shows, takes taps
// and what its HUD icon shows, the shadow, the one-second count-down and the
// answer to a tap. The kind components (types 1 and 2) add their record's
// own fields and their class-wide state; everything else is the type table's
// data (OutmapSeasonEventBehaviour.cpp).
class OutmapSeasonEventBehaviour : public engine::Component {
public:
    enum class State { None = 0, WaitStart = 1, WaitTutorial = 2, Active = 3, AllRewardsCollected = 4, Completed = 5 };

    // The event record both types share, built from the season answer.
    class EventData {
    public:
        virtual ~EventData() = default;
        std::string eid;
        // At load time: level reached, start_ts <= answer time < end_ts and not
        // every prize collected.
        bool active = false;
        // An entry of the type was found in the answer.
        bool isInited = false;
        double end_ts = 0;
        double start_ts = 0;
        int level = 0;

        virtual std::size_t RewardCount() const = 0;
        virtual const SeasonEventManager::EventRewardItem& RewardAt(std::size_t index) const = 0;
        // At least one prize, and every prize collected.
        bool isAllCollected() const;
        // The player's level reaches the event's, the server clock is inside
        // its span and not every prize is collected.
        bool activeAndNotCollected() const;
        // The first prize not collected yet, or null.
        const SeasonEventManager::EventRewardItem* CurrentReward() const;
    };
    template <class Reward>
    class EventDataOf : public EventData {
    public:
        // The prizes in key order, places named "-" left out.
        std::vector<Reward> rewards;
        std::size_t RewardCount() const override { return rewards.size(); }
        const SeasonEventManager::EventRewardItem& RewardAt(std::size_t index) const override {
            return rewards[index];
        }
    };

    // The type's row: 1 or 2.
    int eventType() const { return m_Type; }
    State state() const { return m_State; }
    // The HUD badge's value: Active with the next prize takeable now.
    bool isReadyToExchange() const { return m_Badge > 0; }
    // The building's grid component.
    MapObjectBehaviour* mapObjectBehaviour() const;

    // First initialisation once the record is known.
    void Initialize();
    // Recomputes the state and what depends on it: shown, tappable, the tick,
    // the HUD icon's badge.
    void CheckIsActive();
    // A tap on the building or on its HUD icon.
    void HandleClick();
    // The map registry's start-up content hook: nothing to do.
    void InitializeContent() {}
    // Whether the building follows the one-second tick.
    bool followsTick() const { return m_Tick.IsConnected(); }

    void OnDestroy() override;

    // The building's own shadow: template and placement.
    engine::JSONNode shadowPrefab;
    MapObjectBehaviour::MapObjectShadowParam shadowParam;
    engine::Ref<engine::GameObject> shadowObject;
    // The time text of the type's HUD icon, taken at initialisation.
    engine::Ref<engine::Text> m_EventIconText;

protected:
    explicit OutmapSeasonEventBehaviour(int type) : m_Type(type) {}

    // The type's class-wide record, or null.
    virtual const EventData* record() const = 0;
    // The type's class-wide show time and time left.
    virtual double& showTsField() const = 0;
    virtual double& leftTimeField() const = 0;
    virtual const std::string& iconSpriteNameField() const = 0;
    // The other exchange building, when it stands.
    virtual OutmapSeasonEventBehaviour* other() const = 0;
    virtual bool canTakeGoalNow() const = 0;
    // Type 1 adds its ground picture to the content, and removes it.
    virtual void CreateExtraContent() {}
    virtual void RemoveExtraContent() {}
    // The count-down reached 0 (before the re-check).
    virtual void OnTimeOver() {}
    // After the re-check of a count-down that reached 0.
    virtual void AfterTimeOver() {}

    // Builds a shadow-like picture from a template under the building.
    engine::GameObject* BuildPicture(const engine::JSONNode& prefab,
                                     const MapObjectBehaviour::MapObjectShadowParam& param, bool outmapSprite);

    State m_State = State::None;
    int m_Badge = 0;

private:
    void FollowTick();
    void LeaveTick();
    void OnPerSecondUpdate();
    void ShowContent();
    void HideContent();
    BaseEventIconUIBehaviour* hudIcon() const;
    // Whether the type's tutorial mark differs from the record's id.
    bool TutorialPending() const;
    bool OtherTutorialFirst() const;

    int m_Type;
    engine::Subscription m_Tick;
};
