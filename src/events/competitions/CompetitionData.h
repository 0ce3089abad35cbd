#pragma once

#include <cstdint>
#include <string>

// The model shared by the farm's event competitions (the balloon seller's
// competition and task event, the postman contest). The request builders read
// the event id and the event's key in the profile, which also picks the
// server controller; the competition's state and windows come with the event
// competitions subsystem.
class CompetitionData {
public:
    enum class CompetitionType { Marius = 0, MariusTaskEvent = 1, Archi = 2 };

    static constexpr const char* PARAM_MARIUS = "marius";
    static constexpr const char* PARAM_MARIUS_TASK_EVENT = "marius_compete";
    static constexpr const char* PARAM_ARCHI = "archi";

    CompetitionData() = default;
    explicit CompetitionData(CompetitionType type, std::string eventId = {})
        : eid(std::move(eventId)), paramInProfile(ParamFor(type)) {}
    virtual ~CompetitionData() = default;
    CompetitionData(const CompetitionData&) = default;
    CompetitionData& operator=(const CompetitionData&) = default;

    static const char* ParamFor(CompetitionType type) {
        switch (type) {
            case CompetitionType::MariusTaskEvent:
                return PARAM_MARIUS_TASK_EVENT;
            case CompetitionType::Archi:
                return PARAM_ARCHI;
            case CompetitionType::Marius:
                break;
        }
        return PARAM_MARIUS;
    }

    // The server paid the competition's final reward.
    virtual void OnGetResponseCompetitionReward() { isCompetitionRewardCollectedAndApproved = true; }
    // The player took part at least minimally; reads the milestones and
    // points, which come with the event competitions (neutral until then).
    virtual bool IsParticipatedMinimal() const;

    std::string eid;
    // When the competition closes (server Unix seconds), and whether it runs now.
    std::int64_t endTime = 0;
    bool active = false;
    std::string paramInProfile = PARAM_MARIUS;
    bool isCompetitionRewardCollectedAndApproved = false;
    // The final reward was claimed, and its window was shown.
    bool isCompetitionRewardCollected = false;
    bool isCompetitionRewardShown = false;
    // The competition's completion window waits to be shown.
    bool isCompleteWindowNeedCheck = false;
};
