#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class CompetitionData;
class CompetitionLeaderboardRewardData;

// The results window of a competition (event competitions), beside its
// window component. It shows the won prize band and place, or the fail
// message, once the farm is quiet, and claims the final reward. A postman
// tutorial that waited behind the results starts once the window has closed.
class CompetitionEventFinishUIBehaviour : public engine::Component {
public:
    // The look of one outcome (CompetitionEventFinishWindowConfig.h).
    class WindowConfig;

    CompetitionEventFinishUIBehaviour();

    // Files a request (layout, band or none, place or 0, competition) and
    // returns at once; it shows when the farm is quiet.
    void StartShowWindow(const WindowConfig& windowConfig, std::shared_ptr<const CompetitionLeaderboardRewardData> data,
                         int leaderboardPosition, std::shared_ptr<CompetitionData> competitionData);
    // The same, the entry the event characters use.
    void AddWindowToQueue(const WindowConfig& windowConfig, std::shared_ptr<const CompetitionLeaderboardRewardData> data,
                          int leaderboardPosition, std::shared_ptr<CompetitionData> competitionData);

    // The window part of the registry's finish window, or null.
    static CompetitionEventFinishUIBehaviour* Current();

private:
    std::vector<engine::Subscription> m_Subscriptions;
};

#include "src/events/competitions/CompetitionEventFinishWindowConfig.h"
