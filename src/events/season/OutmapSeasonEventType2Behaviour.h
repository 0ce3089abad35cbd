#pragma once

#include "engine/core/Component.h"
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/core/Item.h"

// The type-2 season event building (season events). The exchange request
// reads the running event's id and the prize's key; the storages ask whether
// the next exchange goal can be taken and have the building re-check itself;
// the catalogue asks whether the event runs. The event's windows come with
// the season-event subsystem.
class MapObjectBehaviour;

class OutmapSeasonEventType2Behaviour : public engine::Component {
public:
    // The map object's answer to a tap (tutorial, lock message, event window or level hint).
    void HandleClick();

public:
    // One prize of the event's exchange: what it takes and whether it was taken.
    struct RewardItem {
        RewardItem() = default;
        RewardItem(int number, std::vector<MainManager::Item> goal = {}, bool collected = false)
            : rewardNumber(number), items(std::move(goal)), isCollected(collected) {}
        int rewardNumber = 0;  // 1-based prize key
        std::vector<MainManager::Item> items;
        bool isCollected = false;
    };

    class Data {
    public:
        std::string eid;
        // The player level from which the event runs, and its server-time span.
        int level = 0;
        std::int64_t startTime = 0;
        std::int64_t endTime = 0;
        // The event's last prize is taken: nothing is left to exchange.
        bool isCollected = false;
        // The exchange's steps, in order.
        std::vector<RewardItem> rewards;
        // The state the last check found (CheckIsActive).
        bool active = false;
        bool activeAndNotCollected = false;

        // The event runs: the player's level reaches it and the server clock
        // is inside its span.
        bool IsActive() const;
        // The first step not taken yet, or null when every step is.
        const RewardItem* CurrentReward() const;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Data> m_Data;
        // Who tells the event's tutorial.
        std::string tutorialCharacterSname = "ben_season_event";
    };
    static State state;

public:
    // The running event's data, or null when none runs.
    static inline std::shared_ptr<Data>& m_Data = state.m_Data;
    static inline std::string& tutorialCharacterSname = state.tutorialCharacterSname;

    static void ResetStaticParams() { state = State{}; }

    // The event's data is loaded, and the last check found it active and its
    // prizes not all taken. Whether the building stands on the farm is the
    // caller's question (MapObjectsManager::seasonEventType2).
    static bool IsEventActiveAndNotCollected();
    // The player holds every item of the first step not taken yet.
    static bool canTakeGoal();

    // Re-evaluates the event's state from the server clock, the player's
    // level and the event data, and what the building shows for it.
    void CheckIsActive();
    // The building shows its ready-to-exchange mark: the event runs, a prize
    // is left and its goal can be taken now.
    bool isReadyToExchange() const { return m_IsReadyToExchange; }

    // The map object of the type-2 season event building while it stands on the farm with its data;
    // null otherwise. The map's draw order puts it first.
    static MapObjectBehaviour* ActiveMapObject();

private:
    bool m_IsReadyToExchange = false;
};
inline OutmapSeasonEventType2Behaviour::State OutmapSeasonEventType2Behaviour::state;
