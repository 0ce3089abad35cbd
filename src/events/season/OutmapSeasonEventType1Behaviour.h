#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

// The type-1 season event building (season events), placed on the farm's
// outer map (MapObjectsManager::seasonEventType1). The wallet compares the
// season points of a profile with the running event's id; the event's data,
// building and windows come with the season-event subsystem.
class MapObjectBehaviour;

class OutmapSeasonEventType1Behaviour : public engine::Component {
public:
    // The building's answer to a tap (tutorial, lock message, event window or level hint).
    void HandleClick();

    class Data {
    public:
        std::string eid;
        // The event material a tree's harvest yields while the event runs.
        int material_from_trees_count = 0;
    };

    // One prize of the event's exchange.
    struct RewardItem {
        int rewardNumber = 0;  // 1-based prize key
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Data> m_Data;
        // Who tells the event's tutorial.
        std::string tutorialCharacterSname = "olivia_season_event";
        // Scales of the two event materials' drop icons, from the event's configuration.
        float dropIconFromOrderBoardScale = 1.f;
        float dropIconFromTreeScale = 1.f;
    };
    static State state;

public:
    // The running event's data, or null when none runs.
    static inline std::shared_ptr<Data>& m_Data = state.m_Data;
    static inline std::string& tutorialCharacterSname = state.tutorialCharacterSname;
    static inline float& dropIconFromOrderBoardScale = state.dropIconFromOrderBoardScale;
    static inline float& dropIconFromTreeScale = state.dropIconFromTreeScale;

    // The event's data is loaded, the event is active and its reward not
    // collected. Whether the building stands on the farm is the caller's
    // question (MapObjectsManager::seasonEventType1).
    static bool IsEventActiveAndNotCollected();
    // The next prize not yet collected can be taken with what the player holds.
    static bool canTakeGoal();
    // Re-evaluates the building's state from the clock, the level and the event's data.
    void CheckIsActive();
    // After goods came in that changed whether the next prize can be taken:
    // the "ready to exchange" toast, and the building standing on the farm
    // looks at its state again.
    static void NoteGoalChange();

    static void ResetStaticParams() { state = State{}; }

    // The map object of the type-1 season event building while it stands on the farm with its data;
    // null otherwise. The map's draw order puts it first.
    static MapObjectBehaviour* ActiveMapObject();
};
inline OutmapSeasonEventType1Behaviour::State OutmapSeasonEventType1Behaviour::state;
