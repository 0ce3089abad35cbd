#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/core/NotInClient.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

CompetitionEventFinishUIBehaviour::CompetitionEventFinishUIBehaviour() {
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        // A window switched off by other code has closed all the same.
        m_Subscriptions.push_back(window->HideCallback.Subscribe([] { PostmanBehaviour::OnCompetitionResultsHidden(); }));
        m_Subscriptions.push_back(
            window->ClosedWithoutHide.Subscribe([] { PostmanBehaviour::OnCompetitionResultsHidden(); }));
    }
}

CompetitionEventFinishUIBehaviour* CompetitionEventFinishUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->competitionEventFinishUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<CompetitionEventFinishUIBehaviour>() : nullptr;
}

void CompetitionEventFinishUIBehaviour::StartShowWindow(const WindowConfig& /*windowConfig*/,
                                                        std::shared_ptr<const CompetitionLeaderboardRewardData> /*data*/,
                                                        int /*leaderboardPosition*/,
                                                        std::shared_ptr<CompetitionData> /*competitionData*/) {
    NotInClient::Reached("CompetitionEventFinishUIBehaviour::StartShowWindow");
}

void CompetitionEventFinishUIBehaviour::AddWindowToQueue(const WindowConfig& windowConfig,
                                                         std::shared_ptr<const CompetitionLeaderboardRewardData> data,
                                                         int leaderboardPosition,
                                                         std::shared_ptr<CompetitionData> competitionData) {
    StartShowWindow(windowConfig, std::move(data), leaderboardPosition, std::move(competitionData));
}
