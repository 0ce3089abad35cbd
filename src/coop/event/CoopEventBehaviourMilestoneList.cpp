// The milestones the race is scaled by: those of the event's participant
// count (the race group's once it arrived, else the co-op's), or the
// event's own list when none are given for that count.
#include "src/coop/event/CoopEventBehaviour.h"

const std::vector<std::shared_ptr<CoopEventBehaviour::EventMilestone>>& CoopEventBehaviour::Data::GetMilestoneList()
    const {
    int count = participantCountGroup;
    if (!m_IsGroupInited) {
        const auto& membership = CoopHouseBehaviour::data;
        const auto coop = membership && membership->coopId >= 1
                              ? CoopHouseBehaviour::CoopData::GetCoopData(membership->coopId)
                              : nullptr;
        count = coop ? coop->GetParticipantCount(id.value_or(std::string())) : 0;
    }
    const auto found = milestoneByParticipantDict.find(count);
    return found != milestoneByParticipantDict.end() ? found->second : milestoneList;
}
