#pragma once

#include <memory>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/events/season/OutmapSeasonEventBehaviour.h"
#include "src/events/season/SeasonEventManager.h"

class MapObjectBehaviour;

// The type-1 season exchange building ("outmap_season_event_type_1"): its
// prizes cost the two event materials earned from board orders and trees.
class OutmapSeasonEventType1Behaviour : public OutmapSeasonEventBehaviour {
public:
    OutmapSeasonEventType1Behaviour() : OutmapSeasonEventBehaviour(1) {}

    // One prize; its price is in the two event materials.
    struct RewardItem : SeasonEventManager::EventRewardItem {
        RewardItem() = default;
        // A prize known by its number alone.
        RewardItem(int number) { rewardNumber = number; }  // NOLINT(google-explicit-constructor)
        RewardItem(int number, const std::string& eid, const engine::JSONNode& prize, const engine::JSONNode& progress);
    };

    class Data : public EventDataOf<RewardItem> {
    public:
        // The tree material a tree harvest yields while the event runs.
        int material_from_trees_count = 1;
    };

    // Builds the record from the season answer (none without a type-1 entry).
    // The record is the class's own, made whether or not a building stands yet.
    static void InitData(const engine::JSONNode& answer);

private:
    struct ClassState {
        std::shared_ptr<Data> m_Data;
        std::string tutorialCharacterSname = "olivia_season_event";
        std::string iconSpriteName;
        float dropIconFromOrderBoardScale = 1.f;
        float dropIconFromTreeScale = 1.f;
        double showTs = 0;
        double m_LeftTime = 0;
    };
    static ClassState s;

public:
    // The event's record, or null when the answer has none of the type.
    static inline std::shared_ptr<Data>& m_Data = s.m_Data;
    static const std::shared_ptr<Data>& data() { return s.m_Data; }
    // Stores the record and aligns both buildings' show times to the earlier start.
    static void data(std::shared_ptr<Data> record);
    static inline std::string& tutorialCharacterSname = s.tutorialCharacterSname;
    // Sprite of the type's HUD icon; empty keeps the icon's own.
    static inline std::string& iconSpriteName = s.iconSpriteName;
    static inline float& dropIconFromOrderBoardScale = s.dropIconFromOrderBoardScale;
    static inline float& dropIconFromTreeScale = s.dropIconFromTreeScale;
    // From when the building shows at all.
    static inline double& showTs = s.showTs;
    // Time left until the event's end, while counting.
    static inline double& m_LeftTime = s.m_LeftTime;
    static double leftTime() { return s.m_LeftTime; }

    static void ResetStaticParams() { s = ClassState{}; }

    // A record exists and it is active and not all collected: what the farm
    // asks before it adds event materials or event fields to anything.
    static bool IsEventActiveAndNotCollected();
    // The player holds the price of the first prize not collected yet.
    static bool canTakeGoal();
    // After goods came in that changed whether the next prize can be taken:
    // the "ready to exchange" toast, and the standing building re-checks.
    static void NoteGoalChange();

    // The building's map object while it shows with its record; null otherwise.
    static MapObjectBehaviour* ActiveMapObject();

    // A ground picture under the building.
    engine::JSONNode groundPrefab;
    MapObjectBehaviour::MapObjectShadowParam groundParam;
    engine::Ref<engine::GameObject> groundObject;

protected:
    const EventData* record() const override { return s.m_Data.get(); }
    double& showTsField() const override { return s.showTs; }
    double& leftTimeField() const override { return s.m_LeftTime; }
    const std::string& iconSpriteNameField() const override { return s.iconSpriteName; }
    OutmapSeasonEventBehaviour* other() const override;
    bool canTakeGoalNow() const override { return canTakeGoal(); }
    void CreateExtraContent() override;
    void RemoveExtraContent() override;
    void OnTimeOver() override;
    void AfterTimeOver() override;
};
inline OutmapSeasonEventType1Behaviour::ClassState OutmapSeasonEventType1Behaviour::s;
