#pragma once

#include "engine/core/Component.h"
#include <memory>
#include <optional>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionData.h"

// The balloon seller on the farm (event competitions); answers neutrally
// until built.
class MapObjectBehaviour;

class BalloonSellerBehaviour : public engine::Component {
public:
    // The task event's record (BalloonSellerCompetitionData.h).
    class BalloonSellerCompetitionData;

    // The map object's answer to a tap (the event window or its tutorial).
    void HandleClick();
    // At farm start: hands the task event's tutorial to the queue when a new
    // event runs (or waits for the postman's results to be shown first).
    void CheckTutorial();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<BalloonSellerCompetitionData> m_CompetitionData;
        // Scale of the event point's drop icon, from the event's configuration.
        float dropIconScale = 1.f;
        bool activeCompetitionMilestone = false;
    };
    static State state;

public:
    // A milestone of the character's competition is running: its HUD icon shows.
    static bool IsActiveCompetitionMilestone() { return state.activeCompetitionMilestone; }
    static void SetActiveCompetitionMilestone(bool value) { state.activeCompetitionMilestone = value; }

public:
    // Shows or hides the character on the map as its data now says.
    static void CheckIsShow();
    // The seller walks only on the own farm: a visit sends it away, the way home brings it back.
    static void CheckBalloonSellerIsActive();
    // The seller's competition, or null.
    static inline std::shared_ptr<BalloonSellerCompetitionData>& m_CompetitionData = state.m_CompetitionData;
    static inline float& dropIconScale = state.dropIconScale;

    // The farm has the seller, its competition runs, is not collected, and
    // the seller is idle.
    static bool IsActiveCompetition();
    static void UpdateProfileData(const engine::JSONNode& answer);

    static void ResetStaticParams() { state = State{}; }

    static void InitConfig(const engine::JSONNode& settings);
    // Reads the configuration text asset once a loaded bundle holds it.
    static void InitConfigFromBundle();
    static std::optional<int> level();
    static void InitData(const engine::JSONNode& answer);
    static void InitByStaticParams();

    // The map object of the balloon seller while it stands on the farm with its data;
    // null otherwise. The map's draw order puts it first.
    static MapObjectBehaviour* ActiveMapObject();
};
inline BalloonSellerBehaviour::State BalloonSellerBehaviour::state;

#include "src/events/competitions/BalloonSellerCompetitionData.h"
