#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/events/season/OutmapSeasonEventBehaviour.h"
#include "src/events/season/SeasonEventManager.h"

class MapObjectBehaviour;

// The type-2 season exchange building ("outmap_season_event_type_2"): its
// prizes cost farm goods made from event recipes.
class OutmapSeasonEventType2Behaviour : public OutmapSeasonEventBehaviour {
public:
    OutmapSeasonEventType2Behaviour() : OutmapSeasonEventBehaviour(2) {}

    // One prize; its price is the goods of "require".
    struct RewardItem : SeasonEventManager::EventRewardItem {
        RewardItem() = default;
        // A prize known by its number alone.
        RewardItem(int number) { rewardNumber = number; }  // NOLINT(google-explicit-constructor)
        RewardItem(int number, const std::string& eid, const engine::JSONNode& prize, const engine::JSONNode& progress);
    };

    class Data : public EventDataOf<RewardItem> {
    public:
        // At load time: level reached and start_ts <= answer time < end_ts.
        bool isActiveOnLoad = false;
        // Level reached and start_ts <= now < end_ts, prizes not considered.
        bool IsActive() const;
    };

    // Builds the record from the season answer (none without a type-2 entry).
    // The record is the class's own, made whether or not a building stands yet.
    static void InitData(const engine::JSONNode& answer);

private:
    struct ClassState {
        std::shared_ptr<Data> m_Data;
        std::string tutorialCharacterSname = "ben_season_event";
        std::string iconSpriteName;
        double showTs = 0;
        double m_LeftTime = 0;
    };
    static ClassState s;

public:
    static inline std::shared_ptr<Data>& m_Data = s.m_Data;
    static const std::shared_ptr<Data>& data() { return s.m_Data; }
    // Stores the record and aligns both buildings' show times to the earlier start.
    static void data(std::shared_ptr<Data> record);
    static inline std::string& tutorialCharacterSname = s.tutorialCharacterSname;
    static inline std::string& iconSpriteName = s.iconSpriteName;
    static inline double& showTs = s.showTs;
    static inline double& m_LeftTime = s.m_LeftTime;
    static double leftTime() { return s.m_LeftTime; }

    static void ResetStaticParams() { s = ClassState{}; }

    static bool IsEventActiveAndNotCollected();
    // The player holds every item of the first prize not collected yet.
    static bool canTakeGoal();

    static MapObjectBehaviour* ActiveMapObject();

protected:
    const EventData* record() const override { return s.m_Data.get(); }
    double& showTsField() const override { return s.showTs; }
    double& leftTimeField() const override { return s.m_LeftTime; }
    const std::string& iconSpriteNameField() const override { return s.iconSpriteName; }
    OutmapSeasonEventBehaviour* other() const override;
    bool canTakeGoalNow() const override { return canTakeGoal(); }
};
inline OutmapSeasonEventType2Behaviour::ClassState OutmapSeasonEventType2Behaviour::s;
