#pragma once

#include <memory>
#include <optional>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/EventCharacterBehaviour.h"

class MapObjectBehaviour;

// The balloon seller on the farm while the balloon seller task event runs.
class BalloonSellerBehaviour : public EventCharacterBehaviour {
public:
    BalloonSellerBehaviour();

    // The task event's record (BalloonSellerCompetitionData.h).
    class BalloonSellerCompetitionData;

    // The task event's settings besides the level.
    struct Info {
        // The life of a task pack, seconds.
        int taskRefreshTime = 72000;
        // The task event window's waits around a pack refresh, seconds.
        float taskWaitRefreshTimeMax = 30.f;
        float taskWaitRefreshTimeMin = 1.f;
    };

    static const Traits& traits();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<BalloonSellerCompetitionData> m_CompetitionData;
        Statics statics;
        Info info;
    };
    static State state;

public:
    // The seller's competition, or null.
    static inline std::shared_ptr<BalloonSellerCompetitionData>& m_CompetitionData = state.m_CompetitionData;
    static inline float& dropIconScale = state.statics.dropIconScale;
    static inline bool& needTutorial = state.statics.needTutorial;
    static inline Info& info = state.info;
    static Statics& statics() { return state.statics; }
    static const CompetitionData* GetData();

    // The seller on the current farm, or null.
    static BalloonSellerBehaviour* OnMap();
    // Refreshes the balloon seller's HUD icon and its count badge.
    static void CheckIconState();
    // The record while the character stands on the farm; null otherwise.
    static CompetitionData* RecordOnMap();
    // The farm has the seller, its event runs with the reward not collected,
    // and the seller stands idle.
    static bool IsActiveCompetition() { return EventCharacterBehaviour::IsActiveCompetition(traits()); }
    // The seller stands on the farm and the event runs or has a reached milestone to open.
    static bool IsActiveCompetitionMilestone() { return EventCharacterBehaviour::IsActiveCompetitionMilestone(traits()); }
    // Shows or hides the seller as the state and a visit say (one check, two names).
    static void CheckIsShow() { CheckVisibleOnMap(traits()); }
    static void CheckBalloonSellerIsActive() { CheckVisibleOnMap(traits()); }
    static void UpdateProfileData(const engine::JSONNode& answer) {
        EventCharacterBehaviour::UpdateProfileData(traits(), answer);
    }
    static void ResetStaticParams() { state = State{}; }
    static void InitConfig(const engine::JSONNode& settings) { EventCharacterBehaviour::InitConfig(traits(), settings); }
    // Reads the configuration text asset once a loaded bundle holds it.
    static void InitConfigFromBundle() { EventCharacterBehaviour::InitConfigFromBundle(traits()); }
    static std::optional<int> level() { return state.statics.level; }
    static void InitData(const engine::JSONNode& answer) { EventCharacterBehaviour::InitData(traits(), answer); }
    static void InitByStaticParams() { EventCharacterBehaviour::InitByStaticParams(traits()); }
    // The seller's map object while it takes part in the map's draw order; null otherwise.
    static MapObjectBehaviour* ActiveMapObject() { return EventCharacterBehaviour::ActiveMapObject(traits()); }
};
inline BalloonSellerBehaviour::State BalloonSellerBehaviour::state;

#include "src/events/competitions/BalloonSellerCompetitionData.h"
