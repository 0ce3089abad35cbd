#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

CompetitionEventFinishUIBehaviour::CompetitionEventFinishUIBehaviour() {
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        // A window switched off by other code has closed all the same.
        m_Subscriptions.push_back(window->HideCallback.Subscribe([] { PostmanBehaviour::OnCompetitionResultsHidden(); }));
        m_Subscriptions.push_back(
            window->ClosedWithoutHide.Subscribe([] { PostmanBehaviour::OnCompetitionResultsHidden(); }));
    }
}
