#pragma once

#include <memory>
#include <optional>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/EventCharacterBehaviour.h"

class MapObjectBehaviour;

// The postman on the farm while the postman's daily-material contest runs.
class PostmanBehaviour : public EventCharacterBehaviour {
public:
    PostmanBehaviour();

    static const Traits& traits();

    // The contest's records (PostmanTaskItem.h, PostmanEventTaskItem.h,
    // PostmanCompetitionData.h).
    class TaskItem;
    class EventTaskItem;
    class PostmanCompetitionData;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        // A cold start leaves an empty record, not none.
        std::shared_ptr<PostmanCompetitionData> m_CompetitionData = NewRecord();
        Statics statics;
    };
    static State state;
    static std::shared_ptr<PostmanCompetitionData> NewRecord();

public:
    // The postman's competition (empty and inactive until an event is read).
    static inline std::shared_ptr<PostmanCompetitionData>& m_CompetitionData = state.m_CompetitionData;
    static inline float& dropIconScale = state.statics.dropIconScale;
    static inline bool& needTutorial = state.statics.needTutorial;
    static Statics& statics() { return state.statics; }
    static const CompetitionData* GetData();

    // The postman on the current farm, or null.
    static PostmanBehaviour* OnMap();
    // The record while the character stands on the farm; null otherwise.
    static CompetitionData* RecordOnMap();
    // The postman stands on the map, its competition runs with the reward not
    // collected, and the postman is idle.
    static bool IsActiveCompetition() { return EventCharacterBehaviour::IsActiveCompetition(traits()); }
    static bool IsActiveCompetitionMilestone() { return EventCharacterBehaviour::IsActiveCompetitionMilestone(traits()); }
    // Shows or hides the postman as the state and a visit say (one check, two names).
    static void CheckIsShow() { CheckVisibleOnMap(traits()); }
    static void CheckVisible() { CheckVisibleOnMap(traits()); }
    // The competition's rewards ready to take (0 without the postman on the farm).
    static int canTakeRewardCount();
    // Refreshes the postman's HUD icon and its count badge.
    static void CheckIconState();
    // After a harvest that asked the contest: a reward that became takeable
    // since `rewardsBefore` raises the ready-to-spin toast and refreshes the icon.
    static void NoteHarvest(int rewardsBefore);
    // The competition finish window closed: a tutorial that waited for it
    // starts 0.2 s later.
    static void OnCompetitionResultsHidden();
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
    // The postman's map object while it takes part in the map's draw order; null otherwise.
    static MapObjectBehaviour* ActiveMapObject() { return EventCharacterBehaviour::ActiveMapObject(traits()); }
};
inline PostmanBehaviour::State PostmanBehaviour::state;

#include "src/events/competitions/PostmanCompetitionData.h"
