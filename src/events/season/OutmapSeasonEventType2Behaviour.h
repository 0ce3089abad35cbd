#pragma once

#include "engine/core/Component.h"
#include <memory>
#include <string>

// The type-2 season event building (season events). The exchange request
// reads the running event's id and the prize's key; the event's data,
// building and windows come with the season-event subsystem.
class MapObjectBehaviour;

class OutmapSeasonEventType2Behaviour : public engine::Component {
public:
    // The map object's answer to a tap (tutorial, lock message, event window or level hint).
    void HandleClick();

public:
    class Data {
    public:
        std::string eid;
    };

    // One prize of the event's exchange.
    struct RewardItem {
        int rewardNumber = 0;  // 1-based prize key
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Data> m_Data;
    };
    static State state;

public:
    // The running event's data, or null when none runs.
    static inline std::shared_ptr<Data>& m_Data = state.m_Data;

    static void ResetStaticParams() { state = State{}; }

    // The map object of the type-2 season event building while it stands on the farm with its data;
    // null otherwise. The map's draw order puts it first.
    static MapObjectBehaviour* ActiveMapObject();
};
inline OutmapSeasonEventType2Behaviour::State OutmapSeasonEventType2Behaviour::state;
