#pragma once

#include "engine/core/Component.h"
#include <memory>
#include <optional>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionData.h"

// The postman on the farm (event competitions); answers neutrally until built.
class MapObjectBehaviour;

class PostmanBehaviour : public engine::Component {
public:
    // The map object's answer to a tap (the competition window or its tutorial).
    void HandleClick();
    // At farm start: hands the postman event's tutorial to the queue when a
    // new event runs (or waits for the seller's results to be shown first).
    void CheckTutorial();

public:
    // Shows or hides the character on the map as its data now says.
    static void CheckIsShow();
    // The postman walks only on the own farm: a visit sends him away, the way home brings him back.
    static void CheckVisible();
    // The contest's records (PostmanTaskItem.h, PostmanEventTaskItem.h,
    // PostmanCompetitionData.h).
    class TaskItem;
    class EventTaskItem;
    class PostmanCompetitionData;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<PostmanCompetitionData> m_CompetitionData;
        // Scale of the event point's drop icon, from the event's configuration.
        float dropIconScale = 1.f;
        bool activeCompetitionMilestone = false;
        // The postman's tutorial waits for the balloon seller's results window to close.
        bool needTutorial = false;
        // A tap has handed the tutorial to a delayed start that has not run yet.
        bool isTutorialStartPending = false;
    };
    static State state;

public:
    // A milestone of the character's competition is running: its HUD icon shows.
    static bool IsActiveCompetitionMilestone() { return state.activeCompetitionMilestone; }
    static void SetActiveCompetitionMilestone(bool value) { state.activeCompetitionMilestone = value; }

public:
    // The postman's competition, or null.
    static inline std::shared_ptr<PostmanCompetitionData>& m_CompetitionData = state.m_CompetitionData;
    static inline float& dropIconScale = state.dropIconScale;
    static inline bool& needTutorial = state.needTutorial;

    // The competition is known and the player has not been shown its
    // tutorial for this competition's id.
    static bool IsTutorialDue();
    // The balloon seller's results are still to be shown: the postman's
    // tutorial waits behind them.
    static bool IsBalloonSellerResultsPending();
    // The results window has closed: a tutorial that waited for it starts
    // 0.2 s later.
    static void OnCompetitionResultsHidden();

    // The postman stands on the map, its competition runs with the reward not
    // collected, and the postman is idle.
    static bool IsActiveCompetition();
    // The competition's milestones reached and not taken yet.
    static int canTakeRewardCount();
    // Refreshes the postman's HUD icon and its count badge.
    static void CheckIconState();
    // After a harvest that asked the contest: a reward that became takeable
    // since `rewardsBefore` raises the ready-to-spin toast and refreshes the icon.
    static void NoteHarvest(int rewardsBefore);
    static void UpdateProfileData(const engine::JSONNode& answer);

    static void ResetStaticParams() { state = State{}; }

    static void InitConfig(const engine::JSONNode& settings);
    // Reads the configuration text asset once a loaded bundle holds it.
    static void InitConfigFromBundle();
    static std::optional<int> level();
    static void InitData(const engine::JSONNode& answer);
    static void InitByStaticParams();

    // The map object of the postman while it stands on the farm with its data;
    // null otherwise. The map's draw order puts it first.
    static MapObjectBehaviour* ActiveMapObject();
};
inline PostmanBehaviour::State PostmanBehaviour::state;

#include "src/events/competitions/PostmanCompetitionData.h"
